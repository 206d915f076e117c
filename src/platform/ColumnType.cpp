/*
 * Translates a ColumnKind and width to an SQLite column declaration and back again. Both
 * directions go through the same table of names, so a declared type written by declaration() reads
 * back through fromDeclaration() as the same kind and width.
 */
#include "ColumnType.h"

#include <array>

#include <QRegularExpression>

namespace {

struct KindName {
    ColumnKind kind;
    const char *name;
};

// Names chosen so that SQLite's type affinity matches the kind: TEXT for texts (LONGTEXT for
// memos), INTEGER for whole numbers, REAL for floating point, NUMERIC for the rest.
constexpr std::array<KindName, 13> kNames{{
    {ColumnKind::Text, "TEXT"},
    {ColumnKind::Memo, "LONGTEXT"},
    {ColumnKind::Long, "INTEGER"},
    {ColumnKind::Integer, "SMALLINT"},
    {ColumnKind::Byte, "TINYINT"},
    {ColumnKind::Double, "DOUBLE"},
    {ColumnKind::Single, "FLOAT"},
    {ColumnKind::Currency, "CURRENCY"},
    {ColumnKind::DateTime, "DATETIME"},
    {ColumnKind::Boolean, "BOOLEAN"},
    {ColumnKind::Guid, "GUIDTEXT"},
    {ColumnKind::Binary, "BLOB"},
    {ColumnKind::Numeric, "NUMERIC"},
}};

} // namespace

QString ColumnType::declaration() const
{
    QString name;
    // Each kind appears once in kNames, so the loop finds at most one name.
    for (const auto &entry : kNames) {
        if (entry.kind == kind)
            name = QString::fromLatin1(entry.name);
    }
    // Only Text carries a width. Text 60 gives "TEXT(60)", and with the collation it becomes
    // "TEXT(60) COLLATE NOCASE". Memo gives "LONGTEXT COLLATE NOCASE".
    if (kind == ColumnKind::Text)
        name += QStringLiteral("(%1)").arg(width);
    if (isText())
        name += QStringLiteral(" COLLATE NOCASE");
    return name;
}

ColumnType ColumnType::fromDeclaration(const QString &declared)
{
    // Captures the leading word and, if present, the first number in the parentheses. Any
    // following digits such as ",2" are skipped.
    static const QRegularExpression pattern(QStringLiteral(R"(^\s*([A-Za-z]+)\s*(?:\(\s*(\d+)[^)]*\))?)"));
    const auto match = pattern.match(declared);
    const QString name = match.captured(1).toUpper();
    for (const auto &entry : kNames) {
        if (name == QLatin1String(entry.name))
            return {entry.kind, entry.kind == ColumnKind::Text ? match.captured(2).toInt() : 0};
    }
    // Unknown or empty names fall back to Text. "VARCHAR(30)" gives Text 30, and "" gives Text 0.
    return {ColumnKind::Text, match.captured(2).toInt()};
}
