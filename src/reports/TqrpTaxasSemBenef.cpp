/*
 * Lists the fee payments in TB_TAXA. The flags set through DefineOrdem and
 * DefineSomenteSemBeneficiarios before prepara() choose the title, the filter and the sort. The
 * summary shows a rule, the row count and three totals. Those totals read the sums that the
 * context builds from def.summedFields as the main rows are read.
 */
#include "TqrpTaxasSemBenef.h"

#include "ReportTexts.h"
#include "TqrpModeloRelatorio.h"
#include "data/TDmConexao.h"
#include "platform/PtBr.h"
#include "reports/engine/ReportContext.h"
#include "reports/engine/ReportFields.h"

TqrpTaxasSemBenef::TqrpTaxasSemBenef(TDmConexao &conexao, const TOperadora &operadora)
    : m_conexao(conexao), m_operadora(operadora)
{
}

PreparedReport TqrpTaxasSemBenef::prepara() const
{
    PreparedReport report;
    QString titulo = QStringLiteral("Relação de taxas");
    // The title and the WHERE clause below test the same flag, so the title always matches the
    // filter.
    if (m_somenteSemBeneficiarios)
        titulo += QStringLiteral(" sem quantidade de beneficiários informada");
    report.definition = TqrpModeloRelatorio::criar(titulo, ReportDocument::Orientation::Portrait, m_operadora);
    ReportDefinition &def = report.definition;
    const QHash<QString, QString> tipos{{QStringLiteral("DEPOSITO"), QStringLiteral("Depósito")},
                                        {QStringLiteral("DKDV"), QStringLiteral("BOLETO/DKDV/GRU")},
                                        {QStringLiteral("GRU"), QStringLiteral("GRU")}};
    const auto quantidade = [](const char *campo) { return ReportTexts::campoQuantidade(QString::fromLatin1(campo)); };
    const Qt::Alignment direita = Qt::AlignRight;
    TqrpModeloRelatorio::adicionaColunas(
        def,
        {{QStringLiteral("Nº do Documento de Pagamento"), 38, ReportFields::text(QStringLiteral("ID_PAGAMENTO"))},
         {QStringLiteral("Data do Pagamento"), 24, ReportFields::date(QStringLiteral("DT_PAGAMENTO"))},
         {QStringLiteral("Valor do Pagamento"), 26, ReportFields::number(QStringLiteral("VL_PAGAMENTO"), 2), direita},
         {QStringLiteral("Tipo do Documento"), 30, ReportFields::mapped(QStringLiteral("CD_TIPO_DOC"), tipos)},
         {QStringLiteral("Quantidade de Beneficiários"), 26, quantidade("QT_BENEFICIARIOS"), direita},
         {QStringLiteral("Quantidade de Produtos"), 20, quantidade("QT_PRODUTOS"), direita},
         {QStringLiteral("Saldo (em Produtos)"), 26, quantidade("QT_SALDO"), direita}},
        true);
    // ReportContext::countMainRow sums only the fields listed here, adding each non-null value as
    // Money. The soma lambdas below read these sums, so every total shown must have its field in
    // this list.
    def.summedFields = {QStringLiteral("VL_PAGAMENTO"), QStringLiteral("QT_PRODUTOS"), QStringLiteral("QT_SALDO")};
    const ReportTextStyle total = TqrpModeloRelatorio::rotulo().withAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // casas picks the format. A value of 2 prints the sum as money with two decimals, as for
    // VL_PAGAMENTO. Any other value prints it as a quantity through its double value.
    const auto soma = [](const char *campo, int casas) {
        return [campo = QString::fromLatin1(campo), casas](const ReportContext &c) {
            return casas == 2 ? PtBr::formatMoney(c.sum(campo), 2) : ReportTexts::quantidade(c.sum(campo).toDouble());
        };
    };
    // A line of height 2 holds a rule across the printable width at y 1, separating the rows from
    // the totals.
    def.summary.addLine(2).add(ReportItem::line(QPointF(0, 1), QPointF(def.printableWidthMm(), 1)));
    // The x offsets are running sums of the column widths: 38+24 = 62 for Valor, 38+24+26+30+26 =
    // 144 for Produtos, and 144+20 = 164 for Saldo. Each total therefore sits under its column.
    def.summary.addLine(5.5)
        .add(ReportItem::text(QRectF(0, 0, 30, 5.5), QStringLiteral("Total de taxas:"), TqrpModeloRelatorio::rotulo()))
        .add(ReportItem::field(QRectF(30, 0, 30, 5.5), ReportFields::rowCount(), TqrpModeloRelatorio::rotulo()))
        .add(ReportItem::field(QRectF(62, 0, 26, 5.5), soma("VL_PAGAMENTO", 2), total))
        .add(ReportItem::field(QRectF(144, 0, 20, 5.5), soma("QT_PRODUTOS", 0), total))
        .add(ReportItem::field(QRectF(164, 0, 26, 5.5), soma("QT_SALDO", 0), total));

    QString sql = QStringLiteral("SELECT * FROM TB_TAXA T ");
    if (m_somenteSemBeneficiarios)
        sql += QStringLiteral("WHERE T.QT_BENEFICIARIOS IS NULL OR CAST(T.QT_BENEFICIARIOS AS INTEGER) = 0 ");
    // Any order other than DataPagamento sorts by document number.
    sql += m_ordem == Ordem::DataPagamento ? QStringLiteral("ORDER BY DT_PAGAMENTO") : QStringLiteral("ORDER BY ID_PAGAMENTO");
    report.rows = ReportTexts::consulta(m_conexao.ADOConnection(), sql);
    return report;
}
