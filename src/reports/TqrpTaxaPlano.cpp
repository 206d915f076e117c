/*
 * Builds a master-detail list. Each plan tied to at least one fee payment in RL_PLANOS_TAXA is a
 * main row, and the payments tied to it are listed under it. RedeCampos::blocoComTabela takes the
 * plan columns, the payment columns and a row factory. The factory's lambda is called with the
 * context of a plan row and builds the payment filter from that plan's keys. The plan query is run
 * last, and its rows become the report's main rows.
 */
#include "TqrpTaxaPlano.h"

#include "RedeCampos.h"
#include "ReportTexts.h"
#include "SubListQuery.h"
#include "data/TDmConexao.h"
#include "data/modules/ConsultasConciliacao.h"
#include "reports/engine/ReportContext.h"
#include "reports/engine/ReportFields.h"

TqrpTaxaPlano::TqrpTaxaPlano(TDmConexao &conexao, const TOperadora &operadora)
    : m_conexao(conexao), m_operadora(operadora)
{
}

PreparedReport TqrpTaxaPlano::prepara() const
{
    PreparedReport report;
    // Landscape, for six plan columns whose widths add up to 277.
    report.definition = TqrpModeloRelatorio::criar(QStringLiteral("Relação de Pagamentos por Plano"),
                                                   ReportDocument::Orientation::Landscape, m_operadora);
    // One database handle serves both the per-plan payment rows and the main plan query.
    const QSqlDatabase db = m_conexao.ADOConnection();
    RedeCampos::blocoComTabela(
        report.definition,
        {{QStringLiteral("Registro do Plano"), 28, ReportTexts::registroPlano()},
         {QStringLiteral("Nome Comercial do Plano"), 77, ReportFields::text(QStringLiteral("NM_PLANO"))},
         {QStringLiteral("Dt Registro"), 22, ReportFields::date(QStringLiteral("DT_REGISTRO"))},
         {QStringLiteral("Abrangência Geográfica"), 40, ReportFields::text(QStringLiteral("DE_ABRANGENCIA"))},
         {QStringLiteral("Contratação"), 50, ReportFields::text(QStringLiteral("DE_TIPO_CONTRATO"))},
         {QStringLiteral("Segmentação Assistencial"), 60, ReportFields::text(QStringLiteral("DE_SEGMENTACAO"))}},
        {{QStringLiteral("Nº de Pagamento"), 40, ReportFields::text(QStringLiteral("ID_PAGAMENTO"))},
         {QStringLiteral("Data Pagamento"), 25, ReportFields::date(QStringLiteral("DT_PAGAMENTO"))},
         {QStringLiteral("Valor Pagamento"), 30, ReportFields::number(QStringLiteral("VL_PAGAMENTO"), 2),
          Qt::AlignRight},
         {QStringLiteral("Proporção do Plano paga"), 40, ReportTexts::campoQuantidade(QStringLiteral("VL_PROPORCAO_UTILIZADA")),
          Qt::AlignRight},
         {QStringLiteral("Qtde Beneficiários"), 30, ReportTexts::campoQuantidade(QStringLiteral("QT_BENEFICIARIOS")), Qt::AlignRight}},
        SubListQuery::rows(db, ConsultasConciliacao::planoTaxa(QStringLiteral("TAX.ID_PAGAMENTO, RPT.SEQ_TAXA")),
                           [](const ReportContext &c) {
                               // mainValue reads the outermost level, which is the plan row even
                               // while payment rows are current, so these three keys name the plan
                               // being printed and not a payment.
                               return ConsultasConciliacao::planoTaxaDoPlano(
                                   c.mainValue(QStringLiteral("CD_OPER")).toString(),
                                   c.mainValue(QStringLiteral("SEQ_PLANO")).toInt(),
                                   c.mainValue(QStringLiteral("NR_REG_PLANO")).toString());
                           }));
    // Every plan some payment pays, with its descriptions where the codes have them.
    report.rows = ReportTexts::consulta(
        db, QStringLiteral("SELECT PLN.*, TAB.DE_ABRANGENCIA, TCN.DE_TIPO_CONTRATO, TSG.DE_SEGMENTACAO "
                           "FROM ((TB_PLANOS PLN "
                           "  LEFT JOIN TA_TIPO_ABRANGENCIA TAB ON TAB.CD_ABRANGENCIA = PLN.CD_ABRANGENCIA) "
                           "  LEFT JOIN TA_TIPO_CONTRATO TCN ON TCN.CD_TIPO_CONTRATO = PLN.CD_TIPO_CONTRATO) "
                           "  LEFT JOIN TA_TIPO_SEGMENTACAO TSG ON TSG.CD_SEGMENTACAO = PLN.CD_SEGMENTACAO "
                           "WHERE EXISTS (SELECT 1 FROM RL_PLANOS_TAXA RPT WHERE RPT.CD_OPER = PLN.CD_OPER "
                           "                AND RPT.SEQ_PLANO = PLN.SEQ_PLANO AND RPT.NR_REG_PLANO = PLN.NR_REG_PLANO) "
                           "ORDER BY PLN.NR_REG_PLANO, PLN.SEQ_PLANO"));
    return report;
}
