/*
 * Holds the submission run's error list and runs the database queries that the checks and the file
 * generation share, using the connection of the TDmConexao it borrows. Errors are numbered as they
 * are appended, and a caller can trim the list back to an earlier count, which keeps the
 * has-errors flag in step. The free-choice test is split into a statement factory and a call that
 * runs that statement for each registration. The conciliation query becomes a set of upper-case
 * keys, the same keys chavePlano builds for lookups.
 */
#include "TDmExportacao.h"

#include <QSqlQuery>

#include "data/TDmConexao.h"
#include "platform/SqlConnection.h"

namespace {

// Kept as written: "<> NULL" is never true, in SQLite as it was in the older database, and the
// conciliation depends on that.
const QString PlanosConciliacao = QStringLiteral(
    "SELECT PLN.CD_OPER, PLN.SEQ_PLANO, PLN.NR_REG_PLANO FROM TB_PLANOS PLN, TA_TIPO_ABRANGENCIA TAB, "
    "TA_TIPO_CONTRATO TCN, TA_TIPO_SEGMENTACAO TSG WHERE PLN.CD_ABRANGENCIA = TAB.CD_ABRANGENCIA AND "
    "PLN.CD_TIPO_CONTRATO = TCN.CD_TIPO_CONTRATO AND PLN.CD_SEGMENTACAO = TSG.CD_SEGMENTACAO AND "
    "(PLN.TP_SITUACAO = 'N' OR PLN.TP_SITUACAO IS NULL) AND (PLN.CD_SEGMENTACAO <> 4) AND "
    "(PLN.CD_SITUACAO <> 7 OR PLN.CD_SITUACAO IS NULL) AND (PLN.CD_CLASSIF_PRODUTO IS NULL OR "
    "PLN.CD_CLASSIF_PRODUTO <> 2) AND (NOT (PLN.CD_TIPO_CONTRATO IN (2,3) AND PLN.LG_VB_VINCULO_ATIVO <> "
    "NULL "
    "AND PLN.LG_VB_VINCULO_INATIVO <> NULL AND PLN.CD_PARTC_FINANC_PJ <> NULL AND (PLN.LG_VB_VINCULO_ATIVO = "
    "'S' "
    "OR PLN.LG_VB_VINCULO_INATIVO = 'S' ) AND PLN.CD_PARTC_FINANC_PJ= 'C' )) AND (NOT (PLN.CD_TIPO_CONTRATO "
    "IN "
    "(2,3) AND PLN.CD_TIPO_FINANC <> NULL AND PLN.CD_TIPO_FINANC = 2)) AND (NOT EXISTS (SELECT NR_REG_PLANO "
    "FROM "
    "TA_CONTROLE_LOTE TCL WHERE TCL.CD_OPER = PLN.CD_OPER AND TCL.SEQ_PLANO = PLN.SEQ_PLANO AND "
    "TCL.NR_REG_PLANO = PLN.NR_REG_PLANO AND TCL.LG_REG_PROC= 'S' ))");

} // namespace

TDmExportacao::TDmExportacao(TDmConexao &conexao) : m_conexao(conexao)
{
}

// Sequencia is the list size plus one, so the numbers run 1, 2, 3 without gaps, also after
// DescartaErrosApos has shortened the list.
void TDmExportacao::RegistrarErro(const QString &nomeCampo, const QString &nomeErro, const PlanoDoErro &plano,
                                  const QVariant &linhaArquivo)
{
    m_erros.append({int(m_erros.size()) + 1, nomeCampo, nomeErro, plano, linhaArquivo});
    m_temErros = true;
}

void TDmExportacao::LimpaErros()
{
    m_erros.clear();
    m_temErros = false;
}

// A quantidade at or beyond the size keeps every row. The flag is recomputed from what remains, so
// trimming to zero clears it.
void TDmExportacao::DescartaErrosApos(qsizetype quantidade)
{
    if (quantidade < m_erros.size())
        m_erros.resize(quantidade);
    m_temErros = !m_erros.isEmpty();
}

DirectQuery TDmExportacao::ConsultaLivreEscolha() const
{
    return DirectQuery(
        m_conexao.ADOConnection(),
        QStringLiteral("SELECT COUNT(*) AS TOTAL FROM TB_PLANOS P WHERE P.NR_REG_PLANO = ? AND "
                       "LG_TOTAL_LIVRE_ESCOLHA = 'N' AND (P.CD_STATUS_ENVIO <> 1) AND "
                       "(P.TP_SITUACAO = 'N' OR P.TP_SITUACAO IS NULL)"));
}

// Runs the prepared statement for one registration; no row, or a NULL count, counts as zero.
// finish() releases the result so the same statement can run again for the next plan.
bool TDmExportacao::PlanoPossuiLivreEscolha(DirectQuery &consulta, const QString &nrRegPlano)
{
    consulta.exec({nrRegPlano});
    const bool possui = consulta.next() && consulta.integer(0).value_or(0) > 0;
    consulta.finish();
    return possui;
}

QSet<QString> TDmExportacao::qryPlanosConciliacao() const
{
    QSet<QString> chaves;
    // Runs the query afresh on each call and inserts one key per row; rows that give the same key
    // collapse into one entry of the set.
    QSqlQuery query = SqlConnection::exec(m_conexao.ADOConnection(), PlanosConciliacao);
    while (query.next())
        chaves.insert(
            chavePlano(query.value(0).toString(), query.value(1).toInt(), query.value(2).toString()));
    return chaves;
}

// Upper-cases both text parts so lookups ignore case: "ab", 12, "x9" gives "AB|12|X9".
QString TDmExportacao::chavePlano(const QString &cdOper, int seqPlano, const QString &nrRegPlano)
{
    return cdOper.toUpper() + QLatin1Char('|') + QString::number(seqPlano) + QLatin1Char('|') +
           nrRegPlano.toUpper();
}
