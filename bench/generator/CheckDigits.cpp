/*
 * Builds identification numbers by zero-padding their parts and appending modulo-11 check digits.
 * Where two digits are added, the second is computed over the digits including the first. The fee
 * document leaves its check character to DigitoDocumentoTaxa.
 */
#include "CheckDigits.h"

#include <initializer_list>

#include "common/CommonFunctions.h"

namespace {

// Σ digit × weight over the leading digits of text, one weight per digit.
int weightedSum(const QString &text, std::initializer_list<int> weights)
{
    int sum = 0;
    qsizetype i = 0;
    // Only as many leading characters are read as there are weights, which is how the second pass
    // covers the first check digit too.
    for (const int weight : weights)
        sum += text.at(i++).digitValue() * weight;
    return sum;
}

// The usual modulo-11 digit: 0 for a remainder below 2, else 11 minus the remainder.
QChar mod11Digit(int sum)
{
    const int remainder = sum % 11;
    return QChar(u'0' + (remainder < 2 ? 0 : 11 - remainder));
}

QString padded(qint64 value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

} // namespace

QString CheckDigits::cnpj(qint64 root, int branch)
{
    QString digits = padded(root, 8) + padded(branch, 4);
    digits += mod11Digit(weightedSum(digits, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    digits += mod11Digit(weightedSum(digits, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    return digits;
}

QString CheckDigits::cpf(qint64 body)
{
    QString digits = padded(body, 9);
    digits += mod11Digit(weightedSum(digits, {10, 9, 8, 7, 6, 5, 4, 3, 2}));
    digits += mod11Digit(weightedSum(digits, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
    return digits;
}

QString CheckDigits::cnes(int body)
{
    const QString digits = padded(body, 6);
    // For example, body 1 gives "000001". Only the last digit counts, so the sum is 1×2 = 2, the
    // remainder is 2, and the check digit is 11−2 = 9, giving "0000019".
    return digits + mod11Digit(weightedSum(digits, {7, 6, 5, 4, 3, 2}));
}

QString CheckDigits::operatorCode(int body)
{
    const QString digits = padded(body, 5);
    const int remainder = weightedSum(digits, {6, 5, 4, 3, 2}) % 11;
    // Unlike mod11Digit, a remainder of 0 gives 1 here and a remainder of 1 gives 0.
    return digits + QChar(u'0' + (remainder == 0 ? 1 : remainder == 1 ? 0 : 11 - remainder));
}

QString CheckDigits::feeDocument(int serial)
{
    const QString digits = QStringLiteral("80498") + padded(serial, 6);
    return digits + DigitoDocumentoTaxa(digits);
}
