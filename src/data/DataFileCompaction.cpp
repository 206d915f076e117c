#include "DataFileCompaction.h"

#include <future>
#include <memory>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "data/AccessConverter.h"
#include "platform/FileOps.h"
#include "platform/QelmError.h"
#include "platform/SqlConnection.h"

namespace {

// A temporary file that goes away unless it was put in place.
class TemporaryCopy {
public:
    explicit TemporaryCopy(std::unique_ptr<QFile> file) : m_file(std::move(file)), m_path(m_file->fileName())
    {
    }
    explicit TemporaryCopy(const QString &path) : m_path(path) {}
    ~TemporaryCopy()
    {
        m_file.reset();
        if (!m_placed)
            QFile::remove(m_path);
    }
    TemporaryCopy(const TemporaryCopy &) = delete;
    TemporaryCopy &operator=(const TemporaryCopy &) = delete;

    const QString &path() const { return m_path; }
    QFile &file() { return *m_file; }
    void putInPlaceOf(const QString &target)
    {
        m_file.reset(); // Windows renames no open file
        FileOps::replace(m_path, target);
        m_placed = true;
        FileOps::syncFolder(QFileInfo(target).absolutePath());
    }

private:
    std::unique_ptr<QFile> m_file;
    QString m_path;
    bool m_placed = false;
};

} // namespace

DataFileCompaction::DataFileCompaction(const QString &dataFile, ProgressCallback progress)
    : m_path(dataFile), m_progress(std::move(progress))
{
}

DataFileCompaction::Outcome DataFileCompaction::compactSqlite()
{
    // Both only read the data file, so the check runs beside the copy instead of before it; nothing
    // replaces the file until the check has answered.
    const QString path = m_path;
    std::future<SqliteFileCheck::Result> check =
        std::async(std::launch::async, [path] { return SqliteFileCheck::quickCheck(path); });

    Outcome outcome;
    std::unique_ptr<TemporaryCopy> copy;
    try {
        // Created here and kept open: VACUUM INTO fills an empty file, and this handle then syncs it.
        copy = std::make_unique<TemporaryCopy>(FileOps::createSiblingTemp(m_path));
        SqlConnection source(m_path, SqlConnection::Mode::ReadOnly);
        source.exec(QStringLiteral("VACUUM INTO ?"), {copy->path()});
    } catch (const QelmError &error) {
        outcome.failure = error.text();
    }
    outcome.check = check.get();
    if (!outcome.check.sound || !outcome.failure.isEmpty())
        return outcome;
    progress(40);
    try {
        FileOps::syncToDisk(copy->file());
        if (!SqliteFileCheck::isWholeCopyOf(copy->path(), m_path))
            throw QelmError(QStringLiteral("a cópia compactada está incompleta"));
        QFile::setPermissions(copy->path(), QFile::permissions(m_path));
        progress(60);
        copy->putInPlaceOf(m_path);
    } catch (const QelmError &error) {
        outcome.failure = error.text();
    }
    return outcome;
}

void DataFileCompaction::convertAccess()
{
    TemporaryCopy converted(FileOps::siblingTempName(m_path));
    AccessConverter::convert(m_path, converted.path(), AccessConverter::Existing::Refuse);
    progress(40);
    FileOps::keepAs(m_path, m_path + QStringLiteral(".jet"));
    progress(60);
    converted.putInPlaceOf(m_path);
}
