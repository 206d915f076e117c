#pragma once

#include "reports/engine/ReportPageSink.h"

class QIODevice;
class QString;
class ReportDocument;

// Writes the report's detail rows as comma-separated values: UTF-8 with a byte-order mark (so
// spreadsheets read the accents), CR LF, one line per row with its fields in column order; a field
// holding a comma, a quote or a line break is quoted, its quotes doubled.
class ReportCsvWriter : public ReportPageSink {
public:
    explicit ReportCsvWriter(QIODevice &device);
    void addPage(const ReportPage &page) override;
    void finish() override {}

    // Throws QelmError when the file cannot be written.
    static void write(const ReportDocument &document, const QString &path);
    static void write(const ReportDocument &document, QIODevice &device);

private:
    QIODevice &m_device;
};
