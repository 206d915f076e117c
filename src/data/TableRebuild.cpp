/*
 * Changes one column's declared type by rebuilding its table. It looks up the table's stored name,
 * reads the current columns and primary key with the target column given the new type, and saves
 * the statements of the table's indexes and triggers. A copy table is then created and filled, the
 * original is dropped, the copy is renamed to the original name and the saved statements run
 * again.
 */
#include "TableRebuild.h"

#include <map>

#include <QSqlQuery>
#include <QStringList>

#include "data/Schema.h"
#include "platform/QelmError.h"
#include "platform/SqlConnection.h"

namespace {

QString quoted(const QString &identifier)
{
    // Doubles any embedded double quote: a"b becomes "a""b".
    return QLatin1Char('"') + QString(identifier).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

// The table's name as the file spells it; SQL names tables without regard to case.
QString storedName(const QSqlDatabase &db, const QString &table)
{
    QSqlQuery query = SqlConnection::exec(
        db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
        {table});
    // Thrown in SQLite's own wording for a missing table.
    if (!query.next())
        throw DatabaseError(QStringLiteral("no such table: %1").arg(table));
    return query.value(0).toString();
}

TableDef currentDefinition(const QSqlDatabase &db, const QString &table, const QString &column,
                           const ColumnType &type)
{
    TableDef def{table, {}, {}};
    std::map<int, QString> keyOrder;
    bool found = false;
    QSqlQuery info =
        SqlConnection::exec(db, QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?)"), {table});
    while (info.next()) {
        const QString name = info.value(0).toString();
        // Column names match without regard to case, as SQL matches them.
        const bool target = name.compare(column, Qt::CaseInsensitive) == 0;
        found = found || target;
        def.columns.append({name, target ? type : ColumnType::fromDeclaration(info.value(1).toString())});
        // pk is the column's 1-based place in the primary key and 0 outside it; the map keeps the
        // key columns in that order whatever their place in the table.
        if (const int position = info.value(2).toInt(); position > 0)
            keyOrder[position] = name;
    }
    // The target column must exist; when it does not, nothing in the file has changed yet.
    if (!found)
        throw DatabaseError(QStringLiteral("no such column: %1.%2").arg(table, column));
    for (const auto &[position, name] : keyOrder)
        def.primaryKey.append(name);
    return def;
}

} // namespace

void TableRebuild::changeColumnType(const QSqlDatabase &db, const QString &table, const QString &column,
                                    const ColumnType &type)
{
    const QString name = storedName(db, table);
    TableDef def = currentDefinition(db, name, column, type);

    // Collected before the drop, because dropping the table removes its indexes and triggers with
    // it. The sql IS NOT NULL test skips SQLite's automatic indexes, which have no statement to
    // replay.
    QStringList dependents;
    {
        QSqlQuery query = SqlConnection::exec(
            db,
            QStringLiteral(
                "SELECT sql FROM sqlite_master WHERE type IN ('index', 'trigger') AND tbl_name = ? "
                "AND sql IS NOT NULL"),
            {name});
        while (query.next())
            dependents << query.value(0).toString();
    }

    QStringList columns;
    for (const ColumnDef &columnDef : def.columns)
        columns << quoted(columnDef.name);
    const QString columnList = columns.join(QStringLiteral(", "));
    // For example, TA_SITUACAO_PLANO is copied into qelm_rebuild_TA_SITUACAO_PLANO, which takes
    // the original name at the end.
    def.name = QStringLiteral("qelm_rebuild_") + name;

    SqlConnection::exec(db, Schema::createTableSql(def));
    // The same column list appears on both sides, so every value lands in the column of the same
    // name.
    SqlConnection::exec(db, QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3")
                                .arg(quoted(def.name), columnList, quoted(name)));
    SqlConnection::exec(db, QStringLiteral("DROP TABLE %1").arg(quoted(name)));
    SqlConnection::exec(db,
                        QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoted(def.name), quoted(name)));
    for (const QString &sql : dependents)
        SqlConnection::exec(db, sql);
}
