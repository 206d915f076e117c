#pragma once

class QIODevice;
class QString;
class ReportDocument;

// Writes a report as one HTML page (UTF-8): its pages one below the other, each drawn at its size
// in millimetres with its text as text.
class ReportHtmlWriter {
public:
    // Throws QelmError when the file cannot be written.
    static void write(const ReportDocument &document, const QString &path);
    static void write(const ReportDocument &document, QIODevice &device);
};
