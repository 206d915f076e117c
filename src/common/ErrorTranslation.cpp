/*
 * Maps a raw error message to the text, message kind and end flag the main window shows, matching
 * on an upper-cased copy. The tests run in a fixed order and the first match wins. A message
 * matching none is offered to DiskFailure::text and otherwise passes through unchanged, with the
 * default Error kind.
 */
#include "ErrorTranslation.h"

#include "platform/DiskFailure.h"

namespace {

// The part before the first "IS NOT", keeping the blank before it.
QString antesDeIsNot(const QString &maiusculas)
{
    // Callers reach this only after finding "IS NOT" in the text, so the cut always falls before
    // it.
    return maiusculas.left(maiusculas.indexOf(QLatin1String("IS NOT")));
}

} // namespace

TraducaoErro TraduzMensagemErro(const QString &mensagem)
{
    // The translations are built from this copy, so a field name quoted in the message comes out
    // in capitals.
    const QString u = mensagem.toUpper();
    if (u.contains(QLatin1String("LINKFIELDS TO DETAIL MUST BE UNIQUE")) || u.contains(QLatin1String("KEY VIOLATION")))
        return {QStringLiteral("Registro já cadastrado.")};
    if (u.contains(QLatin1String("IS NOT A VALID DATE")))
        return {antesDeIsNot(u) + QStringLiteral(" não é uma data válida.")};
    if (u.contains(QLatin1String("IS NOT A VALID TIME")))
        return {antesDeIsNot(u) + QStringLiteral(" não é uma hora válida.")};
    if (u.contains(QLatin1String("IS NOT A VALID INTEGER VALUE")))
        return {antesDeIsNot(u) + QStringLiteral(" não é um número válido para este campo.")};
    if (u == QLatin1String("FIELD VALUE REQUIRED."))
        return {QStringLiteral("Campo de preenchimento obrigatório.")};
    if (u.startsWith(QLatin1String("FIELD")) && u.contains(QLatin1String("MUST HAVE A VALUE"))) {
        // From the 8th character, (position of the first "MUST") - 10 characters: the quoted name.
        const int tamanho = int(u.indexOf(QLatin1String("MUST"))) + 1 - 10;
        return {QStringLiteral("O campo ") + u.mid(7, qMax(0, tamanho)) + QStringLiteral(" deve ser preenchido")};
    }
    if (u.contains(QLatin1String("DATABASE")) && u.contains(QLatin1String("SHUTDOWN")))
        return {QStringLiteral("O SISTEMA CAIU !!!\rO Banco de dados esta indisponível.\r\r"
                               "O sistema será encerrado. Por favor, tente retornar mais tarde."),
                Prompter::Kind::Warning, true};
    // The disk check reads the message as received, not the upper-cased copy.
    if (const std::optional<QString> disco = DiskFailure::text(mensagem))
        return {*disco};
    return {mensagem};
}
