#pragma once

#include <QString>

class QSqlDriver;
struct sqlite3;

// SQLite ends a transaction by itself on some failures (a full disk, an I/O error). The statements
// that follow would then each commit on their own, keeping half of a unit of work, so from the
// first such failure on the connection refuses every statement with that first error until the
// transaction's owner rolls back, a rollback that finds nothing left to undo.
class TransactionState {
public:
    // Before a statement: throws the first error when SQLite has ended the transaction and its
    // owner has not rolled back yet.
    explicit TransactionState(const QSqlDriver *driver);

    // After the statement failed: when the failure ended an open transaction, message becomes the
    // error of every later statement.
    void failed(const QString &message) const;

    // The error that ended the connection's transaction, or empty.
    static QString endedBy(const QSqlDriver *driver);
    // The owner has rolled back: statements run again.
    static void release(const QSqlDriver *driver);

private:
    QSqlDriver *m_driver;
    sqlite3 *m_db;
    bool m_wasOpen;
};
