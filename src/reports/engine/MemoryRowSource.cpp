/*
 * Keeps rows in a list with a cursor that starts before the first row. next() stops one past the
 * end. value() answers a null QVariant outside a row or for an unknown field.
 */
#include "reports/engine/MemoryRowSource.h"

MemoryRowSource::MemoryRowSource(const QStringList &fields, const QList<QVariantList> &rows) : m_rows(rows)
{
    for (qsizetype i = 0; i < fields.size(); ++i)
        m_columns.insert(fields.at(i).toUpper(), i);
}

bool MemoryRowSource::next()
{
    if (m_current < m_rows.size())
        ++m_current;
    return m_current < m_rows.size();
}

QVariant MemoryRowSource::value(const QString &field) const
{
    if (m_current < 0 || m_current >= m_rows.size())
        return {};
    return m_rows.at(m_current).value(m_columns.value(field.toUpper(), -1));
}
