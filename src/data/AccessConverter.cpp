/*
 * Converts an Access file to SQLite in two stages. writeTables runs inside the child process and
 * copies every table and row into a fresh SQLite file in one transaction. convert runs here: it
 * drives that child, adds the indexes, then moves the finished file into place. The temporary
 * sibling name keeps a half-built file from ever carrying the target's name.
 */
#include "AccessConverter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "AccessConversionProcess.h"
#include "Schema.h"
#include "platform/FileOps.h"
#include "platform/JetReader.h"
#include "platform/QelmError.h"
#include "platform/SqlConnection.h"
#include "platform/SqliteWriter.h"

namespace {

// Wraps the name in double quotes so it is read as an SQL identifier.
QString quoted(const QString &identifier) { return QLatin1Char('"') + identifier + QLatin1Char('"'); }

// Carries over the Access column names, types and primary key, and leaves it to Schema to build
// the CREATE TABLE statement.
QString createSql(const JetTable &table)
{
    TableDef def{table.name, {}, table.primaryKey};
    for (const auto &column : table.columns)
        def.columns.append({column.name, column.type});
    return Schema::createTableSql(def);
}

// One placeholder per column, in column order; e.g. a table T with columns A and B gives INSERT
// INTO "T" ("A","B") VALUES (?,?).
QString insertSql(const JetTable &table)
{
    QStringList names;
    QStringList marks;
    for (const auto &column : table.columns) {
        names << quoted(column.name);
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(quoted(table.name), names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
}

// Placeholder i takes column i, bound according to the storage the reader found for that value.
void bind(SqliteWriter::Statement &insert, const JetRow &row)
{
    for (int i = 0; i < row.size(); ++i) {
        switch (row.storage(i)) {
        case JetRow::Storage::Null: insert.bindNull(i); break;
        case JetRow::Storage::Integer: insert.bindInteger(i, row.integer(i)); break;
        case JetRow::Storage::Real: insert.bindReal(i, row.real(i)); break;
        case JetRow::Storage::Text: insert.bindText(i, row.bytes(i)); break;
        case JetRow::Storage::Blob: insert.bindBlob(i, row.bytes(i)); break;
        }
    }
}

void load(const JetReader &reader, const QString &target, const ProgressCallback &progress)
{
    // All table headers are read before any row, so the row total, and with it the percentages,
    // covers the whole file.
    QList<JetTable> tables;
    qint64 totalRows = 0;
    for (const auto &name : reader.tableNames()) {
        tables.append(reader.table(name));
        totalRows += tables.last().rowCount;
    }

    SqliteWriter writer(target);
    // The target is new and is thrown away on failure, so the journal buys nothing here.
    writer.exec(QStringLiteral("PRAGMA journal_mode=OFF"));
    writer.exec(QStringLiteral("PRAGMA synchronous=OFF"));
    writer.exec(QStringLiteral("BEGIN"));
    qint64 done = 0;
    int lastPercent = -1;
    for (const auto &table : tables) {
        writer.exec(createSql(table));
        SqliteWriter::Statement insert = writer.prepare(insertSql(table));
        reader.readRows(table.name, [&](const JetRow &row) {
            bind(insert, row);
            insert.step();
            // Rows map onto 0..95; e.g. with 2,000 rows in all, row 1,000 gives 47. A report goes
            // out only when the whole percent changes.
            const int percent = totalRows > 0 ? static_cast<int>(++done * 95 / totalRows) : 0;
            if (percent != lastPercent) {
                lastPercent = percent;
                reportProgress(progress, percent);
            }
        });
    }
    writer.exec(QStringLiteral("COMMIT"));
}

} // namespace

void AccessConverter::writeTables(const QString &accessPath, const QString &sqlitePath, const ProgressCallback &progress)
{
    const JetReader reader(accessPath);
    load(reader, sqlitePath, progress);
}

void AccessConverter::convert(const QString &accessPath, const QString &sqlitePath, Existing existing,
                              const ProgressCallback &progress)
{
    // With Replace, an existing target stays untouched until the final replace.
    if (existing == Existing::Refuse && QFileInfo::exists(sqlitePath))
        throw QelmError(QStringLiteral("O arquivo %1 já existe.").arg(sqlitePath));
    FileOps::requireWritableFolderOf(sqlitePath);

    const QString temp = FileOps::siblingTempName(sqlitePath);
    try {
        AccessConversionProcess::run(accessPath, temp, progress);
        {
            SqlConnection target(temp, SqlConnection::Mode::ReadWrite);
            target.exec(QStringLiteral("PRAGMA synchronous=OFF")); // synced once, below
            target.exec(QStringLiteral("BEGIN"));
            // Indexes are built after the rows, in this process, within a single transaction.
            Schema::createIndexes(target.database());
            target.exec(QStringLiteral("COMMIT"));
        }
        // This single sync comes before the rename, so the renamed file is complete on disk.
        FileOps::syncToDisk(temp);
        FileOps::replace(temp, sqlitePath);
    } catch (...) {
        QFile::remove(temp);
        throw;
    }
    // 100 is reported only after the file is in place.
    reportProgress(progress, 100);
}
