#include "SqliteFileCheck.h"

#include <QFile>
#include <QStringList>

#include <sqlite3.h>

#include "QelmError.h"

namespace {

bool damage(int code)
{
    // Extended result codes keep the primary code in the low byte, so masking with 0xff lets an
    // extended code such as SQLITE_CORRUPT_VTAB still count as damage.
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// One read-only connection; statements report through their result codes.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const QString &path)
    {
        // sqlite3_open_v2 can set m_db even when it fails, so message() prefers sqlite3_errmsg
        // whenever m_db is set, and the destructor closes it in either case.
        m_code = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READONLY, nullptr);
        if (m_code == SQLITE_OK)
            sqlite3_busy_timeout(m_db, 2000);
    }
    ~ReadOnlyFile() { sqlite3_close(m_db); }
    ReadOnlyFile(const ReadOnlyFile &) = delete;
    ReadOnlyFile &operator=(const ReadOnlyFile &) = delete;

    // Every row's first column, or nothing with code() set on failure.
    QStringList rows(const char *sql)
    {
        QStringList values;
        sqlite3_stmt *statement = nullptr;
        if (m_code == SQLITE_OK)
            m_code = sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr);
        while (m_code == SQLITE_OK) {
            const int step = sqlite3_step(statement);
            if (step == SQLITE_ROW)
                values << QString::fromUtf8(
                    reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
            else if (step != SQLITE_DONE)
                m_code = step;
            else
                break;
        }
        // The primary code from prepare or step is replaced by the connection's extended code,
        // which gives damage() and message() SQLite's detailed failure.
        if (m_code != SQLITE_OK && m_db)
            m_code = sqlite3_extended_errcode(m_db);
        sqlite3_finalize(statement);
        return values;
    }
    int code() const { return m_code; }
    QString message() const
    {
        return QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(m_code));
    }

private:
    sqlite3 *m_db = nullptr;
    int m_code = SQLITE_OK;
};

} // namespace

SqliteFileCheck::Result SqliteFileCheck::check(const QString &path)
{
    ReadOnlyFile file(path);
    const QStringList findings = file.rows("PRAGMA integrity_check(20)");
    if (file.code() != SQLITE_OK) {
        if (damage(file.code()))
            return {false, file.message()};
        throw DatabaseError(file.message());
    }
    // A sound file yields exactly one row, "ok". Any other outcome is unsound, with the first row
    // as the finding; value(0) gives an empty finding when there were no rows.
    if (findings == QStringList{QStringLiteral("ok")})
        return {};
    return {false, findings.value(0)};
}
