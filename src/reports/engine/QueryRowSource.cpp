#include "reports/engine/QueryRowSource.h"

#include <QSqlRecord>

QueryRowSource::QueryRowSource(QSqlQuery query) : m_query(std::move(query))
{
    // QSqlQuery::value(name) rebuilds the record on every call; look each name up once.
    const QSqlRecord record = m_query.record();
    for (int i = 0; i < record.count(); ++i) {
        m_exact.insert(record.fieldName(i), i);
        m_columns.insert(record.fieldName(i).toUpper(), i);
    }
}

bool QueryRowSource::next()
{
    return m_query.next();
}

QVariant QueryRowSource::value(const QString &field) const
{
    // Reports mostly name a column as the statement spells it; only other spellings pay for upper-casing.
    int column = m_exact.value(field, -1);
    if (column < 0)
        column = m_columns.value(field.toUpper(), -1);
    if (column < 0 || !m_query.isValid())
        return {};
    return m_query.value(column);
}
