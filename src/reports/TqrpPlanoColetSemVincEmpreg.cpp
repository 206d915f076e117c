/*
 * Builds a portrait list of collective plans under adaptation where none of the three
 * employment-link flags is set. The page template gets five unshaded columns and a plan count.
 * PlanosEmAdequacao::linhas then supplies the rows, given an extra selected column and a filter.
 */
#include "TqrpPlanoColetSemVincEmpreg.h"

#include "PlanosEmAdequacao.h"
#include "ReportTexts.h"
#include "TqrpModeloRelatorio.h"
#include "reports/engine/ReportContext.h"
#include "reports/engine/ReportFields.h"

TqrpPlanoColetSemVincEmpreg::TqrpPlanoColetSemVincEmpreg(TDmConexao &conexao, const TOperadora &operadora)
    : m_conexao(conexao), m_operadora(operadora)
{
}

PreparedReport TqrpPlanoColetSemVincEmpreg::prepara() const
{
    PreparedReport report;
    report.definition =
        TqrpModeloRelatorio::criar(QStringLiteral("Relação de Planos Coletivos com Vínculo Empregatício Indefinido"),
                                   ReportDocument::Orientation::Portrait, m_operadora);
    // The widths add up to 190 mm (22+50+32+36+50). The "Plano" field in the second column is the
    // alias that the extra select text below supplies.
    TqrpModeloRelatorio::adicionaColunas(
        report.definition,
        {{QStringLiteral("Reg. Plano"), 22, ReportTexts::registroPlano()},
         {QStringLiteral("Descrição Plano"), 50, ReportFields::text(QStringLiteral("Plano"))},
         {QStringLiteral("Abrangência Geográfica"), 32, ReportFields::text(QStringLiteral("DE_ABRANGENCIA"))},
         {QStringLiteral("Contratação"), 36, ReportFields::text(QStringLiteral("DE_TIPO_CONTRATO"))},
         {QStringLiteral("Segmentação Assistencial"), 50, ReportFields::text(QStringLiteral("DE_SEGMENTACAO"))}},
        false);
    // The count is the number of rows, shown after a 30 mm label.
    TqrpModeloRelatorio::adicionaTotal(report.definition, QStringLiteral("Quant. de Planos:"), ReportFields::rowCount(), 30);
    // The extra column begins with a comma so it can follow the existing select list. The filter
    // keeps plans whose product class is null or not 2 and whose contract type is 2 or 3. Each of
    // the three link flags must also be null or 'N'. For example, a type 2 plan with
    // LG_VB_SEM_VINCULO = 'S' is left out, because one flag with any other value excludes the
    // plan.
    report.rows = PlanosEmAdequacao::linhas(
        m_conexao, QStringLiteral(", TB_PLANOS.NM_PLANO AS Plano"),
        QStringLiteral("((TB_PLANOS.CD_CLASSIF_PRODUTO IS NULL) OR (TB_PLANOS.CD_CLASSIF_PRODUTO <> 2)) "
                       "AND (TB_PLANOS.CD_TIPO_CONTRATO IN (2,3)) "
                       "AND (((TB_PLANOS.LG_VB_VINCULO_ATIVO IS NULL) OR (TB_PLANOS.LG_VB_VINCULO_ATIVO = 'N')) "
                       "AND ((TB_PLANOS.LG_VB_VINCULO_INATIVO IS NULL) OR (TB_PLANOS.LG_VB_VINCULO_INATIVO = 'N')) "
                       "AND ((TB_PLANOS.LG_VB_SEM_VINCULO IS NULL) OR (TB_PLANOS.LG_VB_SEM_VINCULO = 'N')))"));
    return report;
}
