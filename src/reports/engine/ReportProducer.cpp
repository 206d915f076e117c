/*
 * Turns a report definition and a row stream into pages, one page per call to produceNextPage.
 * Each page stacks the page header, the title band (page 1 only) and the column header from the
 * top margin down. It then pulls body chunks from the ReportBodyStream until the next chunk would
 * cross the space kept above the footer, and places the footer at the bottom. The context shared
 * with the body stream gets the printed-at time once and the page number before each page is laid
 * out. Each page goes to the consumer when one is set, else into the document; produce runs this
 * to the end.
 */
#include "reports/engine/ReportProducer.h"

#include "reports/engine/ReportBandLayout.h"
#include "reports/engine/ReportBodyStream.h"

ReportProducer::ReportProducer(const ReportDefinition &definition, ReportRowSource &rows,
                               const QDateTime &printedAt)
    : m_definition(definition), m_columnCaptions(definition.columnCaptions()),
      m_document(definition.title, definition.orientation)
{
    m_context.setPrintedAt(printedAt);
    m_body = std::make_unique<ReportBodyStream>(m_definition, rows, m_context);
}

ReportProducer::~ReportProducer() = default;

ReportDocument ReportProducer::produce(const ReportDefinition &definition, ReportRowSource &rows,
                                       const QDateTime &printedAt)
{
    ReportProducer producer(definition, rows, printedAt);
    while (producer.produceNextPage()) {
    }
    // No consumer was set, so every page is in m_document, which is moved out rather than copied.
    return std::move(producer.m_document);
}

bool ReportProducer::produceNextPage()
{
    if (m_finished)
        return false;

    const int pageNumber = ++m_pageCount;
    m_context.setPageNumber(pageNumber);
    // Read ahead, so the page bands already see the row that opens the page.
    std::optional<ReportBodyStream::Chunk> chunk = m_body->next();

    ReportPage page;
    // Pages of a list are alike: room for as many primitives as the last one spares the regrowing.
    page.reserve(m_lastPagePrimitives);
    qreal top = m_definition.marginsMm.top();
    top = placePageBand(page, m_definition.pageHeader, top);
    if (pageNumber == 1)
        top = placePageBand(page, m_definition.titleBand, top);
    const qreal headerTop = top;
    top = placePageBand(page, m_definition.columnHeader, top);
    // top only grows when the column header laid out something, so the captions go only with pages
    // that show that header.
    if (top > headerTop)
        page.setColumnCaptions(m_columnCaptions);

    const std::optional<LaidOutBand> footer = ReportBandLayout::layOut(
        m_definition.pageFooter, m_context.atMainLevel(), m_definition.printableWidthMm(), false);
    // The footer is laid out first only to learn its height: page height 297 mm, bottom margin 10
    // mm and an 8 mm footer give a bottom of 279 mm.
    const qreal bottom =
        m_document.pageSizeMm().height() - m_definition.marginsMm.bottom() - (footer ? footer->heightMm : 0);

    const qreal bodyTop = top;
    for (; chunk; chunk = m_body->next()) {
        const bool pageHasBody = top > bodyTop;
        // A chunk taller than a whole page goes on a page of its own rather than nowhere.
        if (pageHasBody && (chunk->startsNewPage || top + chunk->heightMm() > bottom)) {
            m_body->putBack(std::move(*chunk));
            break;
        }
        for (const LaidOutBand &band : chunk->bands)
            top = place(page, band, top);
    }
    // A put-back chunk leaves the optional holding a moved-from value, so only running out of
    // chunks marks the report finished.
    m_finished = !chunk;

    if (footer)
        place(page, *footer, bottom);
    m_lastPagePrimitives = page.primitives().size();
    if (m_pageConsumer)
        m_pageConsumer(page);
    else
        m_document.appendPage(page);
    if (m_pageProduced)
        m_pageProduced(pageNumber, m_finished);
    return !m_finished;
}

qreal ReportProducer::place(ReportPage &page, const LaidOutBand &band, qreal topMm) const
{
    const QPointF origin(m_definition.marginsMm.left(), topMm);
    for (ReportPrimitive primitive : band.primitives) {
        primitive.moveBy(origin);
        page.add(std::move(primitive));
    }
    if (band.isRow)
        page.addRow(band.fields);
    return topMm + band.heightMm;
}

qreal ReportProducer::placePageBand(ReportPage &page, const ReportBand &band, qreal topMm) const
{
    const auto laidOut =
        ReportBandLayout::layOut(band, m_context.atMainLevel(), m_definition.printableWidthMm(), false);
    return laidOut ? place(page, *laidOut, topMm) : topMm;
}
