/*
 * Turns the rows into chunks through a phase machine. Rows lays out the group headers and the
 * detail for one main row. SubLists then gives each sub-list row of that main row as a chunk, ends
 * with the detail footer and returns to Rows. When the main rows run out, the summary is given
 * once. The context holds a stack of row levels: a sub-list's source is entered once it has a
 * first row and left when it runs out. A chunk that was put back is returned before anything new
 * is read.
 */
#include "reports/engine/ReportBodyStream.h"

#include "reports/engine/ReportBandLayout.h"
#include "reports/engine/ReportContext.h"
#include "reports/engine/ReportDefinition.h"

qreal ReportBodyStream::Chunk::heightMm() const
{
    qreal height = 0;
    for (const LaidOutBand &band : bands)
        height += band.heightMm;
    return height;
}

ReportBodyStream::ReportBodyStream(const ReportDefinition &definition, ReportRowSource &rows,
                                   ReportContext &context)
    : m_definition(definition), m_rows(rows), m_context(context)
{
    m_context.enterRows(&m_rows);
}

ReportBodyStream::~ReportBodyStream() = default;

std::optional<ReportBodyStream::Chunk> ReportBodyStream::next()
{
    if (m_putBack)
        return std::exchange(m_putBack, std::nullopt);
    while (m_phase != Phase::Done) {
        std::optional<Chunk> chunk;
        switch (m_phase) {
        case Phase::Rows:
            chunk = nextRow();
            break;
        case Phase::SubLists:
            chunk = nextSubListRow();
            break;
        case Phase::Summary:
            chunk = Chunk{}; // not emplace(): clang judges Chunk not default-constructible inside its class
            addBand(*chunk, m_definition.summary);
            m_phase = Phase::Done;
            break;
        case Phase::Done:
            break;
        }
        // A row whose bands are all hidden gives an empty chunk: go on to the next.
        if (chunk && !chunk->bands.isEmpty())
            return chunk;
    }
    return std::nullopt;
}

std::optional<ReportBodyStream::Chunk> ReportBodyStream::nextRow()
{
    if (!m_rows.next()) {
        m_phase = Phase::Summary;
        return std::nullopt;
    }
    m_context.nextRow();
    m_context.countMainRow(m_definition.summedFields);

    Chunk chunk;
    const bool firstRow = m_groupKeys.isEmpty();
    // changed starts past the last group and becomes the first level whose key differs; on the
    // first row it is level 0. With groups A and B and keys (1,x) then (1,y), changed is 1, so
    // only B's header prints again. A change at an outer level reprints every inner header.
    qsizetype changed = m_definition.groups.size();
    QList<QString> keys;
    for (qsizetype i = 0; i < m_definition.groups.size(); ++i) {
        keys.append(m_definition.groups.at(i).key(m_context));
        if (changed == m_definition.groups.size() && (firstRow || keys.last() != m_groupKeys.at(i)))
            changed = i;
    }
    m_groupKeys = keys;
    for (qsizetype i = changed; i < m_definition.groups.size(); ++i) {
        const ReportGroup &group = m_definition.groups.at(i);
        // A group that starts a new page does so only after the first row, so the first page is
        // not left with only the page frame.
        chunk.startsNewPage = chunk.startsNewPage || (group.startsNewPage && !firstRow);
        addBand(chunk, group.header);
    }
    addBand(chunk, m_definition.detail, &m_detailGrey);

    m_phase = Phase::SubLists;
    m_subList = 0;
    return chunk;
}

std::optional<ReportBodyStream::Chunk> ReportBodyStream::nextSubListRow()
{
    if (m_subRows) {
        if (!m_subRows->next()) {
            m_context.leaveRows();
            m_subRows.reset();
            ++m_subList;
            return std::nullopt;
        }
        m_context.nextRow();
        Chunk chunk;
        addBand(chunk, m_definition.subLists.at(m_subList).detail, &m_subGrey);
        return chunk;
    }

    Chunk chunk;
    if (m_subList == m_definition.subLists.size()) {
        addBand(chunk, m_definition.detailFooter);
        m_phase = Phase::Rows;
        return chunk;
    }

    const ReportSubList &subList = m_definition.subLists.at(m_subList);
    std::unique_ptr<ReportRowSource> rows = subList.rows ? subList.rows(m_context) : nullptr;
    // A sub-list with no source or no rows is skipped. Its heading is printed alone only when a
    // source exists and headingWhenEmpty is set.
    if (!rows || !rows->next()) {
        if (rows && subList.headingWhenEmpty)
            addBand(chunk, subList.heading);
        ++m_subList;
        return chunk;
    }

    // The heading stays on one page with the first row.
    m_subRows = std::move(rows);
    // Each sub-list restarts its shading, so its first row is grey.
    m_subGrey = false;
    m_context.enterRows(m_subRows.get());
    m_context.nextRow();
    addBand(chunk, subList.heading);
    addBand(chunk, subList.detail, &m_subGrey);
    return chunk;
}

void ReportBodyStream::addBand(Chunk &chunk, const ReportBand &band, bool *shading) const
{
    // The flag changes only when a band is actually laid out, so a hidden row does not break the
    // alternation. A band that does not shade resets the flag to false. Because the flag starts
    // false, the first row printed is grey.
    const bool grey = shading && band.shadesAlternateRows() && !*shading;
    std::optional<LaidOutBand> laidOut =
        ReportBandLayout::layOut(band, m_context, m_definition.printableWidthMm(), grey);
    if (!laidOut)
        return;
    if (shading) {
        *shading = grey;
        laidOut->isRow = true;
    }
    chunk.bands.append(*laidOut);
}
