/*
 * Builds Money values from doubles and pt-BR text in two steps. Each input first becomes decimal
 * digits rounded to four places. fromDigits then folds those digits into a count of
 * ten-thousandths. The shown text travels along only for the out-of-range message.
 */
#include "Money.h"

#include <QRegularExpression>
#include <QtNumeric>

#include "platform/DecimalDigits.h"
#include "platform/QelmError.h"

namespace {

constexpr int Decimals = 4;

} // namespace

Money Money::fromDouble(double value)
{
    const DecimalDigits digits = DecimalDigits::fromDouble(value).rounded(Decimals);
    // Seventeen significant digits name the double closely enough for the error message.
    return fromDigits(value < 0, digits, QString::number(value, 'g', 17));
}

Money Money::parse(const QString &text)
{
    static const QRegularExpression ptBr(
        QStringLiteral(R"(^(-?)([0-9]{1,3}(?:\.[0-9]{3})+|[0-9]+)(?:,([0-9]+))?$)"));
    const QRegularExpressionMatch match = ptBr.match(text.trimmed());
    if (!match.hasMatch())
        throw QelmError(QStringLiteral("\"%1\" não é um valor válido. Use vírgula para os decimais e "
                                       "ponto para os milhares, como em 1.234,56.")
                            .arg(text));
    // Thousands dots are removed, so "1.234,5" gives integer digits "1234" and fraction "5".
    const DecimalDigits digits(match.captured(2).remove(u'.'), match.captured(3));
    return fromDigits(!match.captured(1).isEmpty(), digits.rounded(Decimals), text);
}

double Money::toDouble() const
{
    return static_cast<double>(m_units) / Scale;
}

Money Money::fromDigits(bool negative, const DecimalDigits &digits, const QString &shownText)
{
    qint64 units = 0;
    for (const QChar digit : digits.integerPart() + digits.fractionPart()) {
        // Each digit is shifted in as units * 10 + digit; a qint64 overflow at either step throws
        // instead of wrapping.
        if (qMulOverflow(units, qint64(10), &units) ||
            qAddOverflow(units, qint64(digit.digitValue()), &units))
            throw QelmError(QStringLiteral("O valor %1 está fora da faixa permitida.").arg(shownText));
    }
    // The sign is applied after accumulation, so the magnitude is limited to the positive qint64
    // range.
    return Money(negative ? -units : units);
}
