/*
 * Builds the statements that read note ties, fee ties, notes and plans with note ties, together
 * with the bound values that choose which rows they return. The note-tie and fee-tie statements
 * each have two WHERE branches, one by plan and one by note or payment, and each branch is
 * switched on by a leading flag compared with 'S'. Each value builder sets one flag to Sim and the
 * other to Nao and fills the idle branch with empty text and zero, so all seven placeholders are
 * always bound.
 */
#include "ConsultasConciliacao.h"

namespace {

// The statements compare these flags with the literal 'S', so Nao switches its branch off.
const QString Sim = QStringLiteral("S");
const QString Nao = QStringLiteral("N");

// An empty order returns the statement as it is; "NT.NR_PROTOCOLO" gives "... ORDER BY
// NT.NR_PROTOCOLO". The order is pasted in as text and is not bound.
QString ordenado(const QString &sql, const QString &ordem)
{
    return ordem.isEmpty() ? sql : sql + QStringLiteral(" ORDER BY ") + ordem;
}

} // namespace

// Placeholders in order: plan flag, CD_OPER, SEQ_PLANO, NR_REG_PLANO, note flag, CD_NOTA, CD_OPER;
// the note branch takes the note before the operator.
QString ConsultasConciliacao::planoNota(const QString &ordem)
{
    return ordenado(
        QStringLiteral(
            "SELECT RPN.*, NT.DT_PROTOCOLO, NT.NR_PROTOCOLO, NT.NR_REG_PLANO_NTA, NT.NM_PLANO_NTA, NT.ID_ABRG, "
            "  NT.NM_ARQV, NT.NR_MES_INIC, NT.NR_ANO_INIC, NT.NR_MES_FIM, NT.NR_ANO_FIM, PLN.NM_PLANO, "
            "  PLN.DT_REGISTRO, TAB.DE_ABRANGENCIA, TCN.DE_TIPO_CONTRATO, TSG.DE_SEGMENTACAO "
            "FROM RL_PLANOS_NOTA_TECNICA RPN, TB_NOTA_TECNICA NT, TB_PLANOS PLN, TA_TIPO_ABRANGENCIA TAB, "
            "  TA_TIPO_CONTRATO TCN, TA_TIPO_SEGMENTACAO TSG "
            "WHERE ((? = 'S' AND (RPN.CD_OPER = ? AND RPN.SEQ_PLANO = ? AND RPN.NR_REG_PLANO = ?)) "
            "    OR (? = 'S' AND (RPN.CD_NOTA = ? AND RPN.CD_OPER = ?))) "
            "  AND RPN.CD_OPER = PLN.CD_OPER AND RPN.SEQ_PLANO = PLN.SEQ_PLANO "
            "  AND RPN.NR_REG_PLANO = PLN.NR_REG_PLANO "
            "  AND RPN.CD_OPER = NT.CD_OPER AND RPN.CD_NOTA = NT.CD_NOTA "
            "  AND PLN.CD_ABRANGENCIA = TAB.CD_ABRANGENCIA "
            "  AND PLN.CD_TIPO_CONTRATO = TCN.CD_TIPO_CONTRATO "
            "  AND PLN.CD_SEGMENTACAO = TSG.CD_SEGMENTACAO"),
        ordem);
}

// For ("X", 3, "R") this gives {S, X, 3, R, N, 0, ""}; 'N' = 'S' fails, so only the plan branch
// can match.
QVariantList ConsultasConciliacao::planoNotaDoPlano(const QString &cdOper, int seqPlano, const QString &nrRegPlano)
{
    return {Sim, cdOper, seqPlano, nrRegPlano, Nao, 0, QString()};
}

// cdNota comes before cdOper here, matching RPN.CD_NOTA = ? AND RPN.CD_OPER = ?.
QVariantList ConsultasConciliacao::planoNotaDaNota(const QString &cdOper, int cdNota)
{
    return {Nao, QString(), 0, QString(), Sim, cdNota, cdOper};
}

