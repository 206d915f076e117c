#pragma once

#include <QList>
#include <QString>

// The error list window's content: numbered messages and a title.
class ListaErros {
public:
    struct Erro {
        int numero; // 1, 2, 3 … in the order the errors were added
        QString mensagem;
    };

    static constexpr int TamanhoMensagem = 400;

    // The title panel shows a blank and the trimmed text; the report takes the text as given.
    void DefineTitulo(const QString &texto);
    // Appends the trimmed text, cut to TamanhoMensagem characters, under the next number.
    void AdicionaErro(const QString &texto);
    bool TemErros() const;

    const QString &tituloPainel() const;
    const QString &tituloRelatorio() const;
    const QList<Erro> &erros() const;
    // "Nenhum erro encontrado", "1 erro", or the count (with thousands separators) and " erros".
    QString textoStatus() const;

private:
    QString m_tituloPainel;
    QString m_tituloRelatorio;
    QList<Erro> m_erros;
};
