/*
 * Runs statements through SqlConnection::exec and copies the result into row maps, a single value,
 * or a code-to-description map.
 */
#include "SqlRows.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include "platform/SqlConnection.h"

QList<QVariantMap> SqlRows::read(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    QSqlQuery query = SqlConnection::exec(db, sql, params);
    // Column names are taken once, before stepping through the rows. If two columns share a name,
    // insert keeps the later one.
    const QSqlRecord record = query.record();
    QStringList names;
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i);
    QList<QVariantMap> rows;
    while (query.next()) {
        QVariantMap row;
        for (int i = 0; i < names.size(); ++i)
            row.insert(names.at(i), query.value(i));
        rows.append(row);
    }
    return rows;
}

QVariantMap SqlRows::first(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    // A trailing " LIMIT 1" is appended, so sql must not carry its own LIMIT.
    const QList<QVariantMap> rows = read(db, sql + QStringLiteral(" LIMIT 1"), params);
    return rows.isEmpty() ? QVariantMap() : rows.first();
}

QVariant SqlRows::value(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    QSqlQuery query = SqlConnection::exec(db, sql, params);
    return query.next() ? query.value(0) : QVariant();
}

QMap<int, QString> SqlRows::descriptions(const QSqlDatabase &db, const QString &table,
                                         const QString &codeColumn, const QString &descriptionColumn)
{
    // The table and column names are pasted into the text, not bound. Codes pass through toInt, so
    // a non-numeric code becomes 0, and a repeated code keeps the last row read.
    QSqlQuery query = SqlConnection::exec(
        db, QStringLiteral("SELECT %1, %2 FROM %3").arg(codeColumn, descriptionColumn, table));
    QMap<int, QString> map;
    while (query.next())
        map.insert(query.value(0).toInt(), query.value(1).toString());
    return map;
}
