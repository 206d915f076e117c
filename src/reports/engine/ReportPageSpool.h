#pragma once

#include <QDataStream>
#include <QList>
#include <QTemporaryFile>

#include "reports/engine/ReportDocument.h"
#include "reports/engine/ReportTextStyle.h"
#include "reports/engine/ValueTable.h"

class ReportPageSink;

// A report's pages kept in a temporary file instead of in memory, each read back when asked for,
// so a report of any length takes the same memory. The pages read last stay in memory, so paging
// to and fro near one page reads nothing again.
class ReportPageSpool {
public:
    // Throws QelmError when no temporary file can be made.
    ReportPageSpool(const QString &title, ReportDocument::Orientation orientation);
    explicit ReportPageSpool(const ReportDocument &document);

    const QString &title() const { return m_title; }
    ReportDocument::Orientation orientation() const { return m_orientation; }
    QSizeF pageSizeMm() const { return ReportDocument::pageSizeMm(m_orientation); }
    qsizetype pageCount() const { return m_offsets.size(); }

    // Throws QelmError when the temporary file cannot be written or read.
    void append(const ReportPage &page);
    const ReportPage &page(qsizetype index);
    // Every page, in order, to the sink, then finish().
    void writeTo(ReportPageSink &sink);
    // The whole report, read back.
    ReportDocument document();

private:
    struct CachedPage {
        qsizetype index;
        ReportPage page;
    };

    QString m_title;
    ReportDocument::Orientation m_orientation;
    QTemporaryFile m_file;
    QDataStream m_stream;
    QList<qint64> m_offsets;
    ValueTable<ReportTextStyle> m_styles;
    ValueTable<QByteArray> m_images;
    QList<CachedPage> m_cache; // the last read first
};
