#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

#include "reports/engine/ReportItem.h"

// Data fields in the common pt-BR formats. A NULL value prints empty everywhere.
namespace ReportFields {

// The value as text.
ReportField text(const QString &field);
// "dd/mm/yyyy" from a date or the database's ISO text.
ReportField date(const QString &field);
// "1.234,56" with the given decimals; 0 decimals gives "1.234".
ReportField number(const QString &field, int decimals);
// A code shown as its description, such as "D" -> "Direta"; any other code prints empty.
ReportField mapped(const QString &field, const QHash<QString, QString> &texts);
// The page number, the rows so far ("1.234") and a summed field, for page bands and the summary.
ReportField pageNumber();
ReportField rowCount();
ReportField sum(const QString &field, int decimals);
// When the report was produced: "dd/mm/yyyy" and "hh:mm:ss".
ReportField printedDate();
ReportField printedTime();

// The same conversions for reports that compose their own texts.
QString dateText(const QVariant &value);
QString numberText(const QVariant &value, int decimals);

} // namespace ReportFields
