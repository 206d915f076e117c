#include "AccessConverter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include "Schema.h"
#include "platform/FileOps.h"
#include "platform/JetReader.h"
#include "platform/QelmError.h"
#include "platform/SqlConnection.h"

namespace {

QString quoted(const QString &identifier) { return QLatin1Char('"') + identifier + QLatin1Char('"'); }

QString createSql(const JetTable &table)
{
    TableDef def{table.name, {}, table.primaryKey};
    for (const auto &column : table.columns)
        def.columns.append({column.name, column.type});
    return Schema::createTableSql(def);
}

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

void load(const JetReader &reader, const SqlConnection &target, const ProgressCallback &progress)
{
    QList<JetTable> tables;
    qint64 totalRows = 0;
    for (const auto &name : reader.tableNames()) {
        tables.append(reader.table(name));
        totalRows += tables.last().rowCount;
    }

    // The target is new and is thrown away on failure, so the journal buys nothing here.
    target.exec(QStringLiteral("PRAGMA journal_mode=OFF"));
    target.exec(QStringLiteral("PRAGMA synchronous=OFF"));
    target.exec(QStringLiteral("BEGIN"));
    qint64 done = 0;
    int lastPercent = -1;
    for (const auto &table : tables) {
        target.exec(createSql(table));
        QSqlQuery insert = target.prepare(insertSql(table));
        reader.readRows(table.name, [&](const QVariantList &values) {
            SqlConnection::run(insert, values);
            const int percent = totalRows > 0 ? static_cast<int>(++done * 95 / totalRows) : 0;
            if (percent != lastPercent) {
                lastPercent = percent;
                reportProgress(progress, percent);
            }
        });
    }
    Schema::createIndexes(target.database());
    target.exec(QStringLiteral("COMMIT"));
}

} // namespace

void AccessConverter::convert(const QString &accessPath, const QString &sqlitePath, Existing existing,
                              const ProgressCallback &progress)
{
    if (existing == Existing::Refuse && QFileInfo::exists(sqlitePath))
        throw QelmError(QStringLiteral("O arquivo %1 já existe.").arg(sqlitePath));
    const QString folder = QFileInfo(sqlitePath).absolutePath();
    if (!QFileInfo(folder).isDir() || !FileOps::markedWritable(folder))
        throw QelmError(QStringLiteral("Não é possível gravar na pasta %1.").arg(QDir::toNativeSeparators(folder)));

    const JetReader reader(accessPath);
    const QString temp = FileOps::siblingTempName(sqlitePath);
    try {
        {
            SqlConnection target(temp, SqlConnection::Mode::Create);
            load(reader, target, progress);
        }
        FileOps::syncToDisk(temp);
        FileOps::replace(temp, sqlitePath);
    } catch (...) {
        QFile::remove(temp);
        throw;
    }
    reportProgress(progress, 100);
}
