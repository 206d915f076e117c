/*
 * Reads the operator's plan lists and a few single answers about one plan, building each statement
 * from shared column, source, filter and order fragments. AbrePlanos picks the fragments by
 * Variante, reads the rows through SqlRows, and then either adds the fee-share totals through
 * calculaPagamentos or sets the same two keys to null, so every row carries the same keys either
 * way. Each lot list and its count use the same statement, and conta wraps that statement in
 * COUNT(*). The single-answer questions go through valor, which asks SqlRows for one value of a
 * parameterised statement.
 */
#include "TDmPlano.h"

#include <map>
#include <tuple>

#include <QSqlQuery>

#include "data/TDmConexao.h"
#include "data/TOperadora.h"
#include "data/modules/SqlRows.h"
#include "platform/Money.h"
#include "platform/SqlConnection.h"

namespace {

// The trailing space lets the column list be joined directly to OrigemPlano.
const QString ColunasPlano = QStringLiteral(
    "PLN.NR_REG_PLANO, PLN.NM_PLANO, TAB.DE_ABRANGENCIA, TCN.DE_TIPO_CONTRATO, TSG.DE_SEGMENTACAO, "
    "PLN.CD_OPER, PLN.SEQ_PLANO, PLN.CD_ABRANGENCIA, PLN.CD_SEGMENTACAO, PLN.CD_TIPO_CONTRATO, "
    "PLN.LG_CONF_SEGM, PLN.LG_CANCELADO, PLN.DT_SITUACAO, PLN.DT_REGISTRO, PLN.DT_TRANSFERENCIA, "
    "PLN.TP_TRANSFERENCIA, PLN.LG_VB_VINCULO_ATIVO, PLN.LG_VB_VINCULO_INATIVO, PLN.LG_VB_SEM_VINCULO, "
    "PLN.SQ_DESDOBRAMENTO ");

// Inner joins through WHERE, so a plan whose abrangência, contract type or segmentation code has
// no row in its lookup table is left out of every list built on this fragment.
const QString OrigemPlano = QStringLiteral(
    "FROM TB_PLANOS PLN, TA_TIPO_ABRANGENCIA TAB, TA_TIPO_CONTRATO TCN, TA_TIPO_SEGMENTACAO TSG "
    "WHERE PLN.CD_ABRANGENCIA = TAB.CD_ABRANGENCIA "
    "AND PLN.CD_TIPO_CONTRATO = TCN.CD_TIPO_CONTRATO "
    "AND PLN.CD_SEGMENTACAO = TSG.CD_SEGMENTACAO ");

// Under Jet the two NOT (...) conditions of this list carried "x <> NULL" terms, which are never
// true, so each NOT kept a plan only where another of its terms was known to be false. This is that
// reading: a NULL in a compared column leaves the plan out, as it did under Jet.
const QString FiltroConciliacao =
    QStringLiteral("AND (PLN.TP_SITUACAO = 'N' OR PLN.TP_SITUACAO IS NULL) "
                   "AND PLN.CD_SEGMENTACAO <> 4 "
                   "AND (PLN.CD_SITUACAO <> 7 OR PLN.CD_SITUACAO IS NULL) "
                   "AND (PLN.CD_CLASSIF_PRODUTO IS NULL OR PLN.CD_CLASSIF_PRODUTO <> 2) "
                   "AND (PLN.CD_TIPO_CONTRATO NOT IN (2, 3) "
                   "     OR (PLN.LG_VB_VINCULO_ATIVO <> 'S' AND PLN.LG_VB_VINCULO_INATIVO <> 'S') "
                   "     OR PLN.CD_PARTC_FINANC_PJ <> 'C') "
                   "AND (PLN.CD_TIPO_CONTRATO NOT IN (2, 3) OR PLN.CD_TIPO_FINANC <> 2) "
                   "AND NOT EXISTS (SELECT 1 FROM TA_CONTROLE_LOTE TCL "
                   "                WHERE TCL.CD_OPER = PLN.CD_OPER AND TCL.SEQ_PLANO = PLN.SEQ_PLANO "
                   "                  AND TCL.NR_REG_PLANO = PLN.NR_REG_PLANO AND TCL.LG_REG_PROC = 'S') ");

// Appended last by AbrePlanos, after whichever filter the variant added.
const QString OrdemPlano = QStringLiteral("ORDER BY PLN.SEQ_PLANO");

// The lot rows of the operator's plans; discount-system plans are never adapted nor networked.
const QString LotePlano =
    QStringLiteral("SELECT CTL.*, PLN.NM_PLANO FROM TA_CONTROLE_LOTE CTL, TB_PLANOS PLN "
                   "WHERE CTL.CD_OPER = PLN.CD_OPER "
                   "AND CTL.SEQ_PLANO = PLN.SEQ_PLANO "
                   "AND CTL.NR_REG_PLANO = PLN.NR_REG_PLANO "
                   "AND (PLN.CD_CLASSIF_PRODUTO IS NULL OR PLN.CD_CLASSIF_PRODUTO <> 2) ");

// Pending adaptations: the lot asks for a change (LG_SEM_ALT 'N'), is not lot 99, and has no
// processed flag; TRIM makes a flag of only spaces count as blank, like NULL or ''.
const QString NaoAdequados =
    LotePlano + QStringLiteral("AND CTL.LG_SEM_ALT = 'N' "
                               "AND CTL.CD_LOTE <> 99 "
                               "AND (CTL.LG_REG_PROC IS NULL OR TRIM(CTL.LG_REG_PROC) = '') "
                               "ORDER BY CTL.SEQ_PLANO");

// Lots that allow a network change but have no RL_PLANOS_ESTAB_SAUDE row under the same three key
// columns.
const QString SemEstabSaude =
    LotePlano + QStringLiteral("AND CTL.LG_ALT_REDE = 'S' "
                               "AND NOT EXISTS (SELECT 1 FROM RL_PLANOS_ESTAB_SAUDE RES "
                               "  WHERE RES.CD_OPER = CTL.CD_OPER "
                               "    AND RES.SEQ_PLANO = CTL.SEQ_PLANO "
                               "    AND RES.NR_REG_PLANO = CTL.NR_REG_PLANO) "
                               "ORDER BY CTL.SEQ_PLANO");

// A plan is identified by CD_OPER, SEQ_PLANO and NR_REG_PLANO; text compares without case.
using ChavePlano = std::tuple<QString, qlonglong, QString>;

// Upper-casing lets a key read from RL_PLANOS_TAXA match a plan row whose text differs only in
// case, and toLongLong lets a SEQ_PLANO held as text or as a number give the same key.
ChavePlano chave(const QVariant &cdOper, const QVariant &seqPlano, const QVariant &nrRegPlano)
{
    return {cdOper.toString().toUpper(), seqPlano.toLongLong(), nrRegPlano.toString().toUpper()};
}

} // namespace

