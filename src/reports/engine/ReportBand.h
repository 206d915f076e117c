#pragma once

#include <deque>

#include "reports/engine/ReportLine.h"

// A band: lines of items printed together, never split across pages. A band without lines is
// absent and never printed.
class ReportBand {
public:
    ReportBand() = default;
    // A band of one line of this height.
    explicit ReportBand(qreal heightMm);

    // Appends a line below the others; the reference stays valid while the band lives.
    ReportLine &addLine(qreal heightMm);
    // Adds to the last line (a band made with a height has one).
    ReportBand &add(const ReportItem &item);
    // The whole band is left out, taking no space, when the condition holds.
    ReportBand &hideWhen(const ReportCondition &condition);
    // Detail rows: the background flips between white and light grey RGB(233, 233, 233) on each
    // printed row, the first row grey.
    ReportBand &shadeAlternateRows();

    bool isEmpty() const { return m_lines.empty(); }
    const std::deque<ReportLine> &lines() const { return m_lines; }
    bool shadesAlternateRows() const { return m_shaded; }
    bool isHidden(const ReportContext &context) const;

private:
    std::deque<ReportLine> m_lines;
    ReportCondition m_hideWhen;
    bool m_shaded = false;
};
