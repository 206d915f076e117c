#pragma once

#include <QList>
#include <QSizeF>
#include <QString>

#include "reports/engine/ReportPage.h"

// A prepared report: A4 pages of primitives, laid out once and then painted or written by the
// renderers. This is also what a saved report file (.QRP) holds.
class ReportDocument {
public:
    enum class Orientation : quint8 { Portrait, Landscape };

    ReportDocument() = default;
    ReportDocument(const QString &title, Orientation orientation);

    // A4: 210 x 297 mm, turned for landscape.
    static QSizeF pageSizeMm(Orientation orientation);
    QSizeF pageSizeMm() const { return pageSizeMm(m_orientation); }

    const QString &title() const { return m_title; }
    Orientation orientation() const { return m_orientation; }
    const QList<ReportPage> &pages() const { return m_pages; }
    qsizetype pageCount() const { return m_pages.size(); }

    void appendPage(const ReportPage &page) { m_pages.append(page); }

    bool operator==(const ReportDocument &) const = default;

private:
    QString m_title;
    Orientation m_orientation = Orientation::Portrait;
    QList<ReportPage> m_pages;
};