// Keeps references only, so the connection module and the operator must outlive this object.
TDmPlano::TDmPlano(TDmConexao &conexao, const TOperadora &operadora)
    : m_conexao(conexao), m_operadora(operadora)
{
}

QList<QVariantMap> TDmPlano::AbrePlanos(Variante variante, bool calculaPagamentos) const
{
    const QString base = QStringLiteral("SELECT DISTINCT ") + ColunasPlano + OrigemPlano +
                         QStringLiteral("AND PLN.CD_OPER = ? ");
    QString sql;
    QVariantList params;
    switch (variante) {
    case Variante::Todos:
        sql = base;
        params = {m_operadora.CodigoOperadora()};
        break;
    case Variante::Ativos:
        sql = base + QStringLiteral("AND PLN.TP_SITUACAO = 'N' ");
        params = {m_operadora.CodigoOperadora()};
        break;
    case Variante::ConciliacaoTaxa:
        // This variant has no DISTINCT and no operator condition, so params stays empty and the
        // statement takes no parameters.
        sql = QStringLiteral("SELECT ") + ColunasPlano + OrigemPlano + FiltroConciliacao;
        break;
    }
    // Every variant ends with the same ORDER BY SEQ_PLANO.
    QList<QVariantMap> planos = SqlRows::read(m_conexao.ADOConnection(), sql + OrdemPlano, params);
    if (calculaPagamentos) {
        this->calculaPagamentos(planos);
    } else {
        // The keys are still added, as null values, so callers can read TotPropUtiliz and LgPago
        // without checking whether the totals were computed.
        for (QVariantMap &plano : planos) {
            plano.insert(QStringLiteral("TotPropUtiliz"), QVariant());
            plano.insert(QStringLiteral("LgPago"), QVariant());
        }
    }
    return planos;
}

