/*
 * Builds the data fields that bands print. Each factory returns a function that holds its field
 * name and options by value. When a band calls that function with its ReportContext, it reads the
 * current row, page, count, sum or print time and formats it with the PtBr helpers.
 */
#include "reports/engine/ReportFields.h"

#include "platform/PtBr.h"
#include "reports/engine/ReportContext.h"

namespace ReportFields {

ReportField text(const QString &field)
{
    return [field](const ReportContext &context) { return context.text(field); };
}

ReportField date(const QString &field)
{
    return [field](const ReportContext &context) { return dateText(context.value(field)); };
}

ReportField number(const QString &field, int decimals)
{
    return [field, decimals](const ReportContext &context) {
        return numberText(context.value(field), decimals);
    };
}

ReportField mapped(const QString &field, const QHash<QString, QString> &texts)
{
    // QHash::value gives an empty string for a code the table lacks, so only the codes listed in
    // texts print anything.
    return [field, texts](const ReportContext &context) { return texts.value(context.text(field)); };
}

ReportField pageNumber()
{
    return [](const ReportContext &context) { return QString::number(context.pageNumber()); };
}

ReportField rowCount()
{
    // The count goes through formatNumber with 0 decimals rather than QString::number, so it gets
    // thousands grouping.
    return [](const ReportContext &context) { return PtBr::formatNumber(double(context.rowCount()), 0); };
}

ReportField sum(const QString &field, int decimals)
{
    return [field, decimals](const ReportContext &context) {
        return PtBr::formatMoney(context.sum(field), decimals);
    };
}

ReportField printedDate()
{
    return [](const ReportContext &context) { return PtBr::formatDate(context.printedAt().date()); };
}

ReportField printedTime()
{
    return [](const ReportContext &context) {
        return context.printedAt().time().toString(QStringLiteral("hh:mm:ss"));
    };
}

// A QDate or QDateTime is formatted directly. Any other non-null value is taken as the database's
// text, parsed by PtBr::fromDbText, and only its date is kept.
QString dateText(const QVariant &value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        return PtBr::formatDate(value.toDate());
    return PtBr::formatDate(PtBr::fromDbText(value.toString()).date());
}

QString numberText(const QVariant &value, int decimals)
{
    return value.isNull() ? QString() : PtBr::formatNumber(value.toDouble(), decimals);
}

} // namespace ReportFields
