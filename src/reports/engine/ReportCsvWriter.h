#pragma once

#include "reports/engine/ReportPageSink.h"

class QIODevice;
class QString;
class ReportDocument;

// Writes the report's detail rows as a spreadsheet of the Brazilian convention: UTF-8 with a
// byte-order mark (so spreadsheets read the accents), ";" between fields (the "," is the decimal
// comma), CR LF, a title row with the column titles of the first page when it has them, then one
// line per row with its fields in column order, each as the preview prints it ("1.234,56",
// "05/03/2024"). A field holding a ";", a quote or a line break is quoted, its quotes doubled. A
// code of digits that a spreadsheet would read as a number, losing its leading zeros (a CNES, a
// document, a registration), and a text that it would run as a formula are written as the text
// formula ="0012345", which spreadsheets show as that text.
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
    bool m_firstPage = true;
};
