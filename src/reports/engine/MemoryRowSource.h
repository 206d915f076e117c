#pragma once

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariantList>

#include "reports/engine/ReportRowSource.h"

// Rows held in memory: error lists, sub-lists built by the report, tests.
class MemoryRowSource : public ReportRowSource {
public:
    // Field names are matched without regard to case, as the database does.
    explicit MemoryRowSource(const QStringList &fields, const QList<QVariantList> &rows = {});

    void append(const QVariantList &row) { m_rows.append(row); }
    qsizetype rowCount() const { return m_rows.size(); }

    bool next() override;
    QVariant value(const QString &field) const override;

private:
    QHash<QString, qsizetype> m_columns;
    QList<QVariantList> m_rows;
    qsizetype m_current = -1;
};
