/*
 * Carries out the two file steps of start-up compaction. compactSqlite checks the SQLite file and
 * vacuums it when enough pages are free. convertAccess converts an Access file into a SQLite file
 * beside it and swaps that file in. TemporaryCopy ties the converted copy to its scope, so any
 * exception removes it.
 */
#include "DataFileCompaction.h"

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
    explicit TemporaryCopy(const QString &path) : m_path(path) {}
    ~TemporaryCopy()
    {
        // Only a copy that was put in place survives.
        if (!m_placed)
            QFile::remove(m_path);
    }
    TemporaryCopy(const TemporaryCopy &) = delete;
    TemporaryCopy &operator=(const TemporaryCopy &) = delete;

    const QString &path() const { return m_path; }
    void putInPlaceOf(const QString &target)
    {
        FileOps::replace(m_path, target);
        // Set only after replace succeeds, so a failed replace still removes the copy.
        m_placed = true;
        FileOps::syncFolder(QFileInfo(target).absolutePath());
    }

private:
    QString m_path;
    bool m_placed = false;
};

qint64 pragma(const SqlConnection &db, const QString &name)
{
    QSqlQuery query = db.exec(QStringLiteral("PRAGMA ") + name);
    return query.next() ? query.value(0).toLongLong() : 0;
}

} // namespace

DataFileCompaction::DataFileCompaction(const QString &dataFile, ProgressCallback progress)
    : m_path(dataFile), m_progress(std::move(progress))
{
}

DataFileCompaction::Outcome DataFileCompaction::compactSqlite()
{
    Outcome outcome;
    outcome.check = SqliteFileCheck::check(m_path);
    // A damaged file returns its check result with no progress reported.
    if (!outcome.check.sound)
        return outcome;
    progress(40);
    try {
        SqlConnection db(m_path, SqlConnection::Mode::ReadWrite);
        const qint64 pages = pragma(db, QStringLiteral("page_count"));
        // E.g. 1,000 pages with 250 free gives 25,000 >= 25,000, so the file is compacted; with
        // 249 free it is not.
        if (pages > 0 &&
            pragma(db, QStringLiteral("freelist_count")) * 100 >= pages * PercentualLivreMinimo) {
            // VACUUM takes the file's write lock like any transaction: another connection that
            // reads or writes makes it wait, then fail, and the start goes on without it.
            db.exec(QStringLiteral("VACUUM"));
        }
    } catch (const QelmError &error) {
        // The failure goes into the outcome instead of being thrown, and 60 is not reported.
        outcome.failure = error.text();
        return outcome;
    }
    progress(60);
    return outcome;
}

void DataFileCompaction::convertAccess()
{
    TemporaryCopy converted(FileOps::siblingTempName(m_path));
    AccessConverter::convert(m_path, converted.path(), AccessConverter::Existing::Refuse);
    progress(40);
    // The original takes the .jet name before the copy takes the file's name.
    FileOps::keepAs(m_path, m_path + QStringLiteral(".jet"));
    progress(60);
    converted.putInPlaceOf(m_path);
}
