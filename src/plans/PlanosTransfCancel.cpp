/*
 * Reads the operator's transferred ("T") and cancelled ("C") plans for two read-only grids and
 * formats their status counts. Both lists go through planos, which puts the list-specific columns
 * into one shared SELECT. The query filters by the operator code taken at construction and by
 * TP_SITUACAO.
 */
#include "PlanosTransfCancel.h"

#include "data/TDmConexao.h"
#include "data/TOperadora.h"
#include "data/modules/SqlRows.h"

PlanosTransfCancel::PlanosTransfCancel(TDmConexao &conexao, const TOperadora &operadora)
    : m_conexao(conexao), m_cdOper(operadora.CodigoOperadora())
{
}

QList<QVariantMap> PlanosTransfCancel::Transferidos() const
{
    // Transfer date and the destination operator's CNPJ and name are the columns only this list
    // carries.
    return planos(QStringLiteral("P.DT_TRANSFERENCIA, TA.DE_ABRANGENCIA, TC.DE_TIPO_CONTRATO, TS.DE_SEGMENTACAO, "
                                 "P.CD_CNPJ_DESTINO, P.NM_OPER_DESTINO"),
                  QStringLiteral("T"));
}

QList<QVariantMap> PlanosTransfCancel::Cancelados() const
{
    return planos(QStringLiteral("P.DT_SITUACAO, TA.DE_ABRANGENCIA, TC.DE_TIPO_CONTRATO, TS.DE_SEGMENTACAO"),
                  QStringLiteral("C"));
}

// Outer joins: a plan whose situation or codes are missing from the reference tables is still
// transferred or cancelled and is shown with those descriptions empty.
QList<QVariantMap> PlanosTransfCancel::planos(const QString &colunas, const QString &tipoSituacao) const
{
    // The column text is spliced in with arg, and this file passes only its two fixed lists. The
    // values are bound to the placeholders in order: operator code, then situation. The operator
    // code is the same for every row, so SEQ_PLANO decides the order.
    return SqlRows::read(
        m_conexao.ADOConnection(),
        QStringLiteral("SELECT P.CD_OPER, P.SEQ_PLANO, P.NM_PLANO, P.NR_REG_PLANO, SP.DE_SITUACAO, P.DT_REGISTRO, "
                       "%1 FROM TB_PLANOS P "
                       "LEFT JOIN TA_SITUACAO_PLANO SP ON P.CD_SITUACAO = SP.CD_SITUACAO "
                       "LEFT JOIN TA_TIPO_ABRANGENCIA TA ON P.CD_ABRANGENCIA = TA.CD_ABRANGENCIA "
                       "LEFT JOIN TA_TIPO_CONTRATO TC ON P.CD_TIPO_CONTRATO = TC.CD_TIPO_CONTRATO "
                       "LEFT JOIN TA_TIPO_SEGMENTACAO TS ON P.CD_SEGMENTACAO = TS.CD_SEGMENTACAO "
                       "WHERE P.CD_OPER = ? AND P.TP_SITUACAO = ? ORDER BY P.CD_OPER, P.SEQ_PLANO")
            .arg(colunas),
        {m_cdOper, tipoSituacao});
}

QString PlanosTransfCancel::StatusTransferidos(int quantidade)
{
    // Zero gets its own sentence. Any other count uses the plural: 1 gives "1 Planos
    // Transferidos.".
    return quantidade == 0 ? QStringLiteral("Não há Planos Transferidos.")
                           : QStringLiteral("%1 Planos Transferidos.").arg(quantidade);
}

QString PlanosTransfCancel::StatusCancelados(int quantidade)
{
    return quantidade == 0 ? QStringLiteral("Não há Planos Cancelados")
                           : QStringLiteral("%1 Planos Cancelados.").arg(quantidade);
}
