/*
 * Builds the parameterised SQL condition of a filter on one column and appends it to a statement.
 * MontaFiltro checks every column or key name against identifier patterns before it enters the SQL
 * text, and turns the user's entry into a placeholder clause with bound values: a GLOB pattern for
 * text, one of six listed comparisons for numbers, a BETWEEN for dates, an equality for lookups.
 * FiltroValido checks the dates on its own, and Acrescenta joins the result onto a statement. A
 * bad name, operator, number or key throws QelmError.
 */
#include "common/FiltroCondicao.h"

#include <QRegularExpression>
#include <QTime>
#include <QTimeZone>

#include "platform/PtBr.h"
#include "platform/QelmError.h"

namespace {

void exigeIdentificador(const QString &nome, bool aceitaOrigem)
{
    static const QRegularExpression simples(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    // Both patterns are anchored at both ends, so the whole name must match; comOrigem also admits
    // one prefix followed by a single dot.
    static const QRegularExpression comOrigem(
        QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*\\.)?[A-Za-z_][A-Za-z0-9_]*$"));
    if (!(aceitaOrigem ? comOrigem : simples).match(nome).hasMatch())
        throw QelmError(QStringLiteral("Nome de coluna inválido no filtro: %1").arg(nome));
}

QString nomeCompleto(const FiltroCondicao::Coluna &coluna)
{
    // Each part is checked with the plain pattern, so a name or origin that itself contains a dot
    // is refused.
    exigeIdentificador(coluna.nome, false);
    if (coluna.origem.isEmpty())
        return coluna.nome;
    exigeIdentificador(coluna.origem, false);
    return coluna.origem + u'.' + coluna.nome;
}

// The text as a GLOB pattern matching it literally, each letter in every case when asked.
QString padraoGlob(const QString &texto, bool ignoraCaixa)
{
    QString padrao;
    // Works on code points through toUcs4, so a character outside the basic plane is one unit and
    // not two halves of a surrogate pair.
    for (const char32_t c : texto.toUcs4()) {
        QList<char32_t> formas{c};
        // Each GLOB wildcard becomes a one-character class, so a case-sensitive "a*b" becomes
        // a[*]b and matches the asterisk itself.
        if (c == U'*' || c == U'?' || c == U'[') {
            padrao += u'[' + QString::fromUcs4(&c, 1) + u']';
            continue;
        }
        if (ignoraCaixa) {
            // For "é" this gives [éÉ]; a character without other cases, such as a digit, keeps a
            // list of one and is written bare.
            for (const char32_t outra : {QChar::toLower(c), QChar::toUpper(c)}) {
                if (!formas.contains(outra))
                    formas.append(outra);
            }
        }
        const QString letras = QString::fromUcs4(formas.constData(), formas.size());
        padrao += formas.size() == 1 ? letras : u'[' + letras + u']';
    }
    return padrao;
}

QString operadorPermitido(const QString &escolha)
{
    static const QStringList permitidos{QStringLiteral("="),  QStringLiteral(">"),
                                        QStringLiteral("<"),  QStringLiteral(">="),
                                        QStringLiteral("<="), QStringLiteral("<>")};
    // Only the first word of the chosen entry counts: "<> diferente" gives "<>".
    const QString operador = escolha.section(u' ', 0, 0);
    if (!permitidos.contains(operador))
        throw QelmError(QStringLiteral("Operador inválido no filtro: %1").arg(escolha));
    return operador;
}

QVariant numeroLigado(FiltroCondicao::Tipo tipo, double numero)
{
    if (tipo == FiltroCondicao::Tipo::Decimal)
        return numero;
    // An integer column refuses a number that changes in the conversion: 2.5 becomes 2, differs
    // from 2.5, and throws.
    const auto inteiro = static_cast<qlonglong>(numero);
    if (static_cast<double>(inteiro) != numero)
        throw QelmError(QStringLiteral("Número inteiro inválido no filtro: %1").arg(numero));
    return inteiro;
}

QVariant chaveLigada(const FiltroCondicao::Coluna &coluna, const QVariant &chave)
{
    if (coluna.chaveTexto)
        return chave.toString();
    bool numero = false;
    // The conversion only tests that the key is numeric; the key is bound as given, not as the
    // converted double.
    chave.toDouble(&numero);
    if (!numero)
        throw QelmError(QStringLiteral("Chave numérica inválida no filtro: %1").arg(chave.toString()));
    return chave;
}

} // namespace

std::optional<FiltroCondicao::Falha> FiltroCondicao::FiltroValido(const Coluna &coluna,
                                                                   const Entrada &entrada)
{
    if (coluna.tipo != Tipo::Data && coluna.tipo != Tipo::DataHora)
        return std::nullopt;
    if (!entrada.dataInicial.isValid())
        return Falha{QStringLiteral("Data inicial inválida."), Caixa::DataInicial};
    if (!entrada.dataFinal.isValid())
        return Falha{QStringLiteral("Data final inválida."), Caixa::DataFinal};
    // A period of a single day passes; only a final date before the initial one fails.
    if (entrada.dataFinal < entrada.dataInicial)
        return Falha{QStringLiteral("Período inválido. Data inicial posterior à data final."),
                     Caixa::DataInicial};
    return std::nullopt;
}

FiltroCondicao::Condicao FiltroCondicao::MontaFiltro(const Coluna &coluna, const Entrada &entrada)
{
    const QString campo = nomeCompleto(coluna);
    switch (coluna.tipo) {
    case Tipo::Texto: {
        if (entrada.texto.isEmpty())
            return {};
        const QString padrao = padraoGlob(entrada.texto, !entrada.maiusculasMinusculas);
        // The pattern always ends with *, so the text matches as a prefix; qualquerParte adds a
        // leading * to match anywhere, so a case-sensitive "jo" becomes "*jo*".
        return {campo + QStringLiteral(" GLOB ?"),
                {(entrada.qualquerParte ? QStringLiteral("*") : QString()) + padrao + u'*'}};
    }
    case Tipo::Inteiro:
    case Tipo::Decimal:
        // An empty number means no condition, not an error.
        if (!entrada.numero)
            return {};
        return {campo + u' ' + operadorPermitido(entrada.operador) + QStringLiteral(" ?"),
                {numeroLigado(coluna.tipo, *entrada.numero)}};
    case Tipo::Data:
    case Tipo::DataHora:
        // Stored dates carry a time part, so both kinds take the whole of both days.
        if (!entrada.dataInicial.isValid() || !entrada.dataFinal.isValid())
            return {};
        return {campo + QStringLiteral(" BETWEEN ? AND ?"),
                {PtBr::toDbText(entrada.dataInicial),
                 PtBr::toDbText(QDateTime(entrada.dataFinal, QTime(23, 59, 59), QTimeZone::utc()))}};
    case Tipo::Pesquisa:
        // The key is checked before the empty test, so a bad key name throws even when nothing was
        // chosen; unlike the column name it may carry an origin prefix.
        exigeIdentificador(coluna.chave, true);
        if (entrada.chave.isNull() || entrada.chave.toString().isEmpty())
            return {};
        // The condition is on the key column, not on the column name built into campo.
        return {coluna.chave + QStringLiteral(" = ?"), {chaveLigada(coluna, entrada.chave)}};
    }
    // Reached only for a Tipo value outside the enumerators.
    return {};
}

FiltroCondicao::Condicao FiltroCondicao::Acrescenta(const Condicao &comando, const Condicao &condicao)
{
    if (condicao.sql.isEmpty())
        return comando;
    static const QRegularExpression where(QStringLiteral("\\bWHERE\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    // Any whole word WHERE in any case counts, wherever it stands in the statement.
    const QString ligacao = where.match(comando.sql).hasMatch() ? QStringLiteral(" and ")
                                                                : QStringLiteral(" WHERE ");
    // Parameters are concatenated in the same order as their placeholders appear in the joined
    // text.
    return {comando.sql + ligacao + condicao.sql, comando.params + condicao.params};
}
