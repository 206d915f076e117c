#pragma once

#include <QHash>
#include <QSqlQuery>

#include "reports/engine/ReportRowSource.h"

// The rows of an executed query, read forward only.
class QueryRowSource : public ReportRowSource {
public:
    // The query must be executed already; prepare it with setForwardOnly(true) so a large result
    // is not cached by the driver.
    explicit QueryRowSource(QSqlQuery query);

    bool next() override;
    QVariant value(const QString &field) const override;

private:
    QSqlQuery m_query;
    QHash<QString, int> m_exact;
    QHash<QString, int> m_columns; // upper-cased names
};
