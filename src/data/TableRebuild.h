#pragma once

#include <QSqlDatabase>
#include <QString>

#include "platform/ColumnType.h"

// SQLite cannot change a column's declared type in place, and the declared type is what the
// program reads a text width from. The table is rebuilt under its own name: a copy with the new
// declaration takes every row, the old table goes and the copy takes its name, its indexes and
// triggers. The caller holds the transaction that makes this one step.
class TableRebuild {
public:
    static void changeColumnType(const QSqlDatabase &db, const QString &table, const QString &column,
                                 const ColumnType &type);
};
