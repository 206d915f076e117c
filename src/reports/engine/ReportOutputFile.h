#pragma once

#include <functional>

#include <QSaveFile>
#include <QString>

// A file being written by an export: the old file stays until commit() succeeds, and every
// failure is a QelmError with a Portuguese text naming the file.
class ReportOutputFile {
public:
    // Writes the file at path through writer, all or nothing.
    static void write(const QString &path, const std::function<void(QIODevice &)> &writer);

    // Opens the file for a writer that takes longer than one call, such as a page sink.
    explicit ReportOutputFile(const QString &path);
    QIODevice &device() { return m_file; }
    void commit();

private:
    [[noreturn]] void fail() const;

    QSaveFile m_file;
    QString m_path;
};
