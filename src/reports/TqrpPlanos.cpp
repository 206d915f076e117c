/*
 * Builds the plan report in one of two layouts. In list mode (no section chosen) each plan prints
 * only its identification line. Otherwise that line moves to the column header, each plan opens a
 * new page, and the chosen sections are added as general-data lines in the detail band and as
 * sub-lists from PlanoSecoes. Rows are built in memory from the plans given to DefinePlanos, so
 * DefinePlanos and DefineSecoes must be called before prepara; with no plans given, the report has
 * no rows.
 */
#include "TqrpPlanos.h"

#include "PlanoDadosGerais.h"
#include "PlanoSecoes.h"
#include "ReportBlock.h"
#include "ReportTexts.h"
#include "TqrpModeloRelatorio.h"
#include "data/modules/TDMReqInfo.h"
#include "data/modules/TdmLookup.h"
#include "reports/engine/MemoryRowSource.h"
#include "reports/engine/ReportContext.h"
#include "reports/engine/ReportFields.h"

namespace {

// "Plano :" with the name and "Número Registro :" with the number, all in bold.
void adicionaIdentificacao(ReportBand &band, qreal largura)
{
    // The line is one unit taller than a block line. Items start at 0, 14, 126 and 156 mm, and the
    // registration field takes what is left of the width; for example, a 190 mm width leaves it 34
    // mm.
    constexpr qreal altura = ReportBlock::alturaLinha + 1;
    const ReportTextStyle negrito = TqrpModeloRelatorio::rotulo();
    band.addLine(altura)
        .add(ReportItem::text(QRectF(0, 0, 14, altura), QStringLiteral("Plano :"), negrito))
        .add(ReportItem::field(QRectF(14, 0, 110, altura), ReportFields::text(QStringLiteral("NM_PLANO")),
                               negrito))
        .add(ReportItem::text(QRectF(126, 0, 30, altura), QStringLiteral("Número Registro :"), negrito))
        .add(ReportItem::field(QRectF(156, 0, largura - 156, altura), ReportTexts::registroPlano(), negrito));
}

} // namespace

TqrpPlanos::TqrpPlanos(TDmConexao &conexao, const TDMReqInfo &reqInfo, const TdmLookup &lookup,
                       const TdmInfoPlano &infoPlano)
    : m_conexao(conexao), m_reqInfo(reqInfo), m_lookup(lookup), m_info(infoPlano)
{
}

// True only when all seven flags are false, so the default Secoes, with every flag on, gives
// section mode.
bool TqrpPlanos::ModoLista() const
{
    const Secoes &s = m_secoes;
    return !(s.dadosGerais || s.livreEscolha || s.instrumentoJuridico || s.notasTecnicas || s.areaAtuacao ||
             s.servicos || s.rede);
}

PreparedReport TqrpPlanos::prepara() const
{
    PreparedReport report;
    ReportDefinition &definicao = report.definition;
    // Named after its dialog, so that the page, the PDF and the HTML say what they hold.
    definicao = TqrpModeloRelatorio::criar(QStringLiteral("Relatório de Planos"), ReportDocument::Orientation::Portrait,
                                           m_reqInfo.Operadora());
    // Read after criar, so the width follows the chosen orientation and margins.
    const qreal largura = definicao.printableWidthMm();

    if (ModoLista()) {
        // In list mode the identification goes in the detail band, giving one line per plan.
        adicionaIdentificacao(definicao.detail, largura);
    } else {
        // The group key is the row number, which differs on every row, so each plan starts a new
        // group and, with the page flag set, a new page.
        adicionaIdentificacao(definicao.columnHeader, largura);
        // Each plan on a page of its own; the plan band has no height, but it still prints and
        // so opens the new page when no general data follows.
        definicao.groups.append(
            {[](const ReportContext &c) { return QString::number(c.rowNumber()); }, ReportBand(), true});
        definicao.detail.addLine(0);
    }
    if (m_secoes.dadosGerais)
        PlanoDadosGerais::adiciona(definicao.detail, largura, m_lookup.cdsClassificacaoProduto());

    // The order of the appends below sets the print order: area, free choice, services, legal
    // instrument, technical notes and then network. This differs from the field order in Secoes.
    const PlanoSecoes secoes(m_conexao, m_info, m_reqInfo.Operadora().CodigoOperadora(), largura);
    if (m_secoes.areaAtuacao)
        definicao.subLists.append(secoes.areaAtuacao());
    if (m_secoes.livreEscolha)
        definicao.subLists.append(secoes.livreEscolha());
    if (m_secoes.servicos)
        definicao.subLists.append(secoes.servicos());
    if (m_secoes.instrumentoJuridico)
        definicao.subLists.append(secoes.instrumentoJuridico());
    if (m_secoes.notasTecnicas)
        definicao.subLists.append(secoes.notasTecnicas());
    if (m_secoes.rede) {
        definicao.subLists.append(secoes.rede());
        // The network total goes in the detail footer and is set only when the network section is
        // on.
        definicao.detailFooter = secoes.totalRede();
    }

    // Keeps the order of m_planos and skips any plan for which cdsPlano returns an empty map. A
    // plan listed twice prints twice.
    QList<QVariantMap> planos;
    for (const TdmInfoPlano::Plano &plano : m_planos) {
        const QVariantMap linha = m_info.cdsPlano(plano);
        if (!linha.isEmpty())
            planos.append(linha);
    }
    report.rows = ReportTexts::linhas(planos);
    return report;
}
