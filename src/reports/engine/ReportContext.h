#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/Money.h"

class ReportRowSource;

// What a data field or a condition sees while its band is laid out: the current row, the page,
// the running count and sums. Page bands (header, column header, footer) see the report's own
// current row; the bands of a sub-list see the sub-list's row.
class ReportContext {
public:
    // A field of the current row; invalid before the first row and after the last.
    QVariant value(const QString &field) const;
    // The same as text; a NULL or missing value is empty.
    QString text(const QString &field) const;
    // A field of the report's own current row, also from inside a sub-list.
    QVariant mainValue(const QString &field) const;

    int pageNumber() const { return m_pageNumber; }
    // The current row's position in its own list, from 1.
    qint64 rowNumber() const;
    // The report's own rows taken so far, the current one included; in the summary, all of them.
    qint64 rowCount() const { return m_rowCount; }
    // The sum of a field named in ReportDefinition::summedFields over the same rows; NULL counts 0.
    Money sum(const QString &field) const { return m_sums.value(field); }
    const QDateTime &printedAt() const { return m_printedAt; }

    // Kept up to date by the producer while it lays out the report.
    void setPrintedAt(const QDateTime &printedAt) { m_printedAt = printedAt; }
    void setPageNumber(int pageNumber) { m_pageNumber = pageNumber; }
    void enterRows(const ReportRowSource *rows);
    void leaveRows();
    // The current list moved to its next row.
    void nextRow();
    // Counts the report's own current row and adds its summed fields.
    void countMainRow(const QStringList &summedFields);
    // This context seen from the report's own rows, for the page bands.
    ReportContext atMainLevel() const;

private:
    struct Level {
        const ReportRowSource *rows = nullptr;
        qint64 rowNumber = 0;
    };

    QList<Level> m_levels;
    int m_pageNumber = 0;
    qint64 m_rowCount = 0;
    QHash<QString, Money> m_sums;
    QDateTime m_printedAt;
};
