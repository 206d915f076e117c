/*
 * Reads the fee-payment ties of RL_PLANOS_TAXA through the connection it is given. The two Abre
 * methods differ only in the parameters their shared query receives. TotalPagoPlano adds a plan's
 * shares as whole ten-thousandths, and PlanoPago compares that sum with one whole.
 */
#include "TDmPlanoTaxa.h"

#include "data/TDmConexao.h"
#include "data/modules/ConsultasConciliacao.h"
#include "data/modules/SqlRows.h"

TDmPlanoTaxa::TDmPlanoTaxa(TDmConexao &conexao) : m_conexao(conexao)
{
}

QList<QVariantMap> TDmPlanoTaxa::AbrePlanoTaxaPorPlano(const QString &cdOper, int seqPlano,
                                                       const QString &nrRegPlano) const
{
    return abrePlanoTaxa(ConsultasConciliacao::planoTaxaDoPlano(cdOper, seqPlano, nrRegPlano));
}

QList<QVariantMap> TDmPlanoTaxa::AbrePlanoTaxaPorTaxa(const QString &cdOper, int seqTaxa) const
{
    return abrePlanoTaxa(ConsultasConciliacao::planoTaxaDaTaxa(cdOper, seqTaxa));
}

// Both listings run the same statement, and the column text given to planoTaxa sets the order the
// header gives: payment, then plan.
QList<QVariantMap> TDmPlanoTaxa::abrePlanoTaxa(const QVariantList &params) const
{
    return SqlRows::read(m_conexao.ADOConnection(),
                         ConsultasConciliacao::planoTaxa(QStringLiteral("RPT.SEQ_TAXA, RPT.SEQ_PLANO")), params);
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
    // A plan without ties sums to NULL, which toLongLong turns into 0, so its total is zero.
    return Money::fromTenThousandths(total.toLongLong());
}

bool TDmPlanoTaxa::PlanoPago(const QString &cdOper, int seqPlano, const QString &nrRegPlano) const
{
    // The sum must be exactly one whole. Shares 0.5 and 0.5 give 5000 + 5000 = 10000 and count as
    // paid; 0.6 and 0.6 give 12000 and do not.
    return TotalPagoPlano(cdOper, seqPlano, nrRegPlano) == Money::fromTenThousandths(Money::Scale);
}

bool TDmPlanoTaxa::TaxaTemVinculo(const QString &cdOper, int seqTaxa) const
{
    return !SqlRows::value(m_conexao.ADOConnection(),
                           QStringLiteral("SELECT 1 FROM RL_PLANOS_TAXA WHERE CD_OPER = ? AND SEQ_TAXA = ?"),
                           {cdOper, seqTaxa})
                .isNull();
}
