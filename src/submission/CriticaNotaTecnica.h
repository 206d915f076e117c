#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include "platform/DirectQuery.h"

struct ContextoPlano;
class TDmExportacao;

// The technical notes linked to a plan: whether one of them is complete and well formed, and
// whether the plan's kind wants a note at all. The statement is prepared once per run.
class CriticaNotaTecnica {
public:
    CriticaNotaTecnica(const QSqlDatabase &db, TDmExportacao &exportacao, const QDate &hoje);

    // Records the errors against the plan; false when the plan fails.
    bool Critica(const ContextoPlano &c);

private:
    struct Nota {
        QDate DT_PROTOCOLO;
        QString NR_PROTOCOLO; // trimmed, as are the two below
        QString NM_ARQV;
        QString NR_REG_PLANO_NTA;
    };

    bool valida(const Nota &nota, const QString &cdOper) const;
    void registraErros(const Nota &nota, const ContextoPlano &c);
    void registra(const ContextoPlano &c, const QString &campo, const QString &mensagem);

    TDmExportacao &m_exportacao;
    QDate m_hoje;
    DirectQuery m_qryNotas;
};
