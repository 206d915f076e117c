#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include "platform/ColumnType.h"

struct ColumnDef {
    QString name;
    ColumnType type;
};

struct TableDef {
    QString name;
    QList<ColumnDef> columns;
    QStringList primaryKey;
};

struct IndexDef {
    QString table;
    QString column;
};

// The data file's tables, in one place: what a current data file holds, how each table is
// declared in SQLite and which lookups are indexed.
class Schema {
public:
    static const QString markerTable;

    static const QList<TableDef> &tables();
    static const QList<IndexDef> &indexes();

    static QString createTableSql(const TableDef &table);
    // Creates a new, empty, current data file; refuses to overwrite an existing one.
    static void createEmptyFile(const QString &path);
    static void createTables(const QSqlDatabase &db);
    // Adds the lookup indexes wherever their table and column exist; safe to repeat.
    static void createIndexes(const QSqlDatabase &db);
};
