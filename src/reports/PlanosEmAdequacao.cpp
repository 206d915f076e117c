/*
 * Builds the plan selection that the not-consistent and collective-plan reports share: plans
 * joined to their contract type, segmentation and coverage descriptions, filtered by situation and
 * batch control, with the caller's extra columns and conditions spliced in, and returned as a row
 * source read forward in registration order.
 */
#include "PlanosEmAdequacao.h"

#include "ReportTexts.h"
#include "data/TDmConexao.h"

std::unique_ptr<ReportRowSource> PlanosEmAdequacao::linhas(TDmConexao &conexao, const QString &colunasExtras,
                                                           const QString &condicoesExtras)
{
    // %1 goes straight after DE_ABRANGENCIA, so colunasExtras must be empty or begin with a comma;
    // %2 follows "AND", so condicoesExtras must be a whole condition, and it applies to both sides
    // of the OR. Plans with SQ_DESDOBRAMENTO > 0 are kept whatever their situation or batch state.
    // Two-argument arg fills %1 and %2 in one pass, so a "%2" inside colunasExtras is not replaced
    // again.
    const QString sql =
        QStringLiteral("SELECT TB_PLANOS.*, TCN.DE_TIPO_CONTRATO, TSG.DE_SEGMENTACAO, TAB.DE_ABRANGENCIA%1 "
                       "FROM TB_PLANOS "
                       "INNER JOIN TA_Tipo_Contrato AS TCN ON TCN.CD_TIPO_CONTRATO = TB_PLANOS.CD_TIPO_CONTRATO "
                       "INNER JOIN TA_Tipo_Abrangencia AS TAB ON TAB.CD_ABRANGENCIA = TB_PLANOS.CD_ABRANGENCIA "
                       "INNER JOIN TA_Tipo_Segmentacao AS TSG ON TSG.CD_SEGMENTACAO = TB_PLANOS.CD_SEGMENTACAO "
                       "LEFT JOIN TA_CONTROLE_LOTE ON TA_CONTROLE_LOTE.NR_REG_PLANO = TB_PLANOS.NR_REG_PLANO "
                       "AND TA_CONTROLE_LOTE.SEQ_PLANO = TB_PLANOS.SEQ_PLANO AND TA_CONTROLE_LOTE.CD_OPER = TB_PLANOS.CD_OPER "
                       "WHERE (((NOT (TB_PLANOS.DT_SITUACAO < ? AND TB_PLANOS.TP_SITUACAO = 'C') "
                       "AND (TB_PLANOS.TP_SITUACAO <> 'T' OR TB_PLANOS.DT_TRANSFERENCIA IS NULL)) "
                       "AND (TA_CONTROLE_LOTE.LG_REG_PROC IS NULL OR TA_CONTROLE_LOTE.LG_REG_PROC <> 'S') "
                       "AND (NOT (TA_CONTROLE_LOTE.LG_SEM_ALT = 'N' AND TA_CONTROLE_LOTE.CD_LOTE <> 99))) "
                       "OR (TB_PLANOS.SQ_DESDOBRAMENTO > 0)) AND %2 "
                       "ORDER BY TB_PLANOS.NR_REG_PLANO")
            .arg(colunasExtras, condicoesExtras);
    // The single positional value fills the DT_SITUACAO placeholder, so plans in situation 'C'
    // dated before it are left out.
    return ReportTexts::consulta(conexao.ADOConnection(), sql, {QStringLiteral("2000-02-22 00:00:00")});
}
