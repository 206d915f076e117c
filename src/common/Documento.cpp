/*
 * Turns a typed or imported document into its reduced characters, decides whether it reads as a
 * CNPJ or a CPF, and formats it back. Le reduces the text with Reduz, builds a 14-character CNPJ
 * candidate and an 11-character CPF candidate from it, then tries them with CnpjValido and
 * CpfValido in an order set by the reduced length. The check digits themselves are left to
 * ValidaCpfCnpj.
 */
#include "Documento.h"

#include <algorithm>

#include "CommonFunctions.h"

namespace Documento {

namespace {

constexpr int TamanhoCnpj = 14;
constexpr int TamanhoCpf = 11;

bool separador(QChar c)
{
    return c == u'.' || c == u'/' || c == u'-' || c == u' ';
}

bool digito(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool maiuscula(QChar c)
{
    return c >= u'A' && c <= u'Z';
}

// Only 11 to 14 characters give a CNPJ candidate, passed through CompletaZeros to 14; any other
// length gives an empty text, which CnpjValido refuses on its size.
QString cnpjCandidato(const QString &reduzido)
{
    return reduzido.size() >= TamanhoCpf && reduzido.size() <= TamanhoCnpj
               ? CompletaZeros(reduzido, TamanhoCnpj)
               : QString();
}

QString cpfCandidato(const QString &reduzido)
{
    // A 14-character text starting with "000" gives its last 11 characters as the CPF, so
    // "00012345678909" gives "12345678909".
    if (reduzido.size() == TamanhoCnpj && reduzido.startsWith(QLatin1String("000")))
        return reduzido.mid(3);
    // Texts longer than 11 give an empty candidate, which CpfValido refuses; 11 or fewer go
    // through CompletaZeros to 11.
    return reduzido.size() <= TamanhoCpf ? CompletaZeros(reduzido, TamanhoCpf) : QString();
}

} // namespace

QString Reduz(const QString &texto)
{
    // Most documents come already reduced: the text itself, without a copy.
    if (std::none_of(texto.cbegin(), texto.cend(),
                     [](QChar c) { return separador(c) || (c >= u'a' && c <= u'z'); }))
        return texto;
    QString reduzido;
    reduzido.reserve(texto.size());
    for (const QChar c : texto) {
        if (separador(c))
            continue;
        // Only ASCII a to z are raised, by subtracting the fixed distance between 'a' and 'A';
        // accented letters are kept as they are, for the checks to refuse.
        reduzido += c >= u'a' && c <= u'z' ? QChar(c.unicode() - (u'a' - u'A')) : c;
    }
    return reduzido;
}

bool CnpjValido(const QString &reduzido)
{
    if (reduzido.size() != TamanhoCnpj)
        return false;
    const auto raiz = QStringView(reduzido).first(TamanhoCnpj - 2);
    const auto digitos = QStringView(reduzido).last(2);
    // Capitals are accepted only among the twelve root characters; the last two must be digits
    // before the check digits are even computed.
    return std::all_of(raiz.begin(), raiz.end(), [](QChar c) { return digito(c) || maiuscula(c); }) &&
           std::all_of(digitos.begin(), digitos.end(), digito) && ValidaCpfCnpj(reduzido, 0);
}

bool CpfValido(const QString &reduzido)
{
    return reduzido.size() == TamanhoCpf && SoDigitos(reduzido) && ValidaCpfCnpj(reduzido, 1);
}

Lido Le(const QString &texto, bool exigeCnpj)
{
    const QString reduzido = Reduz(texto);
    if (reduzido.isEmpty())
        return {Tipo::Nenhum, {}};
    const QString cnpj = cnpjCandidato(reduzido);
    const QString cpf = exigeCnpj ? QString() : cpfCandidato(reduzido);
    // At exactly 11 characters the CPF is tried first, so a text valid both ways reads as a CPF;
    // 12 to 14 characters try the CNPJ first.
    const bool cnpjPrimeiro = reduzido.size() > TamanhoCpf;
    if (cnpjPrimeiro && CnpjValido(cnpj))
        return {Tipo::Cnpj, cnpj};
    if (CpfValido(cpf))
        return {Tipo::Cpf, cpf};
    if (!cnpjPrimeiro && CnpjValido(cnpj))
        return {Tipo::Cnpj, cnpj};
    // An invalid document keeps the reduced text, not either padded candidate.
    return {Tipo::Invalido, reduzido};
}

bool CaractereAceito(QChar c)
{
    return digito(c) || maiuscula(c) || (c >= u'a' && c <= u'z') || separador(c);
}

QString Formata(const QString &documento)
{
    if (documento.size() == TamanhoCnpj)
        return FormataCnpj(documento);
    return documento.size() == TamanhoCpf ? FormataCpf(documento) : documento;
}

} // namespace Documento
