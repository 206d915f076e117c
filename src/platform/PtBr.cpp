/*
 * Formats and reads dates, date-times and numbers in fixed pt-BR patterns, and converts dates to
 * and from the database's ISO text. Numbers and money go through DecimalDigits and share joined
 * for grouping and sign. formatDate and fromDbText build or read their text by hand; the other
 * conversions use Qt format strings. Times read from the database are UTC.
 */
#include "PtBr.h"

#include <QRegularExpression>
#include <QTimeZone>

#include "platform/DecimalDigits.h"
#include "platform/Money.h"

namespace {

const QString DateFormat = QStringLiteral("dd/MM/yyyy");
const QString TimeFormat = QStringLiteral("HH:mm:ss");
const QString DbDateFormat = QStringLiteral("yyyy-MM-dd");

QString joined(bool negative, const DecimalDigits &digits)
{
    QString text = digits.integerPart();
    // Dots go in from the right in steps of three and stop before position 0: "1234567" gives
    // "1.234.567", while "123" gets none.
    for (qsizetype i = text.size() - 3; i > 0; i -= 3)
        text.insert(i, u'.');
    if (!digits.fractionPart().isEmpty())
        text += u',' + digits.fractionPart();
    // A value that rounds to zero shows without a minus sign.
    if (negative && !digits.isZero())
        text.prepend(u'-');
    return text;
}

} // namespace

namespace PtBr {

QString formatDate(const QDate &date)
{
    // Written out directly: reports format a date per row, and QDate::toString parses its format
    // every time. Years outside four digits keep Qt's forms.
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    if (!date.isValid() || year < 1 || year > 9999)
        return date.toString(DateFormat);
    // Each field is zero-padded to its width, so year 987 becomes "0987".
    const char16_t text[10] = {char16_t(u'0' + day / 10),          char16_t(u'0' + day % 10),
                               u'/',
                               char16_t(u'0' + month / 10),        char16_t(u'0' + month % 10),
                               u'/',
                               char16_t(u'0' + year / 1000),       char16_t(u'0' + year / 100 % 10),
                               char16_t(u'0' + year / 10 % 10),    char16_t(u'0' + year % 10)};
    return QString(reinterpret_cast<const QChar *>(text), 10);
}

QString formatDateTime(const QDateTime &dateTime)
{
    return dateTime.toString(DateFormat + u' ' + TimeFormat);
}

QString formatNumber(double value, int decimals)
{
    return joined(value < 0, DecimalDigits::fromDouble(value).rounded(decimals));
}

QString formatMoney(const Money &value, int decimals)
{
    const qint64 units = value.tenThousandths();
    // The magnitude is computed in unsigned arithmetic so that negating the smallest qint64 cannot
    // overflow.
    const quint64 magnitude = units < 0 ? 0 - quint64(units) : quint64(units);
    // Splits ten-thousandths into whole and four-digit fraction parts: 12345 units gives "1" and
    // "2345", and 5 units gives "0" and "0005".
    const DecimalDigits digits(QString::number(magnitude / Money::Scale),
                               QString::number(magnitude % Money::Scale).rightJustified(4, u'0'));
    return joined(units < 0, digits.rounded(decimals));
}

QDate parseDate(const QString &text)
{
    // Only the shape is checked here; QDate itself rejects impossible days such as 31/02 and
    // yields an invalid date.
    static const QRegularExpression shape(QStringLiteral("^([0-9]{2})/([0-9]{2})/([0-9]{4})$"));
    const QRegularExpressionMatch match = shape.match(text);
    if (!match.hasMatch())
        return {};
    return QDate(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
}

QDateTime parseDateTime(const QString &text)
{
    // Formats are tried from the longest to the shortest, and the first valid read wins.
    for (const char *format : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy"}) {
        const QDateTime read = QDateTime::fromString(text.trimmed(), QLatin1String(format));
        if (read.isValid())
            return read;
    }
    return {};
}

QString toDbText(const QDateTime &dateTime)
{
    return dateTime.toString(DbDateFormat + u' ' + TimeFormat);
}

QString toDbText(const QDate &date)
{
    // A date is written as its day at "00:00:00".
    return toDbText(QDateTime(date, QTime(0, 0), QTimeZone::utc()));
}

namespace {

// The digits at [from, from + count) as a number; -1 when any is not a digit. Reports read
// hundreds of thousands of dates, and QDate::fromString parses its format string each time.
int digitsAt(const QString &text, int from, int count)
{
    // There is no bounds check: callers must keep from + count within the text.
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

} // namespace

QDateTime fromDbText(const QString &text)
{
    // Only the two exact lengths are accepted, which also keeps every digitsAt read inside the
    // text.
    if (text.size() != 10 && text.size() != 19)
        return {};
    if (text.at(4) != u'-' || text.at(7) != u'-')
        return {};
    // A non-digit gives -1, which makes the month or day invalid and so the whole date.
    const QDate date(digitsAt(text, 0, 4), digitsAt(text, 5, 2), digitsAt(text, 8, 2));
    QTime time(0, 0);
    if (text.size() == 19) {
        const bool separated =
            (text.at(10) == u' ' || text.at(10) == u'T') && text.at(13) == u':' && text.at(16) == u':';
        const int hour = digitsAt(text, 11, 2);
        const int minute = digitsAt(text, 14, 2);
        const int second = digitsAt(text, 17, 2);
        // Any misplaced separator or non-digit gives a null QTime and so an invalid result; QTime
        // itself rejects values such as hour 24.
        time = separated && hour >= 0 && minute >= 0 && second >= 0 ? QTime(hour, minute, second) : QTime();
    }
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time, QTimeZone::utc());
}

} // namespace PtBr
