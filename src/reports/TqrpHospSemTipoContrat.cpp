/*
 * Lists the establishments of type 2000 whose contracting type is neither 'I' nor 'D', or is
 * unset. They print in a portrait table of document, name and municipality, with a count in the
 * summary.
 */
#include "TqrpHospSemTipoContrat.h"

#include "ReportTexts.h"
#include "TqrpModeloRelatorio.h"
#include "data/TDmConexao.h"
#include "reports/engine/ReportContext.h"
#include "reports/engine/ReportFields.h"

TqrpHospSemTipoContrat::TqrpHospSemTipoContrat(TDmConexao &conexao, const TOperadora &operadora)
    : m_conexao(conexao), m_operadora(operadora)
{
}

PreparedReport TqrpHospSemTipoContrat::prepara() const
{
    PreparedReport report;
    report.definition = TqrpModeloRelatorio::criar(
        QStringLiteral("Relação de Estabelecimentos de Saúde sem Tipo de Contratualização Definida"),
        ReportDocument::Orientation::Portrait, m_operadora);
    // The query renames the document column to CNPJ, so the field reads that alias and formats it
    // through ReportTexts::documento.
    const auto cnpj = [](const ReportContext &c) { return ReportTexts::documento(c.text(QStringLiteral("CNPJ"))); };
    TqrpModeloRelatorio::adicionaColunas(
        report.definition,
        {{QStringLiteral("CNPJ"), 36, cnpj},
         {QStringLiteral("Razão Social"), 94, ReportFields::text(QStringLiteral("RAZAO_SOCIAL_ESTB_SAUD"))},
         {QStringLiteral("Município - UF"), 60, ReportFields::text(QStringLiteral("Municipio"))}},
        false);
    TqrpModeloRelatorio::adicionaTotal(report.definition, QStringLiteral("Quant. de Estabelecimentos:"),
                                       ReportFields::rowCount(), 45);
    // The IS NULL test is needed because NOT (x IN ('I','D')) is unknown rather than true when x
    // is null, which would drop those rows. In the Municipio column, || gives null when either
    // operand is null, so an establishment without a known municipality prints no municipality.
    report.rows = ReportTexts::consulta(
        m_conexao.ADOConnection(),
        QStringLiteral("SELECT ES.CD_CNPJ_ESTB_SAUD AS CNPJ, ES.RAZAO_SOCIAL_ESTB_SAUD, "
                       "trim(MU.NM_MUNC || ' - ' || MU.CD_UF) AS Municipio "
                       "FROM TB_Estab_Saude ES LEFT JOIN TB_Municipios MU ON (MU.ID_MUNC = ES.ID_MUNC) "
                       "WHERE ES.CD_TIPO_ESTB_SAUD = 2000 AND (NOT (ES.CD_TIPO_CONTRATO_ESTB_SAUDE IN ('I','D')) "
                       "OR ES.CD_TIPO_CONTRATO_ESTB_SAUDE IS NULL) ORDER BY ES.CD_CNPJ_ESTB_SAUD"));
    return report;
}
