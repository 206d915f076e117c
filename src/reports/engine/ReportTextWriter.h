#pragma once

class QIODevice;
class QString;
class ReportDocument;

// Writes a report as plain text (UTF-8, CR LF): each page's texts line by line in reading order,
// placed at columns of 2 mm so columns stay aligned; pages are separated by a form feed line.
class ReportTextWriter {
public:
    // Throws QelmError when the file cannot be written.
    static void write(const ReportDocument &document, const QString &path);
    static void write(const ReportDocument &document, QIODevice &device);
};
