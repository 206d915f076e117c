/*
 * Lists the operator's registered plans at CD_STATUS_ENVIO 1 and releases chosen registrations by
 * setting that status to 2 on every sent row of each. Libera runs on one transaction of the shared
 * connection and, per registration, checks the registered row, reads the rows it will change, then
 * updates them.
 */
#include "LiberaRetificacao.h"

#include <exception>

#include "data/TDmConexao.h"
#include "data/TOperadora.h"
#include "data/modules/SqlRows.h"

namespace {

// A registered plan has SQ_DESDOBRAMENTO NULL or 0; both are offered.
const QString PlanosEnviados = QStringLiteral(
    "SELECT * FROM (SELECT P.*, TCN.DE_TIPO_CONTRATO, TAB.DE_ABRANGENCIA, TSG.DE_SEGMENTACAO FROM TB_PLANOS P "
    "LEFT JOIN TA_TIPO_CONTRATO TCN ON P.CD_TIPO_CONTRATO = TCN.CD_TIPO_CONTRATO "
    "LEFT JOIN TA_TIPO_ABRANGENCIA TAB ON P.CD_ABRANGENCIA = TAB.CD_ABRANGENCIA "
    "LEFT JOIN TA_TIPO_SEGMENTACAO TSG ON P.CD_SEGMENTACAO = TSG.CD_SEGMENTACAO) "
    "WHERE CD_OPER = ? AND CD_STATUS_ENVIO = 1 AND (SQ_DESDOBRAMENTO IS NULL OR SQ_DESDOBRAMENTO = 0)");

// Only rows that were sent become 2: a product never sent keeps 0, so its first protocol is still
// recorded as a first submission.
const QString Selecao =
    QStringLiteral("WHERE CD_OPER = ? AND NR_REG_PLANO = ? AND CD_STATUS_ENVIO = 1 ");

} // namespace

// The operator code is read once here, and every query binds it as its first parameter.
LiberaRetificacao::LiberaRetificacao(TDmConexao &conexao, const TOperadora &operadora)
    : m_conexao(conexao), m_cdOper(operadora.CodigoOperadora())
{
}

QList<QVariantMap> LiberaRetificacao::Planos(const FiltroCondicao::Condicao &filtro) const
{
    const FiltroCondicao::Condicao comando =
        FiltroCondicao::Acrescenta({PlanosEnviados, {m_cdOper}}, filtro);
    // ORDER BY is appended only after the filter is merged, so any condition the filter adds comes
    // before it.
    return SqlRows::read(m_conexao.ADOConnection(), comando.sql + QStringLiteral(" ORDER BY NR_REG_PLANO"),
                         comando.params);
}

QList<QVariantMap> LiberaRetificacao::Libera(const QStringList &nrRegPlanos)
{
    QList<QVariantMap> liberados;
    m_conexao.IniciaTransacao();
    try {
        for (const QString &nrRegPlano : nrRegPlanos) {
            // A registration is skipped, with no message, unless its registered row is at status
            // 1, so a split product or copy alone at status 1 is never released.
            if (SqlRows::value(m_conexao.ADOConnection(),
                               QStringLiteral("SELECT 1 FROM TB_PLANOS ") + Selecao +
                                   QStringLiteral("AND (SQ_DESDOBRAMENTO IS NULL OR SQ_DESDOBRAMENTO = 0)"),
                               {m_cdOper, nrRegPlano})
                    .isNull())
                continue;
            // The rows are read before the update because afterwards they no longer match
            // Selecao's CD_STATUS_ENVIO = 1.
            liberados += SqlRows::read(m_conexao.ADOConnection(),
                                       QStringLiteral("SELECT SEQ_PLANO, NR_REG_PLANO, SQ_DESDOBRAMENTO, NM_PLANO "
                                                      "FROM TB_PLANOS ") +
                                           Selecao + QStringLiteral("ORDER BY SQ_DESDOBRAMENTO"),
                                       {m_cdOper, nrRegPlano});
            m_conexao.ExecutaComando(QStringLiteral("UPDATE TB_PLANOS SET CD_STATUS_ENVIO = 2 ") + Selecao,
                                     {m_cdOper, nrRegPlano});
        }
        m_conexao.ConfirmaTransacao();
    } catch (const std::exception &) {
        // Rolls back every registration of the call, including those already handled earlier in
        // the loop, before rethrowing.
        m_conexao.DesfazTransacao();
        throw;
    }
    return liberados;
}
