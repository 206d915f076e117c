#pragma once

#include <QSqlRecord>
#include <QString>

class ContextoMesclagem;

// The regulator's plans, one registration at a time: a registration new to the operator is inserted
// with its splits; one the regulator marked for a data change is overwritten; any other keeps the
// operator's data and takes the regulator's name, situation and resolved segmentation, contract type
// and coverage.
class MesclagemPlanos {
public:
    static const QString nome; // "Planos"

    explicit MesclagemPlanos(ContextoMesclagem &contexto) : m_contexto(contexto) {}
    void executa();

private:
    void mescla(const QString &registro, const QSqlRecord &principal);
    void insere(const QString &registro);
    void sobrescreve(qint64 seqPlano, const QSqlRecord &principal);
    void atualizaSituacao(const QString &registro, const QSqlRecord &principal);

    ContextoMesclagem &m_contexto;
};
