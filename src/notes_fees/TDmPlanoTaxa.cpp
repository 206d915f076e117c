#include "TDmPlanoTaxa.h"

#include "data/TDmConexao.h"
#include "data/modules/SqlRows.h"

namespace {

const QString PlanoTaxa = QStringLiteral(
    "SELECT RPT.*, TAX.DT_PAGAMENTO, TAX.VL_PAGAMENTO, TAX.ID_PAGAMENTO, TAX.QT_BENEFICIARIOS, PLN.NM_PLANO "
    "FROM RL_PLANOS_TAXA RPT, TB_TAXA TAX, TB_PLANOS PLN "
    "WHERE ((? = 'S' AND (RPT.CD_OPER = ? AND RPT.SEQ_PLANO = ? AND RPT.NR_REG_PLANO = ?)) "
    "    OR (? = 'S' AND (RPT.CD_OPER = ? AND RPT.SEQ_TAXA = ?))) "
    "AND (RPT.CD_OPER = PLN.CD_OPER AND RPT.SEQ_PLANO = PLN.SEQ_PLANO AND RPT.NR_REG_PLANO = "
    "PLN.NR_REG_PLANO) "
    "AND (RPT.CD_OPER = TAX.CD_OPER AND RPT.SEQ_TAXA = TAX.SEQ_TAXA) "
    "ORDER BY RPT.SEQ_TAXA, RPT.SEQ_PLANO");

const QString Sim = QStringLiteral("S");
const QString Nao = QStringLiteral("N");

} // namespace

TDmPlanoTaxa::TDmPlanoTaxa(TDmConexao &conexao) : m_conexao(conexao)
{
}

QList<QVariantMap> TDmPlanoTaxa::AbrePlanoTaxaPorPlano(const QString &cdOper, int seqPlano,
                                                       const QString &nrRegPlano) const
{
    return abrePlanoTaxa({Sim, cdOper, seqPlano, nrRegPlano, Nao, QString(), 0});
}

QList<QVariantMap> TDmPlanoTaxa::AbrePlanoTaxaPorTaxa(const QString &cdOper, int seqTaxa) const
{
    return abrePlanoTaxa({Nao, QString(), 0, QString(), Sim, cdOper, seqTaxa});
}

QList<QVariantMap> TDmPlanoTaxa::abrePlanoTaxa(const QVariantList &params) const
{
    return SqlRows::read(m_conexao.ADOConnection(), PlanoTaxa, params);
}

Money TDmPlanoTaxa::TotalPagoPlano(const QString &cdOper, int seqPlano, const QString &nrRegPlano) const
{
    // Added in ten-thousandths, as the plan list adds them, so 0.7 + 0.2 + 0.1 is exactly 1.
    const QVariant total = SqlRows::value(
        m_conexao.ADOConnection(),
        QStringLiteral("SELECT SUM(CAST(ROUND(VL_PROPORCAO_UTILIZADA * %1) AS INTEGER)) AS TOT_PG "
                       "FROM RL_PLANOS_TAXA WHERE CD_OPER = ? AND SEQ_PLANO = ? AND NR_REG_PLANO = ?")
            .arg(Money::Scale),
        {cdOper, seqPlano, nrRegPlano});
    return Money::fromTenThousandths(total.toLongLong());
}

bool TDmPlanoTaxa::PlanoPago(const QString &cdOper, int seqPlano, const QString &nrRegPlano) const
{
    return TotalPagoPlano(cdOper, seqPlano, nrRegPlano) == Money::fromTenThousandths(Money::Scale);
}

bool TDmPlanoTaxa::TaxaTemVinculo(const QString &cdOper, int seqTaxa) const
{
    return !SqlRows::value(m_conexao.ADOConnection(),
                           QStringLiteral("SELECT 1 FROM RL_PLANOS_TAXA WHERE CD_OPER = ? AND SEQ_TAXA = ?"),
                           {cdOper, seqTaxa})
                .isNull();
}
