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
    for (qsizetype i = text.size() - 3; i > 0; i -= 3)
        text.insert(i, u'.');
    if (!digits.fractionPart().isEmpty())
        text += u',' + digits.fractionPart();
    if (negative && !digits.isZero())
        text.prepend(u'-');
    return text;
}

} // namespace

namespace PtBr {

QString formatDate(const QDate &date)
{
    return date.toString(DateFormat);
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
    const quint64 magnitude = units < 0 ? 0 - quint64(units) : quint64(units);
    const DecimalDigits digits(QString::number(magnitude / Money::Scale),
                               QString::number(magnitude % Money::Scale).rightJustified(4, u'0'));
    return joined(units < 0, digits.rounded(decimals));
}

QDate parseDate(const QString &text)
{
    static const QRegularExpression shape(QStringLiteral("^([0-9]{2})/([0-9]{2})/([0-9]{4})$"));
    const QRegularExpressionMatch match = shape.match(text);
    if (!match.hasMatch())
        return {};
    return QDate(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
}

QString toDbText(const QDateTime &dateTime)
{
    return dateTime.toString(DbDateFormat + u' ' + TimeFormat);
}

QString toDbText(const QDate &date)
{
    return toDbText(QDateTime(date, QTime(0, 0), QTimeZone::utc()));
}

QDateTime fromDbText(const QString &text)
{
    const QDate date = QDate::fromString(text.left(10), DbDateFormat);
    QTime time(0, 0);
    if (text.size() != 10) {
        const bool separated = text.size() == 19 && (text.at(10) == u' ' || text.at(10) == u'T');
        time = separated ? QTime::fromString(text.mid(11), TimeFormat) : QTime();
    }
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time, QTimeZone::utc());
}

} // namespace PtBr
