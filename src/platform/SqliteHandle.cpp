/*
 * Gets the raw sqlite3 pointer behind a QtSql connection. It requires the driver's handle()
 * variant to be typed sqlite3* and non-null. On the first successful call it compares the SQLite
 * version the driver reports with the linked library's, and throws if they differ.
 */
#include "SqliteHandle.h"

#include <atomic>

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>

#include <sqlite3.h>

#include "platform/QelmError.h"

namespace {

void checkSameLibrary(const QSqlDriver *driver)
{
    // Set only after the versions match, so a mismatch is queried and thrown again on every call.
    static std::atomic<bool> checked{false};
    if (checked)
        return;
    QSqlQuery version(driver->createResult());
    const QString driverVersion = version.exec(QStringLiteral("SELECT sqlite_version()")) && version.next()
                                      ? version.value(0).toString()
                                      : QString();
    if (driverVersion != QLatin1String(sqlite3_libversion()))
        throw QelmError(
            QStringLiteral("O driver SQLite do Qt (versão %1) não usa a biblioteca SQLite do programa "
                           "(versão %2).")
                .arg(driverVersion, QLatin1String(sqlite3_libversion())));
    checked = true;
}

} // namespace

sqlite3 *SqliteHandle::of(const QSqlDriver *driver)
{
    const QVariant handle = driver ? driver->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw DatabaseError(QStringLiteral("The connection is not a SQLite one."));
    sqlite3 *connection = *static_cast<sqlite3 *const *>(handle.constData());
    if (!connection)
        throw DatabaseError(QStringLiteral("The connection is closed."));
    checkSameLibrary(driver);
    return connection;
}

sqlite3 *SqliteHandle::of(const QSqlDatabase &db)
{
    return of(db.driver());
}

bool SqliteHandle::inTransaction(sqlite3 *db)
{
    // sqlite3_get_autocommit returns nonzero outside a transaction, so 0 means one is open.
    return sqlite3_get_autocommit(db) == 0;
}
