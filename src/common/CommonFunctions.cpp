/*
 * Shared helpers for text and document numbers: ASCII digit filtering and padding, display masks,
 * check-digit validation for CPF, CNPJ, CNES and fee documents, Portuguese texts for common
 * database errors, and the version string. Among the unnamed-namespace helpers, aplicaMascara cuts
 * text into masked pieces. digitoVerificador computes one modulo-11 check digit, and ValidaCpfCnpj
 * calls it twice with different weight spans.
 */
#include "CommonFunctions.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <span>

#include <QAbstractItemModel>
#include <QStringList>

#include "BuildVersion.h"
#include "platform/DiskFailure.h"
#include "platform/QelmError.h"

namespace {

bool ehDigito(QChar c)
{
    return c >= u'0' && c <= u'9';
}

int valorDigito(QChar c)
{
    return ehDigito(c) ? c.unicode() - u'0' : 0;
}

// In a CNPJ a letter counts as its capital's code minus that of "0", as the alphanumeric CNPJ asks.
int valorCnpj(QChar c)
{
    // Lowercase folds to uppercase, so 'b' and 'B' both count 18; anything else goes to
    // valorDigito, which counts a non-digit as 0.
    if (c >= u'a' && c <= u'z')
        return c.unicode() - u'a' + u'A' - u'0';
    return c >= u'A' && c <= u'Z' ? c.unicode() - u'0' : valorDigito(c);
}

// Cuts the text into pieces of the given sizes and puts the separators between them, as an edit mask
// would; a short text leaves the later pieces empty.
QString aplicaMascara(const QString &texto, std::initializer_list<int> tamanhos, QStringView separadores)
{
    QString resultado;
    qsizetype inicio = 0;
    qsizetype separador = 0;
    // With sizes {3, 3, 2, 1} and "./-", "123456789" becomes "123.456/78-9". "12345" gives
    // "123.45/-", because separators are still added, and characters past the last piece are
    // dropped.
    for (const int tamanho : tamanhos) {
        if (inicio > 0)
            resultado += separadores.at(separador++);
        resultado += texto.mid(inicio, tamanho);
        inicio += tamanho;
    }
    return resultado;
}

int digitoVerificador(const QString &digitos, std::span<const int> pesos, int acrescimo, int (*valor)(QChar))
{
    int soma = acrescimo;
    for (size_t i = 0; i < pesos.size(); ++i)
        soma += valor(digitos.at(qsizetype(i))) * pesos[i];
    const int resto = soma % 11;
    // Remainders 0 and 1 give 0, so a sum of 100 gives 0 while 101 gives 11 - 2 = 9.
    return resto < 2 ? 0 : 11 - resto;
}

QelmError numeroInvalido(const QString &texto)
{
    return QelmError(QStringLiteral("\"%1\" não é um número válido.").arg(texto));
}

} // namespace

QString SomenteDigitos(const QString &texto)
{
    QString digitos;
    std::copy_if(texto.cbegin(), texto.cend(), std::back_inserter(digitos), ehDigito);
    return digitos;
}

QString CompletaZeros(const QString &texto, int tamanho)
{
    return texto.rightJustified(tamanho, u'0');
}

QString CompletaBrancos(const QString &texto, int tamanho)
{
    return texto.leftJustified(tamanho, u' ');
}

bool SoDigitos(const QString &texto)
{
    // An empty text counts as all digits, so TemNaoDigito of an empty text is false.
    return std::all_of(texto.cbegin(), texto.cend(), ehDigito);
}

bool TemNaoDigito(const QString &texto)
{
    return !SoDigitos(texto);
}

QString FormataCnpj(const QString &cnpj)
{
    // Only the blank test trims; the mask cuts the text as given, while FormataRegistroPlano masks
    // the trimmed text.
    return cnpj.trimmed().isEmpty() ? QString() : aplicaMascara(cnpj, {2, 3, 3, 4, 2}, u"../-");
}

QString FormataCpf(const QString &cpf)
{
    return cpf.trimmed().isEmpty() ? QString() : aplicaMascara(cpf, {3, 3, 3, 2}, u"..-");
}

QString FormataRegistroPlano(const QString &registro)
{
    return aplicaMascara(registro.trimmed(), {3, 3, 2, 1}, u"./-");
}

