#pragma once

#include "reports/engine/ReportPageSink.h"

class QIODevice;
class QString;
class ReportDocument;

// Writes a report as plain text (UTF-8, CR LF): each page's texts line by line in reading order,
// placed at columns of 2 mm so columns stay aligned; pages are separated by a form feed line.
class ReportTextWriter : public ReportPageSink {
public:
    explicit ReportTextWriter(QIODevice &device) : m_device(device) {}
    void addPage(const ReportPage &page) override;
    void finish() override {}

    // Throws QelmError when the file cannot be written.
    static void write(const ReportDocument &document, const QString &path);
    static void write(const ReportDocument &document, QIODevice &device);

private:
    QIODevice &m_device;
    bool m_firstPage = true;
};
