/*
 * Builds the landscape report of plans that have technical notes tied to them, with each plan
 * followed by its notes. prepara starts from the page template, then passes two column lists and a
 * sub-query to RedeCampos::blocoComTabela: the first list holds plan fields and the second holds
 * the note fields that the sub-query returns. The main rows are loaded last from
 * ConsultasConciliacao::planosRel. The sub-query reads CD_OPER, SEQ_PLANO and NR_REG_PLANO from
 * each main row, so the main query must return those columns under those names.
 */
#include "TqrpNotasPlano.h"

#include "RedeCampos.h"
#include "ReportTexts.h"
#include "SubListQuery.h"
#include "data/TDmConexao.h"
#include "data/modules/ConsultasConciliacao.h"
#include "reports/engine/ReportContext.h"
#include "reports/engine/ReportFields.h"

TqrpNotasPlano::TqrpNotasPlano(TDmConexao &conexao, const TOperadora &operadora)
    : m_conexao(conexao), m_operadora(operadora)
{
}

PreparedReport TqrpNotasPlano::prepara() const
{
    PreparedReport report;
    report.definition = TqrpModeloRelatorio::criar(QStringLiteral("Relação de Notas Técnicas por Plano"),
                                                   ReportDocument::Orientation::Landscape, m_operadora);
    // One connection serves both the per-plan sub-query and the main query, so both read the same
    // database.
    const QSqlDatabase db = m_conexao.ADOConnection();
    // The plan columns add up to 277 mm (28+77+22+50+60+40) and the note columns to 220 mm; both
    // fit the landscape page that criar set up above.
    RedeCampos::blocoComTabela(
        report.definition,
        {{QStringLiteral("Registro do Plano"), 28, ReportTexts::registroPlano()},
         {QStringLiteral("Nome comercial do Plano"), 77, ReportFields::text(QStringLiteral("NM_PLANO"))},
         {QStringLiteral("Dt Registro"), 22, ReportFields::date(QStringLiteral("DT_REGISTRO"))},
         {QStringLiteral("Contratação"), 50, ReportFields::text(QStringLiteral("DE_TIPO_CONTRATO"))},
         {QStringLiteral("Segmentação Assistencial"), 60, ReportFields::text(QStringLiteral("DE_SEGMENTACAO"))},
         {QStringLiteral("Abrangência Geográfica"), 40, ReportFields::text(QStringLiteral("DE_ABRANGENCIA"))}},
        {{QStringLiteral("Protocolo de incorporação"), 55, ReportFields::text(QStringLiteral("NR_PROTOCOLO"))},
         {QStringLiteral("Nº Registro na NTA"), 30, ReportTexts::registroPlano(QStringLiteral("NR_REG_PLANO_NTA"))},
         {QStringLiteral("Abrangência do Preço"), 35, ReportFields::text(QStringLiteral("ID_ABRG"))},
         {QStringLiteral("Nome do arquivo"), 100, ReportFields::text(QStringLiteral("NM_ARQV"))}},
        SubListQuery::rows(db, ConsultasConciliacao::planoNota(QStringLiteral("NT.NR_PROTOCOLO")),
                           [](const ReportContext &c) {
                               // Runs once per main row: CD_OPER and NR_REG_PLANO are read as text
                               // and SEQ_PLANO as an int, and these select that plan's notes. A
                               // main row without these columns would yield empty or zero keys.
                               return ConsultasConciliacao::planoNotaDoPlano(
                                   c.mainValue(QStringLiteral("CD_OPER")).toString(),
                                   c.mainValue(QStringLiteral("SEQ_PLANO")).toInt(),
                                   c.mainValue(QStringLiteral("NR_REG_PLANO")).toString());
                           }));
    // The rows are set after the layout is built; the sub-list lambda reads them only when each
    // row is printed.
    report.rows = ReportTexts::consulta(db, ConsultasConciliacao::planosRel());
    return report;
}