bool ValidaCpfCnpj(const QString &texto, int tipo)
{
    // The second digit's weights are the first digit's with one more in front; one table serves both.
    static constexpr std::array pesosCnpj{6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static constexpr std::array pesosCpf{11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    if (texto.trimmed().isEmpty() || (tipo != 0 && tipo != 1))
        return false;
    const std::span<const int> pesos = tipo == 0 ? std::span<const int>(pesosCnpj) : pesosCpf;
    const qsizetype tamanho = qsizetype(pesos.size()) + 1;
    // A CNPJ allows 14 characters and a CPF 11. Longer texts fail here because CompletaZeros pads
    // but never cuts.
    if (texto.size() > tamanho)
        return false;
    const QString digitos = CompletaZeros(texto, int(tamanho));
    const auto valor = tipo == 0 ? valorCnpj : valorDigito;
    // The first check digit weighs the characters before both check digits with every weight but
    // the first. The second uses every weight but the last, and that last weight, 2, reaches the
    // first check digit through acrescimo as 2 * primeiro.
    const int primeiro = digitoVerificador(digitos, pesos.subspan(1), 0, valor);
    const int segundo = digitoVerificador(digitos, pesos.first(pesos.size() - 1), 2 * primeiro, valor);
    return valor(digitos.at(tamanho - 2)) == primeiro && valor(digitos.at(tamanho - 1)) == segundo;
}

bool ValidaCnes(const QString &texto)
{
    if (texto.isEmpty())
        return false;
    // Blanks anywhere are removed; a text of only blanks then fails toInt and throws.
    const QString semBrancos = QString(texto).remove(u' ');
    bool numero = false;
    const int valor = semBrancos.toInt(&numero);
    // SoDigitos also rejects the signs that toInt would accept, and a value beyond the int range
    // fails toInt and throws as well.
    if (!numero || !SoDigitos(semBrancos))
        throw numeroInvalido(texto);
    // The round trip through int drops leading zeros, and CompletaZeros pads back to seven, e.g.
    // "12345" becomes "0012345".
    const QString digitos = CompletaZeros(QString::number(valor), 7);
    int soma = 0;
    // The first six digits weigh 7 down to 2, and remainders 0 and 1 give check digit 0.
    for (int i = 0; i < 6; ++i)
        soma += valorDigito(digitos.at(i)) * (7 - i);
    const int resto = soma % 11;
    return valorDigito(digitos.at(6)) == (resto > 1 ? 11 - resto : 0);
}

QString DigitoDocumentoTaxa(const QString &documento)
{
    static constexpr std::array pesos{7, 8, 9, 2, 3, 4, 5, 6, 7, 8, 9};
    const QString inicio = documento.left(qsizetype(pesos.size()));
    if (inicio.size() < qsizetype(pesos.size()))
        return {};
    int soma = 0;
    for (size_t i = 0; i < pesos.size(); ++i) {
        const QChar c = inicio.at(qsizetype(i));
        if (!ehDigito(c))
            throw numeroInvalido(documento);
        soma += valorDigito(c) * pesos[i];
    }
    const int resto = soma % 11;
    // Unlike the other checks, the remainder itself is the check character, with 10 written as
    // "X".
    return resto == 10 ? QStringLiteral("X") : QString::number(resto);
}

QString TraduzErro(const QelmError &erro)
{
    return dynamic_cast<const DatabaseError *>(&erro) ? TraduzErroBanco(erro.text()) : erro.text();
}

QString TraduzErroBanco(const QString &mensagem)
{
    const auto contem = [&mensagem](const QStringList &trechos, Qt::CaseSensitivity caixa) {
        return std::any_of(trechos.cbegin(), trechos.cend(),
                           [&](const QString &trecho) { return mensagem.contains(trecho, caixa); });
    };
    // The checks run in this order and the first match wins. A message matching none goes to
    // DiskFailure and then to the generic prefix.
    if (contem({"currently locked", "database is locked", "database table is locked"}, Qt::CaseSensitive))
        return QStringLiteral("Registro está sendo alterado por outro usuário");
    if (contem({"is not a valid integer value", "datatype mismatch"}, Qt::CaseSensitive))
        return QStringLiteral("Houve um erro de conversão ao tentar gravar os dados.");
    const QString arquivoAusente = QStringLiteral("Não foi possível localizar o arquivo ");
    if (contem({"COULD NOT FIND FILE"}, Qt::CaseInsensitive)) {
        // The search for "file" is case-sensitive, so an all-uppercase message yields no name.
        // Otherwise the text after the first lowercase "file" is appended as it stands.
        const qsizetype arquivo = mensagem.indexOf(QLatin1String("file"));
        return arquivoAusente + (arquivo < 0 ? QString() : mensagem.mid(arquivo + 4));
    }
    // SQLite names no file; whatever Qt appends after its message is not a file name either.
    if (contem({"unable to open database file"}, Qt::CaseInsensitive))
        return arquivoAusente;
    if (contem({"CREATE DUPLICATE VALUES IN THE INDEX, PRIMARY KEY, OR RELATIONSHIP",
                "UNIQUE constraint failed", "PRIMARY KEY must be unique"},
               Qt::CaseInsensitive))
        return QStringLiteral("Houve violação de chave primária");
    if (const std::optional<QString> disco = DiskFailure::text(mensagem))
        return *disco;
    return QStringLiteral("Operação não realizada! Ocorreu o erro:  ") + mensagem;
}

QString VersaoAplicacao(bool comPontos)
{
    QStringList partes;
    // Each part is the text of number + 100 from its third character on, e.g. 2 gives "102" and
    // then "2".
    for (const int numero : {BuildVersion::major, BuildVersion::minor, BuildVersion::release})
        partes << QString::number(numero + 100).mid(2);
    return partes.join(comPontos ? QStringLiteral(".") : QString());
}

bool LoteSemDesdobramento(int codigoLote)
{
    return codigoLote >= 21 && codigoLote <= 24;
}

void EsvaziaTabela(QAbstractItemModel &tabela)
{
    const int linhas = tabela.rowCount();
    // An empty model is left alone, so removeRows is only called when there are rows to remove.
    if (linhas > 0 && !tabela.removeRows(0, linhas))
        throw QelmError(QStringLiteral("Não foi possível esvaziar a tabela."));
}
