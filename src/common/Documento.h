#pragma once

#include <QString>

// The CNPJ and CPF as every path reads them: the register, the imports, the merge, the checks and
// the submission file. A CNPJ is numeric or alphanumeric (twelve digits or capital letters, then two
// check digits); a CPF is eleven digits.
namespace Documento {

enum class Tipo { Nenhum, Cnpj, Cpf, Invalido };

struct Lido {
    Tipo tipo = Tipo::Nenhum;
    // A CNPJ's 14 characters or a CPF's 11 digits; the reduced text when invalid.
    QString valor;
};

// The characters of a document as typed or imported: dots, slashes, dashes and blanks dropped,
// letters raised to capitals. Any other character is kept, for the check to refuse.
QString Reduz(const QString &texto);

// Exactly 14 characters: twelve digits or capitals and two digits, the check digits right.
bool CnpjValido(const QString &reduzido);
// Exactly 11 digits with the check digits right.
bool CpfValido(const QString &reduzido);

// Reads a document. A CNPJ comes as its 14 characters, or as 11 to 13 padded with zeros on the left;
// a CPF as its 11 digits, fewer padded, or as "000" and its 11 digits. exigeCnpj refuses a CPF.
// Otherwise a text of 11 characters or fewer is tried as a CPF first, a longer one as a CNPJ first,
// so a valid 14-character CNPJ is never read as a CPF.
Lido Le(const QString &texto, bool exigeCnpj);

// The character can stand in a CNPJ or CPF as typed: a digit, a letter, or a separator of the mask.
bool CaractereAceito(QChar c);

// 99.999.999/9999-99 for 14 characters, 999.999.999-99 for 11, the text itself otherwise.
QString Formata(const QString &documento);

} // namespace Documento
