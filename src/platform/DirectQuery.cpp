/*
 * Prepares one SQL statement on the SQLite handle beneath a QtSql connection and runs it row by
 * row, binding and reading through the SQLite C API. exec resets the statement, opens a fresh
 * TransactionState for the run and binds the values. next steps the statement and, on failure,
 * reports the error to that state before throwing DatabaseError. The column readers read the row
 * the last successful next stepped to. finish resets the statement, ending the run.
 */
#include "DirectQuery.h"

#include <utility>

#include <QSqlDriver>

#include <sqlite3.h>

#include "platform/QelmError.h"
#include "platform/SqliteHandle.h"

DirectQuery::DirectQuery(const QSqlDatabase &db, const QString &sql)
    : m_driver(db.driver()), m_db(SqliteHandle::of(db))
{
    const QByteArray utf8 = sql.toUtf8();
    // The full UTF-8 length is passed, so SQLite need not scan for a terminator; with a null tail
    // pointer, any text after the first statement is ignored.
    check(sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &m_statement, nullptr));
}

DirectQuery::~DirectQuery()
{
    // m_statement is null in a moved-from object, and sqlite3_finalize on null does nothing.
    sqlite3_finalize(m_statement);
}

// Taking the statement leaves the source holding null, so only one object finalizes it.
DirectQuery::DirectQuery(DirectQuery &&other) noexcept
    : m_driver(other.m_driver), m_db(other.m_db), m_statement(std::exchange(other.m_statement, nullptr)),
      m_transaction(std::move(other.m_transaction))
{
}

void DirectQuery::exec(const QVariantList &params)
{
    sqlite3_reset(m_statement); // a failure of the previous run was reported by next()
    // Replaces the previous run's state, so a failure is tied to the run that produced it.
    m_transaction.emplace(m_driver);
    // SQLite numbers parameters from 1, so the i-th value goes to index i + 1.
    for (int i = 0; i < params.size(); ++i) {
        const QVariant &value = params.at(i);
        if (value.isNull()) {
            check(sqlite3_bind_null(m_statement, i + 1));
        } else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong ||
                   value.typeId() == QMetaType::Bool) {
            // A Bool goes through toLongLong and is stored as 0 or 1.
            check(sqlite3_bind_int64(m_statement, i + 1, value.toLongLong()));
        } else if (value.typeId() == QMetaType::Double) {
            check(sqlite3_bind_double(m_statement, i + 1, value.toDouble()));
        } else if (value.typeId() == QMetaType::QByteArray) {
            const QByteArray bytes = value.toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because bytes is a
            // local that ends with this branch.
            check(sqlite3_bind_blob64(m_statement, i + 1, bytes.constData(), sqlite3_uint64(bytes.size()),
                                      SQLITE_TRANSIENT));
        } else {
            const QByteArray utf8 = value.toString().toUtf8();
            check(
                sqlite3_bind_text(m_statement, i + 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT));
        }
    }
}

bool DirectQuery::next()
{
    const int result = sqlite3_step(m_statement);
    if (result == SQLITE_ROW)
        return true;
    // SQLITE_DONE returns false and leaves the statement at its end until the next exec or finish.
    if (result != SQLITE_DONE) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(m_db));
        if (m_transaction)
            m_transaction->failed(message);
        throw DatabaseError(message);
    }
    return false;
}

std::optional<std::string_view> DirectQuery::text(int column) const
{
    // The type is checked first so that NULL and empty text come out differently.
    if (sqlite3_column_type(m_statement, column) == SQLITE_NULL)
        return std::nullopt;
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    // The view points into SQLite's own buffer and lasts only until the next step, reset or other
    // conversion of this column.
    return std::string_view(bytes, std::size_t(sqlite3_column_bytes(m_statement, column)));
}

std::optional<qint64> DirectQuery::integer(int column) const
{
    if (sqlite3_column_type(m_statement, column) == SQLITE_NULL)
        return std::nullopt;
    return sqlite3_column_int64(m_statement, column);
}

QVariant DirectQuery::value(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        return qint64(sqlite3_column_int64(m_statement, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_statement, column);
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(m_statement, column)),
                          sqlite3_column_bytes(m_statement, column));
    case SQLITE_NULL:
        // A null QVariant typed as QString, the form the header gives for NULL.
        return QVariant(QMetaType::fromType<QString>());
    default:
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column)),
                                 sqlite3_column_bytes(m_statement, column));
    }
}

int DirectQuery::columnCount() const
{
    return sqlite3_column_count(m_statement);
}

QString DirectQuery::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_statement, column));
}

qint64 DirectQuery::changes() const
{
    // Counts for the whole connection, so it reports the latest INSERT, UPDATE or DELETE run on
    // m_db, whichever statement ran it.
    return sqlite3_changes64(m_db);
}

void DirectQuery::finish()
{
    sqlite3_reset(m_statement);
}

void DirectQuery::check(int result) const
{
    // Used for prepare and bind; failures while stepping go through next instead.
    if (result != SQLITE_OK)
        throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(m_db)));
}
