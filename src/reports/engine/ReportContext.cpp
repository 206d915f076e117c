/*
 * Keeps a stack of row sources, one level for each nesting, each with its own row number. value()
 * reads the innermost level and mainValue() the outermost. countMainRow keeps the main row count
 * and Money sums for the summary. atMainLevel returns a copy cut down to the main level that keeps
 * the count and the sums.
 */
#include "reports/engine/ReportContext.h"

#include "reports/engine/ReportRowSource.h"

QVariant ReportContext::value(const QString &field) const
{
    return m_levels.isEmpty() ? QVariant() : m_levels.last().rows->value(field);
}

QString ReportContext::text(const QString &field) const
{
    const QVariant current = value(field);
    return current.isNull() ? QString() : current.toString();
}

QVariant ReportContext::mainValue(const QString &field) const
{
    return m_levels.isEmpty() ? QVariant() : m_levels.first().rows->value(field);
}

qint64 ReportContext::rowNumber() const
{
    return m_levels.isEmpty() ? 0 : m_levels.last().rowNumber;
}

void ReportContext::enterRows(const ReportRowSource *rows)
{
    m_levels.append(Level{rows, 0});
}

void ReportContext::leaveRows()
{
    m_levels.removeLast();
}

void ReportContext::nextRow()
{
    ++m_levels.last().rowNumber;
}

void ReportContext::countMainRow(const QStringList &summedFields)
{
    ++m_rowCount;
    for (const QString &field : summedFields) {
        const QVariant current = mainValue(field);
        // Null values are skipped, so a field that never has a value gets no entry in m_sums.
        if (!current.isNull())
            m_sums[field] += Money::fromDouble(current.toDouble());
    }
}

ReportContext ReportContext::atMainLevel() const
{
    ReportContext context = *this;
    context.m_levels.resize(qMin<qsizetype>(m_levels.size(), 1));
    return context;
}