// This uses the same seven-slot layout as planoNota, but the fee branch binds CD_OPER before
// SEQ_TAXA.
QString ConsultasConciliacao::planoTaxa(const QString &ordem)
{
    return ordenado(
        QStringLiteral(
            "SELECT RPT.*, TAX.DT_PAGAMENTO, TAX.VL_PAGAMENTO, TAX.ID_PAGAMENTO, TAX.QT_BENEFICIARIOS, PLN.NM_PLANO "
            "FROM RL_PLANOS_TAXA RPT, TB_TAXA TAX, TB_PLANOS PLN "
            "WHERE ((? = 'S' AND (RPT.CD_OPER = ? AND RPT.SEQ_PLANO = ? AND RPT.NR_REG_PLANO = ?)) "
            "    OR (? = 'S' AND (RPT.CD_OPER = ? AND RPT.SEQ_TAXA = ?))) "
            "AND (RPT.CD_OPER = PLN.CD_OPER AND RPT.SEQ_PLANO = PLN.SEQ_PLANO AND RPT.NR_REG_PLANO = "
            "PLN.NR_REG_PLANO) "
            "AND (RPT.CD_OPER = TAX.CD_OPER AND RPT.SEQ_TAXA = TAX.SEQ_TAXA)"),
        ordem);
}

QVariantList ConsultasConciliacao::planoTaxaDoPlano(const QString &cdOper, int seqPlano, const QString &nrRegPlano)
{
    return {Sim, cdOper, seqPlano, nrRegPlano, Nao, QString(), 0};
}

// cdOper comes before seqTaxa here, the reverse of planoNotaDaNota.
QVariantList ConsultasConciliacao::planoTaxaDaTaxa(const QString &cdOper, int seqTaxa)
{
    return {Nao, QString(), 0, QString(), Sim, cdOper, seqTaxa};
}

QString ConsultasConciliacao::notas(const QString &ordem)
{
    return ordenado(QStringLiteral("SELECT NTC.* FROM TB_NOTA_TECNICA NTC"), ordem);
}

// The tie join uses registration and sequence only, without CD_OPER, and DISTINCT folds a plan
// tied to several notes into one row. Example: if registration R has a row with a null split
// sequence and split rows 1 and 2, only rows 1 and 2 are listed; a registration with no split rows
// lists its row with the null split sequence.
QString ConsultasConciliacao::planosRel()
{
    return QStringLiteral(
        "SELECT DISTINCT PLN.*, TAB.DE_ABRANGENCIA, TCN.DE_TIPO_CONTRATO, TSG.DE_SEGMENTACAO "
        "FROM TB_PLANOS PLN, TA_TIPO_ABRANGENCIA TAB, TA_TIPO_CONTRATO TCN, "
        "  TA_TIPO_SEGMENTACAO TSG, RL_PLANOS_NOTA_TECNICA RL "
        "WHERE PLN.CD_ABRANGENCIA = TAB.CD_ABRANGENCIA "
        "  AND PLN.CD_TIPO_CONTRATO = TCN.CD_TIPO_CONTRATO "
        "  AND PLN.CD_SEGMENTACAO = TSG.CD_SEGMENTACAO "
        "  AND PLN.NR_REG_PLANO = RL.NR_REG_PLANO AND PLN.SEQ_PLANO = RL.SEQ_PLANO "
        "  AND (PLN.SQ_DESDOBRAMENTO IS NOT NULL "
        "       OR NOT EXISTS (SELECT 1 FROM TB_PLANOS SPL WHERE SPL.NR_REG_PLANO = PLN.NR_REG_PLANO "
        "                        AND SPL.SQ_DESDOBRAMENTO IS NOT NULL)) "
        "ORDER BY PLN.NR_REG_PLANO, PLN.SEQ_PLANO");
}
