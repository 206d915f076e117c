#pragma once

#include <QList>

#include "reports/engine/ReportItem.h"

// A horizontal strip of a band. Lines stack from the band's top; a hidden line takes no space, and
// a stretching item makes its line taller, so the lines below move down.
class ReportLine {
public:
    explicit ReportLine(qreal heightMm) : m_heightMm(heightMm) {}

    ReportLine &add(const ReportItem &item);
    // The line is left out, taking no space, when the condition holds...
    ReportLine &hideWhen(const ReportCondition &condition);
    // ...or when every data field on it prints empty or blank text.
    ReportLine &hideWhenEmpty();

    qreal heightMm() const { return m_heightMm; }
    const QList<ReportItem> &items() const { return m_items; }
    bool hidesWhenEmpty() const { return m_hideWhenEmpty; }
    bool isHidden(const ReportContext &context) const;

private:
    qreal m_heightMm;
    QList<ReportItem> m_items;
    ReportCondition m_hideWhen;
    bool m_hideWhenEmpty = false;
};
