/*
 * Flattens an Access file into lines of text so that two readings can be compared. readAll asks
 * the reader for each table, writes definitionText's line, then writes one rowText line per row.
 * firstDifference reports where two such lists part.
 */
#include "JetReading.h"

#include <cstring>

#include <QStringList>

namespace JetReading {

void appendCell(QByteArray &line, JetRow::Storage storage, qint64 integer, double real, std::string_view bytes)
{
    switch (storage) {
    case JetRow::Storage::Null: line += "N|"; break;
    case JetRow::Storage::Integer: line += "I" + QByteArray::number(integer) + '|'; break;
    case JetRow::Storage::Real: {
        quint64 bits;
        std::memcpy(&bits, &real, sizeof bits);
        // Hex of the raw bits keeps 0.0 and -0.0, and any two doubles that differ, apart.
        line += "R" + QByteArray::number(bits, 16) + '|';
        break;
    }
    case JetRow::Storage::Text:
    case JetRow::Storage::Blob:
        // A byte count before the data stops a '|' inside a text or blob from reading as the end
        // of a cell.
        line += (storage == JetRow::Storage::Text ? "T" : "B") + QByteArray::number(qulonglong(bytes.size())) + ':';
        line.append(bytes.data(), static_cast<qsizetype>(bytes.size()));
        line += '|';
        break;
    }
}

QByteArray rowText(const JetRow &row)
{
    QByteArray line;
    for (int i = 0; i < row.size(); ++i)
        appendCell(line, row.storage(i), row.integer(i), row.real(i), row.bytes(i));
    return line;
}

QByteArray definitionText(const JetTable &table)
{
    QStringList columns;
    for (const auto &column : table.columns)
        columns << column.name + QLatin1Char(' ') + column.type.declaration();
    return QStringLiteral("%1 (%2 rows): %3; key %4")
        .arg(table.name)
        .arg(table.rowCount)
        .arg(columns.join(QLatin1String(", ")), table.primaryKey.join(QLatin1Char(',')))
        .toUtf8();
}

QList<QByteArray> readAll(const JetReader &reader)
{
    QList<QByteArray> lines;
    for (const QString &name : reader.tableNames()) {
        lines << definitionText(reader.table(name));
        reader.readRows(name, [&lines](const JetRow &row) { lines << rowText(row); });
    }
    return lines;
}

QByteArray firstDifference(const QList<QByteArray> &a, const QList<QByteArray> &b)
{
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i])
            return "line " + QByteArray::number(i) + ":\n  " + a[i].left(300) + "\n  " + b[i].left(300);
    // Reached when all lines the two lists share match, including when both lists are equal.
    return "lengths " + QByteArray::number(a.size()) + " and " + QByteArray::number(b.size());
}

} // namespace JetReading
