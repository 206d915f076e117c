#pragma once

#include <compare>

#include <QString>
#include <QtGlobal>

class DecimalDigits;

// An amount of money in ten-thousandths, the precision of the database's currency columns.
// Sums and comparisons are exact; a double appears only when converting at the edges.
class Money {
public:
    static constexpr qint64 Scale = 10000;

    constexpr Money() = default;
    static constexpr Money fromTenThousandths(qint64 units) { return Money(units); }

    // Rounds to 4 decimals, half away from zero, on the double's shortest decimal text, so 0.00015
    // gives 0.0002. Throws QelmError for NaN, infinities and amounts out of range.
    static Money fromDouble(double value);

    // pt-BR text: an optional "-", digits with "." only between groups of three thousands, and an
    // optional "," followed by the decimals ("1.240.294,00", "-12,5", "0,3333", "1234"). So "12.34"
    // is refused rather than guessed at. More than 4 decimals are rounded as in fromDouble.
    // Throws QelmError naming the text.
    static Money parse(const QString &text);

    constexpr qint64 tenThousandths() const { return m_units; }
    double toDouble() const;

    constexpr Money operator-() const { return Money(-m_units); }
    constexpr Money operator+(Money other) const { return Money(m_units + other.m_units); }
    constexpr Money operator-(Money other) const { return Money(m_units - other.m_units); }
    constexpr Money operator*(qint64 factor) const { return Money(m_units * factor); }
    constexpr Money &operator+=(Money other)
    {
        m_units += other.m_units;
        return *this;
    }
    constexpr Money &operator-=(Money other)
    {
        m_units -= other.m_units;
        return *this;
    }
    constexpr auto operator<=>(const Money &) const = default;

private:
    constexpr explicit Money(qint64 units) : m_units(units) {}
    static Money fromDigits(bool negative, const DecimalDigits &digits, const QString &shownText);

    qint64 m_units = 0;
};
