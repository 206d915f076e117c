/*
 * Builds the landscape list of technical notes, each followed by the plans tied to it, the reverse
 * of the plans-by-note report. The main rows come from ConsultasConciliacao::notas. The plan
 * sub-list comes from planoNota, selected by the CD_OPER and CD_NOTA of the current note.
 */
#include "TqrpPlanosNota.h"

#include "RedeCampos.h"
#include "ReportTexts.h"
#include "SubListQuery.h"
#include "data/TDmConexao.h"
#include "data/modules/ConsultasConciliacao.h"
#include "reports/engine/ReportContext.h"
#include "reports/engine/ReportFields.h"

TqrpPlanosNota::TqrpPlanosNota(TDmConexao &conexao, const TOperadora &operadora)
    : m_conexao(conexao), m_operadora(operadora)
{
}

PreparedReport TqrpPlanosNota::prepara() const
{
    PreparedReport report;
    report.definition = TqrpModeloRelatorio::criar(QStringLiteral("Relação de Planos por Nota Técnica"),
                                                   ReportDocument::Orientation::Landscape, m_operadora);
    const QSqlDatabase db = m_conexao.ADOConnection();
    // The note columns add up to 277 mm and the plan columns to 185 mm. The registration shown for
    // the note (NR_REG_PLANO_NTA) is separate from the plan's own registration in the second list.
    RedeCampos::blocoComTabela(
        report.definition,
        {{QStringLiteral("Dt Protocolo"), 22, ReportFields::date(QStringLiteral("DT_PROTOCOLO"))},
         {QStringLiteral("Protocolo de incorporação"), 50, ReportFields::text(QStringLiteral("NR_PROTOCOLO"))},
         {QStringLiteral("Nº Registro na NTA"), 28, ReportTexts::registroPlano(QStringLiteral("NR_REG_PLANO_NTA"))},
         {QStringLiteral("Abrangência do Preço"), 32, ReportFields::text(QStringLiteral("ID_ABRG"))},
         {QStringLiteral("Nome do Plano informado na Nota"), 75, ReportFields::text(QStringLiteral("NM_PLANO_NTA"))},
         {QStringLiteral("Nome do arquivo"), 70, ReportFields::text(QStringLiteral("NM_ARQV"))}},
        {{QStringLiteral("Registro do Plano"), 28, ReportTexts::registroPlano()},
         {QStringLiteral("Nome Comercial do Plano"), 97, ReportFields::text(QStringLiteral("NM_PLANO"))},
         {QStringLiteral("Contratação"), 60, ReportFields::text(QStringLiteral("DE_TIPO_CONTRATO"))}},
        SubListQuery::rows(db, ConsultasConciliacao::planoNota(QStringLiteral("RPN.NR_REG_PLANO, RPN.SEQ_PLANO")),
                           [](const ReportContext &c) {
                               // CD_NOTA is read as an int and CD_OPER as text. The notes query
                               // must return both columns under these names.
                               return ConsultasConciliacao::planoNotaDaNota(
                                   c.mainValue(QStringLiteral("CD_OPER")).toString(),
                                   c.mainValue(QStringLiteral("CD_NOTA")).toInt());
                           }));
    // A stable order for notes sharing a protocol: the one they are listed in elsewhere.
    report.rows = ReportTexts::consulta(
        db, ConsultasConciliacao::notas(QStringLiteral("NTC.NR_PROTOCOLO, NTC.NR_ANO_INIC, NTC.NR_MES_INIC")));
    return report;
}
