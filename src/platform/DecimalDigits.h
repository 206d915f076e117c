#pragma once

#include <QString>

// An unsigned decimal number kept as the digits a person reads. Rounding works on those digits,
// so 1.005 rounds to 1.01 and not down, as the binary double 1.00499999... would.
class DecimalDigits {
public:
    // Both parts hold only the digits 0-9; leading zeros of the integer part are dropped.
    DecimalDigits(const QString &integerPart, const QString &fractionPart);

    // The shortest text that reads back as the same double; the sign is dropped.
    // Throws QelmError for infinities and NaN.
    static DecimalDigits fromDouble(double value);

    // Half away from zero; the fraction then has exactly `decimals` digits.
    DecimalDigits rounded(int decimals) const;

    const QString &integerPart() const { return m_integer; }
    const QString &fractionPart() const { return m_fraction; }
    bool isZero() const;

private:
    QString m_integer;
    QString m_fraction;
};
