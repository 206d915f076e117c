#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

// One named QtSql connection to a SQLite file, closed and removed when the object goes.
// Every statement takes its values as bound parameters; failures throw DatabaseError
// carrying SQLite's own message. Each connection knows the PTBR collation (PtBrCollation).
class SqlConnection {
public:
    enum class Mode { ReadWrite, ReadOnly, Create };

    SqlConnection(const QString &path, Mode mode, int busyTimeoutMs = 2000);
    ~SqlConnection();
    SqlConnection(const SqlConnection &) = delete;
    SqlConnection &operator=(const SqlConnection &) = delete;

    QSqlDatabase database() const { return QSqlDatabase::database(m_name, false); }
    const QString &path() const { return m_path; }

    QSqlQuery exec(const QString &sql, const QVariantList &params = {}) const;
    QSqlQuery prepare(const QString &sql) const;

    // Runs a statement on any QtSql connection, binding params in order.
    static QSqlQuery exec(const QSqlDatabase &db, const QString &sql, const QVariantList &params = {});
    static QSqlQuery prepare(const QSqlDatabase &db, const QString &sql);
    // Executes a prepared query with the values bound in order. A ROLLBACK without an open
    // transaction does nothing; see TransactionState for a transaction that SQLite ended.
    static void run(QSqlQuery &query, const QVariantList &params);
    static QString errorText(const QSqlError &error);

private:
    QString m_name;
    QString m_path;
};
