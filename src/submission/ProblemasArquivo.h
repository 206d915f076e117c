#pragma once

#include <QList>
#include <QString>

// What a check of the submission file found, each problem where it is; only the first
// Limite are kept, so a file damaged throughout does not fill the memory.
class ProblemasArquivo {
public:
    struct Problema {
        qint64 linha = 0;
        int coluna = 0;
        QString campo; // empty when the problem is not in one field
        QString mensagem;

        // "Linha 12, coluna 5, campo DT_REGISTRO: data inválida"
        QString texto() const;
    };

    static constexpr int Limite = 1000;

    void adiciona(qint64 linha, int coluna, const QString &campo, const QString &mensagem);
    const QList<Problema> &lista() const { return m_lista; }
    // Every problem found, the ones not kept included.
    qint64 total() const { return m_total; }
    bool vazio() const { return m_total == 0; }

private:
    QList<Problema> m_lista;
    qint64 m_total = 0;
};
