#pragma once

#include "platform/Progress.h"

class QIODevice;
class QString;
class ReportDocument;

// Writes a report as PDF: A4 pages in the report's orientation, with real (selectable) text.
class ReportPdfWriter {
public:
    // Throws QelmError when the file cannot be written.
    static void write(const ReportDocument &document, const QString &path,
                      const ProgressCallback &progress = {});
    static void write(const ReportDocument &document, QIODevice &device,
                      const ProgressCallback &progress = {});
};
