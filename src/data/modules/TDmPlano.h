#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

class TDmConexao;
class TOperadora;

// The operator's plan lists: all plans, the plans still to adapt, the plans still without a
// network, and small questions about one plan.
class TDmPlano {
public:
    enum class Variante {
        Todos = 0,           // every plan of the operator
        Ativos = 1,          // TP_SITUACAO "N"
        ConciliacaoTaxa = 2, // the plans the fee conciliation may tie
    };

    TDmPlano(TDmConexao &conexao, const TOperadora &operadora);

    // The rows of cdsPlano: NR_REG_PLANO, NM_PLANO, DE_ABRANGENCIA, DE_TIPO_CONTRATO, DE_SEGMENTACAO,
    // CD_OPER, SEQ_PLANO, CD_ABRANGENCIA, CD_SEGMENTACAO, CD_TIPO_CONTRATO, LG_CONF_SEGM, LG_CANCELADO,
    // DT_SITUACAO, DT_REGISTRO, DT_TRANSFERENCIA, TP_TRANSFERENCIA, LG_VB_VINCULO_ATIVO,
    // LG_VB_VINCULO_INATIVO, LG_VB_SEM_VINCULO, SQ_DESDOBRAMENTO, TotPropUtiliz and LgPago.
    // With calculaPagamentos, TotPropUtiliz holds a Money (the plan's fee shares added up) and
    // LgPago "S" when they add up to exactly 1, else "N"; without, both are null.
    QList<QVariantMap> AbrePlanos(Variante variante, bool calculaPagamentos) const;

    // Plans whose lot asks for an adaptation not yet processed: the lot row's columns and NM_PLANO.
    QList<QVariantMap> cdsNaoAdequados() const;
    int ContaNaoAdequados() const;
    // Plans whose lot lets the network change and that have no establishment linked.
    QList<QVariantMap> cdsSemEstabSaude() const;
    int ContaSemEstabSaude() const;

    // Whether a split product or copy of the registration number exists.
    bool TemDesdobramento(const QString &nrRegPlano) const;
    bool PlanoEnviado(int seqPlano) const;
    // SEQ_PLANO of the registered plan of the number; 0 when there is none.
    int SeqPlanoRegistrado(const QString &nrRegPlano) const;

private:
    void calculaPagamentos(QList<QVariantMap> &planos) const;
    int conta(const QString &sql) const;
    QVariant valor(const QString &sql, const QVariantList &params = {}) const;

    TDmConexao &m_conexao;
    const TOperadora &m_operadora;
};
