#pragma once

#include <functional>

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "reports/engine/ReportSubList.h"

// A sub-list's statement, prepared once and run again for each row of the report with that row's
// fields bound, in order, to its parameters; the rows are read forward as they print.
class SubListQuery {
public:
    // Throws DatabaseError when the statement cannot be prepared.
    static ReportRowsFunction rows(const QSqlDatabase &db, const QString &sql, const QStringList &campos);
    // The same with the parameters made from the row by the caller.
    using Parametros = std::function<QVariantList(const ReportContext &)>;
    static ReportRowsFunction rows(const QSqlDatabase &db, const QString &sql, const Parametros &parametros);
};
