/*
 * Prepares one statement of the form "INSERT INTO T (A,B) VALUES (?,?)", with one placeholder per
 * column. Both insert overloads go through run, which binds the values by position and executes
 * the statement. A failed execution throws DatabaseError, and m_rows counts only the rows that
 * succeeded.
 */
#include "TableInserter.h"

#include <QSqlDatabase>
#include <QSqlError>

#include "platform/QelmError.h"
#include "platform/SqlConnection.h"

TableInserter::TableInserter(const QSqlDatabase &db, const QString &table, const QStringList &columns)
{
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    m_query = SqlConnection::prepare(
        db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(table, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
}

void TableInserter::insert(std::initializer_list<QVariant> values)
{
    run(values.begin(), qsizetype(values.size()));
}

void TableInserter::insert(const QVariantList &values)
{
    run(values.constData(), values.size());
}

void TableInserter::run(const QVariant *values, qsizetype count)
{
    for (qsizetype i = 0; i < count; ++i)
        m_query.bindValue(int(i), values[i]);
    if (!m_query.exec())
        throw DatabaseError(SqlConnection::errorText(m_query.lastError()));
    ++m_rows;
}
