#pragma once

class QSqlDatabase;
class QSqlDriver;
struct sqlite3;

// The SQLite connection under a QtSql one, for what QtSql does not offer: reading rows as bytes,
// registering a collation, asking whether a transaction is still open. Qt's SQLite driver must
// use the SQLite library the program links, or two copies would share one connection; that is
// checked once.
namespace SqliteHandle {

sqlite3 *of(const QSqlDriver *driver);
sqlite3 *of(const QSqlDatabase &db);

// SQLite's own answer: it ends a transaction by itself on some failures (a full disk, an I/O
// error), whatever its owner believes.
bool inTransaction(sqlite3 *db);

} // namespace SqliteHandle
