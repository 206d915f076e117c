/*
 * Wraps one named QSQLITE connection. The constructor checks the file, opens it with a busy
 * timeout and an optional read-only flag, probes the header and registers the PTBR collation,
 * undoing everything on any failure. Every statement goes through prepare and run, which bind
 * parameters by position, wrap execution in a TransactionState and turn errors into DatabaseError.
 * The destructor closes the connection and unregisters it by name.
 */
#include "SqlConnection.h"

#include <atomic>

#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>

#include "platform/PtBrCollation.h"
#include "platform/QelmError.h"
#include "platform/SqliteHandle.h"
#include "platform/TransactionState.h"

namespace {
// Gives each connection a distinct registry name across threads: qelm-1, qelm-2 and so on.
std::atomic<int> g_connectionCounter{0};

bool isRollback(const QString &sql)
{
    return sql.trimmed().startsWith(QLatin1String("ROLLBACK"), Qt::CaseInsensitive);
}

} // namespace

SqlConnection::SqlConnection(const QString &path, Mode mode, int busyTimeoutMs)
    : m_name(QStringLiteral("qelm-%1").arg(++g_connectionCounter)), m_path(path)
{
    // QSQLITE would silently create a missing file; only Create may do that.
    if (mode != Mode::Create && !QFileInfo(path).isFile())
        throw DatabaseError(QStringLiteral("Could not find file '%1'.").arg(path));

    auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    db.setDatabaseName(path);
    // Example: 5000 gives "QSQLITE_BUSY_TIMEOUT=5000", with ";QSQLITE_OPEN_READONLY" appended in
    // read-only mode.
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs);
    if (mode == Mode::ReadOnly)
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    db.setConnectOptions(options);
    if (!db.open()) {
        const QString message = errorText(db.lastError());
        // The local handle is dropped before removeDatabase, which otherwise warns that the
        // connection is still in use.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        throw DatabaseError(message);
    }
    // Opening is lazy in SQLite: read the header now so a foreign file fails here, not later.
    try {
        exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        // Every connection needs the collation before any query can name COLLATE PTBR.
        PtBrCollation::registerOn(db);
    } catch (...) {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        throw;
    }
}

SqlConnection::~SqlConnection()
{
    {
        // The inner block ends this handle before removeDatabase; false keeps database() from
        // reopening a closed connection.
        auto db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

QSqlQuery SqlConnection::exec(const QString &sql, const QVariantList &params) const
{
    return exec(database(), sql, params);
}

QSqlQuery SqlConnection::prepare(const QString &sql) const
{
    return prepare(database(), sql);
}

QSqlQuery SqlConnection::exec(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    QSqlQuery query = prepare(db, sql);
    run(query, params);
    return query;
}

QSqlQuery SqlConnection::prepare(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    // Forward-only results let the driver skip caching rows for backward navigation.
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw DatabaseError(errorText(query.lastError()));
    return query;
}

void SqlConnection::run(QSqlQuery &query, const QVariantList &params)
{
    const QSqlDriver *driver = query.driver();
    // A rollback without an open transaction does nothing; after SQLite ended the transaction by
    // itself it is also what lets the connection go on.
    if (isRollback(query.lastQuery()) && !SqliteHandle::inTransaction(SqliteHandle::of(driver))) {
        TransactionState::release(driver);
        return;
    }
    const TransactionState transaction(driver);
    // Parameters bind by position, so params must follow the order of the ? placeholders.
    for (int i = 0; i < params.size(); ++i)
        query.bindValue(i, params.at(i));
    if (!query.exec()) {
        const QString message = errorText(query.lastError());
        transaction.failed(message);
        throw DatabaseError(message);
    }
}

QString SqlConnection::errorText(const QSqlError &error)
{
    // Prefers the driver's own message and falls back to Qt's text when the driver gave none.
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}
