#pragma once

#include <optional>
#include <string_view>

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include "platform/TransactionState.h"

struct sqlite3;
struct sqlite3_stmt;

// A statement run straight on the SQLite connection under a QtSql database. Rows come as the UTF-8
// bytes SQLite holds: over a million rows, QtSql's conversion of every value to a QVariant costs
// more than the query itself. Sharing the connection, it sees the connection's open transaction;
// Qt's SQLite driver must use the SQLite library the program links, which is checked.
// A failed run is a failed statement of the connection (TransactionState).
class DirectQuery {
public:
    DirectQuery(const QSqlDatabase &db, const QString &sql);
    ~DirectQuery();
    DirectQuery(DirectQuery &&other) noexcept;
    DirectQuery(const DirectQuery &) = delete;
    DirectQuery &operator=(const DirectQuery &) = delete;
    DirectQuery &operator=(DirectQuery &&) = delete;

    // Runs the statement anew with the values bound in order: integers (and booleans), reals and
    // byte arrays as such, anything else as its text.
    void exec(const QVariantList &params);
    bool next();
    // A column of the current row, numbered from 0; nullopt for NULL.
    std::optional<std::string_view> text(int column) const;
    // A column of the current row as an integer, as SQLite converts it; nullopt for NULL.
    std::optional<qint64> integer(int column) const;
    // A column of the current row as QtSql's SQLite driver gives it, so that code written against
    // QSqlQuery sees the same values: qint64, double, QByteArray, QString, and NULL as a null
    // QString.
    QVariant value(int column) const;
    int columnCount() const;
    QString columnName(int column) const;
    // The rows the last run of an INSERT, UPDATE or DELETE changed.
    qint64 changes() const;
    // Ends the run, releasing its read of the database.
    void finish();

private:
    void check(int result) const;

    const QSqlDriver *m_driver;
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_statement = nullptr;
    std::optional<TransactionState> m_transaction; // of the current run
};