// Reads every plan's fee shares in one grouped query, then looks each row of planos up by its key.
// Each share is rounded to a whole number of Money::Scale units before the sum, so the total is
// exact. For example, shares 0.25 and 0.75 add up to exactly Money::Scale units, which equals
// inteiro and gives LgPago "S".
void TDmPlano::calculaPagamentos(QList<QVariantMap> &planos) const
{
    // Summed in Money's ten-thousandths, so 0.7 + 0.2 + 0.1 is exactly 1 as it was in Jet's currency.
    QSqlQuery somas =
        SqlConnection::exec(m_conexao.ADOConnection(),
                            QStringLiteral("SELECT CD_OPER, SEQ_PLANO, NR_REG_PLANO, "
                                           "SUM(CAST(ROUND(VL_PROPORCAO_UTILIZADA * %1) AS INTEGER)) "
                                           "FROM RL_PLANOS_TAXA GROUP BY CD_OPER, SEQ_PLANO, NR_REG_PLANO")
                                .arg(Money::Scale));
    // std::map orders tuples element by element, so the three key parts together identify one
    // plan's total.
    std::map<ChavePlano, Money> proporcoes;
    while (somas.next())
        proporcoes[chave(somas.value(0), somas.value(1), somas.value(2))] =
            Money::fromTenThousandths(somas.value(3).toLongLong());

    // One whole (Money::Scale ten-thousandths), the total that marks a plan as fully paid.
    const Money inteiro = Money::fromTenThousandths(Money::Scale);
    for (QVariantMap &plano : planos) {
        const auto soma = proporcoes.find(chave(plano.value(QStringLiteral("CD_OPER")),
                                                plano.value(QStringLiteral("SEQ_PLANO")),
                                                plano.value(QStringLiteral("NR_REG_PLANO"))));
        // A plan with no RL_PLANOS_TAXA row gets a default-constructed Money, which is then
        // compared with inteiro like any other total.
        const Money total = soma == proporcoes.end() ? Money() : soma->second;
        plano.insert(QStringLiteral("TotPropUtiliz"), QVariant::fromValue(total));
        // Only an exact match counts: a total of 0.9999 or of 1.0001 both give "N".
        plano.insert(QStringLiteral("LgPago"), total == inteiro ? QStringLiteral("S") : QStringLiteral("N"));
    }
}

QList<QVariantMap> TDmPlano::cdsNaoAdequados() const
{
    return SqlRows::read(m_conexao.ADOConnection(), NaoAdequados);
}

int TDmPlano::ContaNaoAdequados() const
{
    // Counts the same statement that cdsNaoAdequados reads, so the number and the list agree.
    return conta(NaoAdequados);
}

QList<QVariantMap> TDmPlano::cdsSemEstabSaude() const
{
    return SqlRows::read(m_conexao.ADOConnection(), SemEstabSaude);
}

int TDmPlano::ContaSemEstabSaude() const
{
    // Counts the same statement that cdsSemEstabSaude reads.
    return conta(SemEstabSaude);
}

bool TDmPlano::TemDesdobramento(const QString &nrRegPlano) const
{
    // True when the query yields a valid value, that is when at least one plan row with this
    // registration number has a split sequence.
    return valor(QStringLiteral(
                     "SELECT 1 FROM TB_PLANOS WHERE NR_REG_PLANO = ? AND SQ_DESDOBRAMENTO IS NOT NULL"),
                 {nrRegPlano})
        .isValid();
}

bool TDmPlano::PlanoEnviado(int seqPlano) const
{
    // A plan with no row or a NULL status reads as 0 through toInt, so it counts as not sent; only
    // status 1 counts as sent.
    return valor(QStringLiteral("SELECT CD_STATUS_ENVIO FROM TB_PLANOS WHERE SEQ_PLANO = ?"), {seqPlano})
               .toInt() == 1;
}

int TDmPlano::SeqPlanoRegistrado(const QString &nrRegPlano) const
{
    // Only the plan row without a split sequence is the registered one; with no such row toInt
    // gives 0, the value the header promises for "none".
    return valor(QStringLiteral(
                     "SELECT SEQ_PLANO FROM TB_PLANOS WHERE SQ_DESDOBRAMENTO IS NULL AND NR_REG_PLANO = ?"),
                 {nrRegPlano})
        .toInt();
}

int TDmPlano::conta(const QString &sql) const
{
    // The given statement becomes a subquery, so its own ORDER BY stays inside the parentheses.
    return valor(QStringLiteral("SELECT COUNT(*) FROM (%1)").arg(sql)).toInt();
}

// The one place these questions reach the connection, with no parameters unless given.
QVariant TDmPlano::valor(const QString &sql, const QVariantList &params) const
{
    return SqlRows::value(m_conexao.ADOConnection(), sql, params);
}
