/*
 * Wraps a raw sqlite3 connection, opened read-write and created when missing, with the PTBR
 * collation registered. It hands out Statement objects that each own one prepared statement and
 * turn any failure into a DatabaseError with the connection's message. A Statement holds the
 * connection pointer, so it must not outlive its SqliteWriter.
 */
#include "SqliteWriter.h"

#include <QFile>

#include <sqlite3.h>

#include "platform/PtBrCollation.h"
#include "platform/QelmError.h"

namespace {

[[noreturn]] void fail(sqlite3 *db)
{
    throw DatabaseError(QString::fromUtf8(db ? sqlite3_errmsg(db) : "out of memory"));
}

} // namespace

SqliteWriter::SqliteWriter(const QString &path)
{
    const int result = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // A failed open may still return a connection object, so its message is read before it is
    // closed.
    if (result != SQLITE_OK) {
        const QString message = QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(result));
        sqlite3_close(m_db);
        m_db = nullptr;
        throw DatabaseError(message);
    }
    try {
        PtBrCollation::registerOn(m_db);
    } catch (...) {
        sqlite3_close(m_db);
        throw;
    }
}

SqliteWriter::~SqliteWriter()
{
    sqlite3_close(m_db);
}

void SqliteWriter::exec(const QString &sql)
{
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(m_db);
}

SqliteWriter::Statement SqliteWriter::prepare(const QString &sql)
{
    sqlite3_stmt *statement = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, text.constData(), static_cast<int>(text.size()), &statement, nullptr) !=
        SQLITE_OK)
        fail(m_db);
    return Statement(m_db, statement);
}

SqliteWriter::Statement::Statement(Statement &&other) noexcept
    : m_db(other.m_db), m_statement(other.m_statement)
{
    // The moved-from Statement is left with a null statement, which sqlite3_finalize ignores.
    other.m_statement = nullptr;
}

SqliteWriter::Statement::~Statement()
{
    sqlite3_finalize(m_statement);
}

void SqliteWriter::Statement::check(int result) const
{
    if (result != SQLITE_OK)
        fail(m_db);
}

void SqliteWriter::Statement::bindNull(int column)
{
    // SQLite numbers parameters from 1, so column 0 binds ?1.
    check(sqlite3_bind_null(m_statement, column + 1));
}

void SqliteWriter::Statement::bindInteger(int column, qint64 value)
{
    check(sqlite3_bind_int64(m_statement, column + 1, value));
}

void SqliteWriter::Statement::bindReal(int column, double value)
{
    check(sqlite3_bind_double(m_statement, column + 1, value));
}

void SqliteWriter::Statement::bindText(int column, std::string_view utf8)
{
    // SQLITE_STATIC lets SQLite use the bytes in place without copying them, which is why they
    // must outlive step(); bindBlob works the same way.
    check(sqlite3_bind_text(m_statement, column + 1, utf8.data(), static_cast<int>(utf8.size()),
                            SQLITE_STATIC));
}

void SqliteWriter::Statement::bindBlob(int column, std::string_view bytes)
{
    check(sqlite3_bind_blob(m_statement, column + 1, bytes.data(), static_cast<int>(bytes.size()),
                            SQLITE_STATIC));
}

void SqliteWriter::Statement::step()
{
    const int result = sqlite3_step(m_statement);
    // The statement is reset before the result is checked, so it stays reusable after a failure. A
    // reset keeps the bindings, so a column left unbound keeps the previous row's value.
    sqlite3_reset(m_statement);
    if (result != SQLITE_DONE)
        fail(m_db);
}
