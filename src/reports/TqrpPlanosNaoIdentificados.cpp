/*
 * Builds the landscape list of plans under adaptation whose consistency flag is null or 'N', with
 * shaded columns and a total line. The rows come from PlanosEmAdequacao::linhas, with no extra
 * column and only this filter.
 */
#include "TqrpPlanosNaoIdentificados.h"

#include "PlanosEmAdequacao.h"
#include "ReportTexts.h"
#include "TqrpModeloRelatorio.h"
#include "reports/engine/ReportFields.h"

TqrpPlanosNaoIdentificados::TqrpPlanosNaoIdentificados(TDmConexao &conexao, const TOperadora &operadora)
    : m_conexao(conexao), m_operadora(operadora)
{
}

PreparedReport TqrpPlanosNaoIdentificados::prepara() const
{
    PreparedReport report;
    report.definition = TqrpModeloRelatorio::criar(QStringLiteral("Relação de Planos não Consistentes"),
                                                   ReportDocument::Orientation::Landscape, m_operadora);
    // The widths add up to 277 mm (24+80+45+55+73), and true turns on the shading.
    TqrpModeloRelatorio::adicionaColunas(
        report.definition,
        {{QStringLiteral("Reg. Plano"), 24, ReportTexts::registroPlano()},
         {QStringLiteral("Descrição Plano"), 80, ReportFields::text(QStringLiteral("NM_PLANO"))},
         {QStringLiteral("Abrangência Geográfica"), 45, ReportFields::text(QStringLiteral("DE_ABRANGENCIA"))},
         {QStringLiteral("Contratação"), 55, ReportFields::text(QStringLiteral("DE_TIPO_CONTRATO"))},
         {QStringLiteral("Segmentação Assistencial"), 73, ReportFields::text(QStringLiteral("DE_SEGMENTACAO"))}},
        true);
    // The total is the row count, after a 45 mm label.
    TqrpModeloRelatorio::adicionaTotal(report.definition, QStringLiteral("Total de Planos relacionados: "),
                                       ReportFields::rowCount(), 45);
    // The empty string adds no extra column. A plan with LG_CONSISTENTE 'S', or any value other
    // than 'N', is left out.
    report.rows = PlanosEmAdequacao::linhas(
        m_conexao, QString(),
        QStringLiteral("((TB_PLANOS.LG_CONSISTENTE IS NULL) OR (TB_PLANOS.LG_CONSISTENTE = 'N'))"));
    return report;
}
