#pragma once

#include <QString>

// Completes generated numbers with their check digits, so every document in the demo data
// passes the program's own validation.
class CheckDigits {
public:
    // 8-digit root and 4-digit branch: 14 digits.
    static QString cnpj(qint64 root, int branch);
    // 9 digits: 11.
    static QString cpf(qint64 body);
    // 6 digits: 7.
    static QString cnes(int body);
    // 5 digits: the 6-character operator registration number.
    static QString operatorCode(int body);
    // "80498" and a 6-digit serial, then the check character (a digit or "X").
    static QString feeDocument(int serial);
};
