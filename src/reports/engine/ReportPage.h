#pragma once

#include <QList>
#include <QStringList>

#include "reports/engine/ReportPrimitive.h"

// One laid-out page: what to draw, in painting order, and the fields of the detail rows printed on
// it, each row's fields in column order, with the column titles over them when the page has a
// column header (what the CSV export writes).
class ReportPage {
public:
    void add(const ReportPrimitive &primitive) { m_primitives.append(primitive); }
    void add(ReportPrimitive &&primitive) { m_primitives.append(std::move(primitive)); }
    void addRow(const QStringList &fields) { m_rows.append(fields); }
    void setColumnCaptions(const QStringList &captions) { m_columnCaptions = captions; }
    void reserve(qsizetype primitives) { m_primitives.reserve(primitives); }

    const QList<ReportPrimitive> &primitives() const { return m_primitives; }
    const QList<QStringList> &rows() const { return m_rows; }
    const QStringList &columnCaptions() const { return m_columnCaptions; }

    bool operator==(const ReportPage &) const = default;

private:
    QList<ReportPrimitive> m_primitives;
    QList<QStringList> m_rows;
    QStringList m_columnCaptions;
};
