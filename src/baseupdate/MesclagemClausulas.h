#pragma once

#include <QHash>
#include <QString>

class ContextoMesclagem;

// The regulator's clauses (matched by identification text) and, for the registrations inserted in
// this run only, the plans' clause, optional service, coverage, state and municipality rows.
class MesclagemClausulas {
public:
    static const QString nomeClausulas; // "Cláusulas Jurídicas dos Planos"

    struct Relacao {
        QString tabela;
        QString nome;  // as the window shows it
        QString chave; // the column that, with the plan, identifies a row
    };
    static const QList<Relacao> &relacoes();

    explicit MesclagemClausulas(ContextoMesclagem &contexto) : m_contexto(contexto) {}
    void clausulas();
    void relacao(const Relacao &relacao);

private:
    void vinculosClausulas();

    ContextoMesclagem &m_contexto;
    QHash<qint64, qint64> m_codigoLocal; // package clause code -> local one
};
