/*
 * Builds the landscape list of plans whose product classification code is 2. It starts from the
 * TqrpModeloRelatorio template, adds six columns and a total of the rows, then attaches the rows
 * of a single SQL query on the connection. The layout is defined before the rows are fetched.
 * prepara() keeps nothing between calls, so each call runs the query again.
 */
#include "TqrpPlanosSistemaDesconto.h"

#include "ReportTexts.h"
#include "TqrpModeloRelatorio.h"
#include "data/TDmConexao.h"
#include "reports/engine/ReportContext.h"
#include "reports/engine/ReportFields.h"

TqrpPlanosSistemaDesconto::TqrpPlanosSistemaDesconto(TDmConexao &conexao, const TOperadora &operadora)
    : m_conexao(conexao), m_operadora(operadora)
{
}

PreparedReport TqrpPlanosSistemaDesconto::prepara() const
{
    PreparedReport report;
    report.definition = TqrpModeloRelatorio::criar(QStringLiteral("Relação de planos identificados como sistema de desconto"),
                                                   ReportDocument::Orientation::Landscape, m_operadora);
    // The six column widths add up to 277 (26+70+40+45+60+36).
    TqrpModeloRelatorio::adicionaColunas(
        report.definition,
        {{QStringLiteral("Reg. Plano"), 26, ReportTexts::registroPlano()},
         {QStringLiteral("Descrição Plano"), 70, ReportFields::text(QStringLiteral("NM_PLANO"))},
         {QStringLiteral("Abrangência Geográfica"), 40, ReportFields::text(QStringLiteral("DE_ABRANGENCIA"))},
         {QStringLiteral("Contratação"), 45, ReportFields::text(QStringLiteral("DE_TIPO_CONTRATO"))},
         {QStringLiteral("Segmentação Assistencial"), 60, ReportFields::text(QStringLiteral("DE_SEGMENTACAO"))},
         {QStringLiteral("Forma de Financiamento"), 36, ReportFields::text(QStringLiteral("DE_TIPO_FINANC"))}},
        false);
    // rowCount counts the main rows, so the total is the number of plans listed.
    TqrpModeloRelatorio::adicionaTotal(report.definition, QStringLiteral("Quantidade de Planos:"), ReportFields::rowCount(), 35);
    // Left joins keep a plan whose abrangência, contract, segmentation or financing code has no
    // match in its table; that description then comes back null.
    report.rows = ReportTexts::consulta(
        m_conexao.ADOConnection(),
        QStringLiteral("SELECT TB_Planos.*, TA_Tipo_Abrangencia.DE_ABRANGENCIA, TA_Tipo_Contrato.DE_TIPO_CONTRATO, "
                       "TA_Tipo_Financiamento.DE_TIPO_FINANC, TA_Tipo_Segmentacao.DE_SEGMENTACAO "
                       "FROM TB_Planos "
                       "LEFT JOIN TA_Tipo_Financiamento ON TA_Tipo_Financiamento.CD_TIPO_FINANC = TB_Planos.CD_TIPO_FINANC "
                       "LEFT JOIN TA_Tipo_Abrangencia ON TA_Tipo_Abrangencia.CD_ABRANGENCIA = TB_Planos.CD_ABRANGENCIA "
                       "LEFT JOIN TA_Tipo_Contrato ON TA_Tipo_Contrato.CD_TIPO_CONTRATO = TB_Planos.CD_TIPO_CONTRATO "
                       "LEFT JOIN TA_Tipo_Segmentacao ON TA_Tipo_Segmentacao.CD_SEGMENTACAO = TB_Planos.CD_SEGMENTACAO "
                       "WHERE TB_Planos.CD_CLASSIF_PRODUTO = 2"));
    return report;
}
