/*
 * Prints the health establishment register as one shaded landscape table, with a count in the
 * summary. Two settings made before prepara change the output. The unclassified-only flag chooses
 * both the title and a WHERE clause, and the order chooses the ORDER BY. Local maps turn the type
 * and contracting codes into words, and shared field helpers format the document and the dates.
 */
#include "TqrpEstabSaude.h"

#include "RedeCampos.h"
#include "ReportTexts.h"
#include "TqrpModeloRelatorio.h"
#include "data/TDmConexao.h"
#include "reports/engine/ReportFields.h"

TqrpEstabSaude::TqrpEstabSaude(TDmConexao &conexao, const TOperadora &operadora)
    : m_conexao(conexao), m_operadora(operadora)
{
}

PreparedReport TqrpEstabSaude::prepara() const
{
    PreparedReport report;
    const QString titulo = m_somenteNaoClassificados
                               ? QStringLiteral("Relação de Estabelecimentos de Saúde não classificados")
                               : QStringLiteral("Relação de Estabelecimentos de Saúde");
    report.definition = TqrpModeloRelatorio::criar(titulo, ReportDocument::Orientation::Landscape, m_operadora);
    const QHash<QString, QString> tipos{{QStringLiteral("1000"), QStringLiteral("Próprio")},
                                        {QStringLiteral("2000"), QStringLiteral("Contratualizado")}};
    const QHash<QString, QString> contratacao{{QStringLiteral("D"), QStringLiteral("Direta")},
                                              {QStringLiteral("I"), QStringLiteral("Indireta")}};
    // The widths total 30+14+62+22+7+40+21+17+17+47 = 277 mm. The final true turns on
    // alternate-row shading.
    TqrpModeloRelatorio::adicionaColunas(
        report.definition,
        {{QStringLiteral("CPF/CNPJ"), 30, RedeCampos::documento()},
         {QStringLiteral("CNES"), 14, ReportFields::text(QStringLiteral("CD_CNES"))},
         {QStringLiteral("Nome/Razão Social"), 62, ReportFields::text(QStringLiteral("RAZAO_SOCIAL_ESTB_SAUD"))},
         {QStringLiteral("Tipo de Estab."), 22, ReportFields::mapped(QStringLiteral("CD_TIPO_ESTB_SAUD"), tipos)},
         {QStringLiteral("UF"), 7, ReportFields::text(QStringLiteral("CD_UF"))},
         {QStringLiteral("Município"), 40, ReportFields::text(QStringLiteral("NM_MUNC"))},
         {QStringLiteral("Contratação"), 21, ReportFields::mapped(QStringLiteral("CD_TIPO_CONTRATO_ESTB_SAUDE"), contratacao)},
         {QStringLiteral("Data Contrat."), 17, ReportFields::date(QStringLiteral("DT_CONTRATO_OPER"))},
         {QStringLiteral("Início Vínculo"), 17, ReportFields::date(QStringLiteral("DT_VINCULO_OPER"))},
         {QStringLiteral("Classificação do Estabelecimento"), 47, ReportFields::text(QStringLiteral("DE_CLASSIF_ESTAB_SAUDE"))}},
        true);
    // The label takes 70 mm, and the count prints in bold in a 60 mm field after it.
    TqrpModeloRelatorio::adicionaTotal(report.definition,
                                       QStringLiteral("Total de estabelecimentos de saúde cadastrados: "),
                                       ReportFields::rowCount(), 70);

    QString sql = QStringLiteral(
        "SELECT ES.CD_CNPJ_ESTB_SAUD, ES.RAZAO_SOCIAL_ESTB_SAUD, ES.CD_TIPO_ESTB_SAUD, ES.ID_MUNC, "
        "ES.CD_TIPO_CONTRATO_ESTB_SAUDE, ES.LG_HOSPITAL_INCLUIDO, ES.CD_CNES, ES.DT_VINCULO_OPER, ES.DT_CONTRATO_OPER, "
        "ES.CD_CLASSIF_ESTAB_SAUDE, CES.DE_CLASSIF_ESTAB_SAUDE, M.CD_UF, M.NM_MUNC "
        "FROM TB_ESTAB_SAUDE AS ES "
        "LEFT JOIN TA_CLASSIF_ESTAB_SAUDE AS CES ON CES.CD_CLASSIF_ESTAB_SAUDE = ES.CD_CLASSIF_ESTAB_SAUDE "
        "LEFT JOIN TB_MUNICIPIOS M ON ES.ID_MUNC = M.ID_MUNC ");
    // A classification counts as missing when it is null, empty or only blanks: coalesce turns
    // null into '', and trim removes the blanks before the comparison.
    if (m_somenteNaoClassificados)
        sql += QStringLiteral("WHERE trim(coalesce(CAST(ES.CD_CLASSIF_ESTAB_SAUDE AS TEXT), '')) = '' ");
    // CnpjCnes sorts by document and then CNES. The default, RazaoSocial, sorts by name with the
    // PTBR collation, which the database must provide for the query to run.
    sql += m_ordem == Ordem::CnpjCnes ? QStringLiteral("ORDER BY CD_CNPJ_ESTB_SAUD,CD_CNES")
                                      : QStringLiteral("ORDER BY RAZAO_SOCIAL_ESTB_SAUD COLLATE PTBR");
    report.rows = ReportTexts::consulta(m_conexao.ADOConnection(), sql);
    return report;
}
