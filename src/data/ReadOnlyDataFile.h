#pragma once

#include <memory>

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>

class SqlConnection;

// A data file received from outside, opened read only: a SQLite file as it is, an Access (Jet) file
// through a converted temporary copy, so the file itself is never written and can be copied later.
class ReadOnlyDataFile {
public:
    // Throws QelmError when the file is missing or is no data file at all.
    explicit ReadOnlyDataFile(const QString &path);
    ~ReadOnlyDataFile();
    ReadOnlyDataFile(const ReadOnlyDataFile &) = delete;
    ReadOnlyDataFile &operator=(const ReadOnlyDataFile &) = delete;

    QSqlDatabase database() const;
    bool hasTable(const QString &name) const;

private:
    std::unique_ptr<QTemporaryDir> m_convertedCopy;
    std::unique_ptr<SqlConnection> m_connection;
};
