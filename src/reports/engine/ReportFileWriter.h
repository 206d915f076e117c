#pragma once

#include <QByteArray>
#include <QDataStream>
#include <QTemporaryFile>

#include "reports/engine/ReportDocument.h"
#include "reports/engine/ReportPageSink.h"
#include "reports/engine/ReportTextStyle.h"
#include "reports/engine/ValueTable.h"

class QIODevice;

// Writes the saved-report file (.QRP, see ReportFile) a page at a time. The file names its styles
// and images before its pages, so the pages wait in a temporary file until finish().
class ReportFileWriter : public ReportPageSink {
public:
    // Throws QelmError when no temporary file can be made.
    ReportFileWriter(QIODevice &device, const QString &title, ReportDocument::Orientation orientation);
    void addPage(const ReportPage &page) override;
    void finish() override;

private:
    QIODevice &m_device;
    QString m_title;
    ReportDocument::Orientation m_orientation;
    QTemporaryFile m_pages;
    QDataStream m_pageStream;
    quint32 m_pageCount = 0;
    ValueTable<ReportTextStyle> m_styles;
    ValueTable<QByteArray> m_images;
};
