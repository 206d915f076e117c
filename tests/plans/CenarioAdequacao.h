#pragma once

#include <QtTest>

#include "EscolhaRoteirizada.h"
#include "data/TDmConexao.h"
#include "data/modules/SqlRows.h"
#include "data/modules/TDMReqInfo.h"
#include "data/modules/TDmPlano.h"
#include "plans/ContextoAdequacao.h"
#include "plans/ListaAdequacao.h"
#include "support/DemoCopy.h"
#include "support/ScriptedPrompter.h"

// Answers only the questions from its queue; every other message is recorded and closed with Ok,
// so a script lists the user's decisions and nothing else.
class RespostasRoteirizadas : public ScriptedPrompter {
public:
    Button message(const QString &text, Kind kind, int buttons, const QString &caption = {},
                   const QString &picture = {}) override
    {
        if (kind != Kind::Confirmation) {
            messages.append({text, kind, buttons, caption, picture});
            return Ok;
        }
        if (answers.isEmpty())
            qWarning("unscripted question: %s", qPrintable(text));
        return ScriptedPrompter::message(text, kind, buttons, caption, picture);
    }

    QStringList textos(Kind kind) const
    {
        QStringList lista;
        for (const Shown &shown : messages) {
            if (shown.kind == kind)
                lista << shown.text;
        }
        return lista;
    }
};

// A copy of the demo with the modules the adaptation uses, and one of its plans made into the case
// a test needs.
class CenarioAdequacao {
public:
    CenarioAdequacao()
        : reqInfo(demo.conexao()), dmPlano(demo.conexao(), reqInfo.Operadora()),
          lista(demo.conexao(), reqInfo, dmPlano, contexto)
    {
    }

    // The registered plan seqPlano gets the codes and its lot row the code and change flags
    // ("S" segmentation, "C" contract type, "A" coverage), not yet processed.
    void preparaPlano(int seqPlano, int lote, const QString &alteracoes, int segmentacao, int contrato,
                      int abrangencia = 3)
    {
        demo.exec(QStringLiteral("UPDATE TB_PLANOS SET CD_SEGMENTACAO = ?, CD_TIPO_CONTRATO = ?, "
                                 "CD_ABRANGENCIA = ?, CD_CLASSIF_PRODUTO = NULL WHERE SEQ_PLANO = ?"),
                  {segmentacao, contrato, abrangencia, seqPlano});
        const auto flag = [&](QChar letra) {
            return alteracoes.contains(letra) ? QStringLiteral("S") : QStringLiteral("N");
        };
        demo.exec(
            QStringLiteral("UPDATE TA_CONTROLE_LOTE SET CD_LOTE = ?, LG_ALT_SEGM = ?, LG_ALT_CONT = ?, "
                           "LG_ALT_ABRA = ?, LG_SEM_ALT = 'N', LG_REG_PROC = NULL, LG_COMERC_PROD = NULL "
                           "WHERE SEQ_PLANO = ?"),
            {lote, flag(u'S'), flag(u'C'), flag(u'A'), seqPlano});
    }

    // The plan's row of the adaptation list; empty when it is not listed.
    QVariantMap linha(const QString &nrRegPlano) const
    {
        for (const QVariantMap &plano : lista.Planos()) {
            if (plano.value(QStringLiteral("NR_REG_PLANO")).toString() == nrRegPlano)
                return plano;
        }
        return {};
    }

    QList<QVariantMap> consulta(const QString &sql, const QVariantList &params = {})
    {
        return SqlRows::read(demo.conexao().ADOConnection(), sql, params);
    }

    // "segmentation/contract/coverage" of each split product, in split order.
    QStringList produtos(const QString &nrRegPlano)
    {
        QStringList lista;
        for (const QVariantMap &p :
             consulta(QStringLiteral("SELECT * FROM TB_PLANOS WHERE NR_REG_PLANO = ? "
                                     "AND SQ_DESDOBRAMENTO > 0 ORDER BY SQ_DESDOBRAMENTO"),
                      {nrRegPlano}))
            lista << QStringLiteral("%1/%2/%3")
                         .arg(p.value("CD_SEGMENTACAO").toInt())
                         .arg(p.value("CD_TIPO_CONTRATO").toInt())
                         .arg(p.value("CD_ABRANGENCIA").toInt());
        return lista;
    }

    // "LG_REG_PROC/LG_COMERC_PROD" of the plan's lot row, NULL as nothing.
    QString marcasLote(const QString &nrRegPlano)
    {
        const QVariantMap lote = SqlRows::first(
            demo.conexao().ADOConnection(),
            QStringLiteral("SELECT * FROM TA_CONTROLE_LOTE WHERE NR_REG_PLANO = ?"), {nrRegPlano});
        return lote.value("LG_REG_PROC").toString() + QLatin1Char('/') +
               lote.value("LG_COMERC_PROD").toString();
    }

    // Every row the adaptation of the number may touch.
    QList<QVariantMap> retrato(const QString &nrRegPlano)
    {
        return consulta(QStringLiteral("SELECT * FROM TB_PLANOS WHERE NR_REG_PLANO = ? ORDER BY SEQ_PLANO"),
                        {nrRegPlano}) +
               consulta(QStringLiteral("SELECT * FROM TA_CONTROLE_LOTE WHERE NR_REG_PLANO = ?"),
                        {nrRegPlano}) +
               consulta(QStringLiteral("SELECT * FROM RL_PLANOS_UF ORDER BY SEQ_PLANO, CD_UF"));
    }

    int maiorSeqPlano()
    {
        return consulta(QStringLiteral("SELECT MAX(SEQ_PLANO) AS M FROM TB_PLANOS"))
            .first()
            .value("M")
            .toInt();
    }

    DemoCopy demo;
    TDMReqInfo reqInfo;
    TDmPlano dmPlano;
    ContextoAdequacao contexto;
    ListaAdequacao lista;
    RespostasRoteirizadas respostas;
    EscolhaRoteirizada escolha;
};
