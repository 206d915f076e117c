#pragma once

#include <memory>
#include <optional>

#include <QList>

#include "reports/engine/LaidOutBand.h"

class ReportBand;
class ReportContext;
class ReportRowSource;
struct ReportDefinition;

// The report's body as a stream of laid-out bands: group headers, detail rows, sub-lists, the
// detail footers and the summary, read from the rows only as far as the producer asks.
class ReportBodyStream {
public:
    // Bands that go on one page together, such as a sub-list heading and its first row.
    struct Chunk {
        QList<LaidOutBand> bands;
        bool startsNewPage = false;
        qreal heightMm() const;
    };

    ReportBodyStream(const ReportDefinition &definition, ReportRowSource &rows, ReportContext &context);
    ~ReportBodyStream();

    // Nothing once the summary has been given.
    std::optional<Chunk> next();
    // Gives a chunk back, to be the next one again (it did not fit on the page).
    void putBack(Chunk chunk) { m_putBack = std::move(chunk); }

private:
    enum class Phase { Rows, SubLists, Summary, Done };

    std::optional<Chunk> nextRow();
    std::optional<Chunk> nextSubListRow();
    void addBand(Chunk &chunk, const ReportBand &band, bool *shading = nullptr) const;

    const ReportDefinition &m_definition;
    ReportRowSource &m_rows;
    ReportContext &m_context;
    Phase m_phase = Phase::Rows;
    std::optional<Chunk> m_putBack;
    QList<QString> m_groupKeys;
    bool m_detailGrey = false;
    qsizetype m_subList = 0;
    std::unique_ptr<ReportRowSource> m_subRows;
    bool m_subGrey = false;
};
