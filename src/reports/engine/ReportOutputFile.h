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

private:
    explicit ReportOutputFile(const QString &path);
    void commit();
    [[noreturn]] void fail() const;

    QSaveFile m_file;
    QString m_path;
};
