/*
 * Turns a double into the decimal digits of its shortest round-trip text and rounds on those
 * digits, carrying through runs of nines as on paper. The constructor normalizes the integer part,
 * so every later step can count on at least one digit and no leading zeros. fromDouble and rounded
 * both build their results through that constructor.
 */
#include "DecimalDigits.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "platform/QelmError.h"

namespace {

bool allZeros(const QString &digits)
{
    return std::all_of(digits.cbegin(), digits.cend(), [](QChar c) { return c == u'0'; });
}

} // namespace

DecimalDigits::DecimalDigits(const QString &integerPart, const QString &fractionPart)
    : m_integer(integerPart), m_fraction(fractionPart)
{
    qsizetype zeros = 0;
    // Stops one short of the end so that "000" keeps a single "0"; the isEmpty check below covers
    // an empty integer part.
    while (zeros < m_integer.size() - 1 && m_integer.at(zeros) == u'0')
        ++zeros;
    m_integer.remove(0, zeros);
    if (m_integer.isEmpty())
        m_integer = QStringLiteral("0");
}

DecimalDigits DecimalDigits::fromDouble(double value)
{
    if (!std::isfinite(value))
        throw QelmError(QStringLiteral("Valor numérico inválido."));
    // Fixed notation of the largest double has 309 digits, of the smallest subnormal about 330.
    std::array<char, 400> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                      std::chars_format::fixed);
    const QString text = QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
    const qsizetype point = text.indexOf(u'.');
    if (point < 0)
        return DecimalDigits(text, QString());
    return DecimalDigits(text.left(point), text.mid(point + 1));
}

DecimalDigits DecimalDigits::rounded(int decimals) const
{
    // Only the first dropped digit decides: with decimals 2, the fraction "005" looks at its '5'
    // and rounds up.
    const bool roundUp = m_fraction.size() > decimals && m_fraction.at(decimals) >= u'5';
    // Integer and kept fraction are joined so a carry can cross the point: 9.996 to 2 decimals
    // gives "999", the carry makes "1000", and that splits as "10" and "00".
    QString digits = m_integer + m_fraction.left(decimals).leftJustified(decimals, u'0');
    if (roundUp) {
        qsizetype i = digits.size() - 1;
        while (i >= 0 && digits.at(i) == u'9')
            digits[i--] = u'0';
        if (i < 0)
            digits.prepend(u'1');
        else
            digits[i] = QChar(digits.at(i).unicode() + 1);
    }
    const qsizetype integerSize = digits.size() - decimals;
    return DecimalDigits(digits.left(integerSize), digits.mid(integerSize));
}

bool DecimalDigits::isZero() const
{
    return allZeros(m_integer) && allZeros(m_fraction);
}
