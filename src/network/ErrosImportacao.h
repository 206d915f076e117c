#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

// The error list of an establishment import, as the error report reads it. It keeps the first
// errors only, so that a file of bad lines of any size fits in memory, and counts the rest.
class ErrosImportacao {
public:
    static constexpr int LimitePadrao = 10000;

    struct Erro {
        qint64 sequencia;
        QString campo;
        QString mensagem;
        qint64 linha; // in the file, blank lines counted
    };

    explicit ErrosImportacao(int limite = LimitePadrao) : m_limite(limite) {}

    void Adiciona(const QString &campo, const QString &mensagem, qint64 linha);
    void Esvazia();
    bool TemErros() const { return m_total > 0; }
    qint64 total() const { return m_total; }
    qint64 omitidos() const { return m_total - m_erros.size(); }
    const QList<Erro> &erros() const { return m_erros; }

    // Sequencia, NomeCampo, NomeErro and linhaArquivo of each error kept, and a last row saying how
    // many were left out.
    QList<QVariantMap> linhasRelatorio() const;
    // "Mais 12 erro(s) não listado(s)."; empty when none was left out.
    QString textoOmitidos() const;

private:
    int m_limite;
    qint64 m_total = 0;
    QList<Erro> m_erros;
};
