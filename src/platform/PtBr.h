#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

class Money;

// What the user sees, in fixed pt-BR rules that never depend on the machine's locale, and the ISO
// text the database keeps dates in.
namespace PtBr {

// "dd/mm/yyyy" and "dd/mm/yyyy hh:mm:ss"; empty for a null value.
QString formatDate(const QDate &date);
QString formatDateTime(const QDateTime &dateTime);

// "." between thousands, "," before the decimals, rounded half away from zero: 1.234,56.
// Throws QelmError for NaN and infinities.
QString formatNumber(double value, int decimals);
QString formatMoney(const Money &value, int decimals = 2);

// Strict "dd/mm/yyyy"; an invalid QDate when the text is anything else or no such day exists.
QDate parseDate(const QString &text);
// "dd/mm/yyyy hh:mm:ss", "dd/mm/yyyy hh:mm" or "dd/mm/yyyy", blanks around ignored; invalid otherwise.
QDateTime parseDateTime(const QString &text);

// "yyyy-MM-dd HH:mm:ss", always with the time; empty for a null value.
QString toDbText(const QDateTime &dateTime);
QString toDbText(const QDate &date);

// Reads "yyyy-MM-dd HH:mm:ss", the same with "T" in place of the blank, and "yyyy-MM-dd" (midnight).
// The result is in UTC: the text is wall-clock time, and as local time a day on which daylight
// saving began at midnight would have no midnight. An invalid QDateTime for any other text.
QDateTime fromDbText(const QString &text);

} // namespace PtBr
