/*
 * Builds the portrait list of fee payments that have at least one plan tied to them in
 * RL_PLANOS_TAXA, each followed by the plans it pays. The first column list shows payment fields
 * from TB_TAXA rows. The second shows plan fields from the planoTaxa sub-list, which is selected
 * by the CD_OPER and SEQ_TAXA of the current payment.
 */
#include "TqrpPlanoTaxa.h"

#include "RedeCampos.h"
#include "ReportTexts.h"
#include "SubListQuery.h"
#include "data/TDmConexao.h"
#include "data/modules/ConsultasConciliacao.h"
#include "reports/engine/ReportContext.h"
#include "reports/engine/ReportFields.h"

TqrpPlanoTaxa::TqrpPlanoTaxa(TDmConexao &conexao, const TOperadora &operadora)
    : m_conexao(conexao), m_operadora(operadora)
{
}

PreparedReport TqrpPlanoTaxa::prepara() const
{
    PreparedReport report;
    report.definition = TqrpModeloRelatorio::criar(QStringLiteral("Relação de Planos por Pagamento"),
                                                   ReportDocument::Orientation::Portrait, m_operadora);
    const QSqlDatabase db = m_conexao.ADOConnection();
    // The payment columns add up to 190 mm (38+26+30+30+32+34) and the plan columns to 175 mm.
    // Amounts and quantities are right-aligned, and the payment value uses 2 decimals.
    RedeCampos::blocoComTabela(
        report.definition,
        {{QStringLiteral("Nº Pagamento"), 38, ReportFields::text(QStringLiteral("ID_PAGAMENTO"))},
         {QStringLiteral("Data Pagamento"), 26, ReportFields::date(QStringLiteral("DT_PAGAMENTO"))},
         {QStringLiteral("Valor Pagamento"), 30, ReportFields::number(QStringLiteral("VL_PAGAMENTO"), 2),
          Qt::AlignRight},
         {QStringLiteral("Qtde Produtos"), 30, ReportTexts::campoQuantidade(QStringLiteral("QT_PRODUTOS")), Qt::AlignRight},
         {QStringLiteral("Saldo (produtos)"), 32, ReportTexts::campoQuantidade(QStringLiteral("QT_SALDO")), Qt::AlignRight},
         {QStringLiteral("Qtde Beneficiários"), 34, ReportTexts::campoQuantidade(QStringLiteral("QT_BENEFICIARIOS")), Qt::AlignRight}},
        {{QStringLiteral("Registro do Plano"), 28, ReportTexts::registroPlano()},
         {QStringLiteral("Nome Comercial do Plano"), 112, ReportFields::text(QStringLiteral("NM_PLANO"))},
         {QStringLiteral("Proporção Utilizada"), 35, ReportTexts::campoQuantidade(QStringLiteral("VL_PROPORCAO_UTILIZADA")),
          Qt::AlignRight}},
        SubListQuery::rows(db, ConsultasConciliacao::planoTaxa(QStringLiteral("RPT.NR_REG_PLANO, RPT.SEQ_PLANO")),
                           [](const ReportContext &c) {
                               // SEQ_TAXA is read as an int and CD_OPER as text. Both come from
                               // the SELECT * on TB_TAXA below, so that table must keep these
                               // column names.
                               return ConsultasConciliacao::planoTaxaDaTaxa(
                                   c.mainValue(QStringLiteral("CD_OPER")).toString(),
                                   c.mainValue(QStringLiteral("SEQ_TAXA")).toInt());
                           }));
    // The EXISTS test keeps out payments with no plan tied to them. Ordering by SEQ_TAXA after
    // ID_PAGAMENTO gives a fixed order when payment numbers repeat.
    report.rows = ReportTexts::consulta(
        db, QStringLiteral("SELECT * FROM TB_TAXA WHERE EXISTS(SELECT 1 FROM RL_PLANOS_TAXA "
                           "WHERE RL_PLANOS_TAXA.SEQ_TAXA = TB_TAXA.SEQ_TAXA) ORDER BY ID_PAGAMENTO, SEQ_TAXA"));
    return report;
}
