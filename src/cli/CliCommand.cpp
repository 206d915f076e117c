/*
 * Holds what the commands share: terminal output, opening the data folder as the program's
 * modules, and taking options out of the argument list. takeOption and takeFlag remove what they
 * take, so a command can treat any argument still left in m_arguments as unknown.
 */
#include "CliCommand.h"

#include <cstdio>

#include <QDir>

#include "ConsoleProgress.h"
#include "app/ModulosDados.h"
#include "common/CommonFunctions.h"
#include "common/StartupMessages.h"
#include "data/TDmConexao.h"
#include "platform/QelmError.h"

namespace {

// Both "\r\n" and a lone "\r" become "\n", and one newline is appended; for example "a\r\nb\rc" is
// written as "a\nb\nc\n".
QByteArray forTerminal(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.toUtf8() + '\n';
}

} // namespace

void CliCommand::printOut(const QString &text)
{
    std::fputs(forTerminal(text).constData(), stdout);
}

void CliCommand::printError(const QString &text)
{
    // Flushing standard output first keeps earlier normal output ahead of the error when both
    // reach the same terminal.
    std::fflush(stdout);
    std::fputs(forTerminal(text).constData(), stderr);
}

void CliCommand::printFailure(const QelmError &error)
{
    printError(TraduzErro(error));
}

int CliCommand::comModulos(const std::function<int(ModulosDados &)> &job) const
{
    try {
        const std::unique_ptr<ModulosDados> modulos = abreModulos();
        // A null result means the data file is not current, and abreModulos has already printed
        // why.
        return modulos ? job(*modulos) : FoundErrors;
    } catch (const QelmError &error) {
        printFailure(error);
        return Failed;
    }
}

std::unique_ptr<ModulosDados> CliCommand::abreModulos() const
{
    auto modulos = std::make_unique<ModulosDados>();
    modulos->conexao = std::make_unique<TDmConexao>(m_dataDirectory);
    {
        ConsoleProgress progress(QStringLiteral("Abrindo o arquivo de dados"));
        // The callback refers to the progress object, so it is set only for ConectaBase and
        // cleared before that object goes out of scope.
        modulos->conexao->DefineBarraProgresso(progress.callback());
        const bool atual = modulos->conexao->ConectaBase();
        modulos->conexao->DefineBarraProgresso({});
        if (!atual) {
            printError(StartupMessages::arquivoNaoAtualizado(
                QDir::toNativeSeparators(modulos->conexao->DiretorioAplicacao())));
            return nullptr;
        }
    }
    // The modules are created only once the connection is open and current.
    modulos->criaModulos();
    return modulos;
}

QStringList CliCommand::registros(const QString &lista)
{
    QStringList numeros;
    // Empty pieces are skipped, so "1,,2" gives two numbers.
    for (const QString &parte : lista.split(QLatin1Char(','), Qt::SkipEmptyParts))
        numeros.append(SomenteDigitos(parte));
    return numeros;
}

std::optional<QString> CliCommand::takeOption(const QString &option)
{
    const int at = int(m_arguments.indexOf(option));
    if (at < 0)
        return std::nullopt;
    // When the option comes last, the answer is an empty text and only the option itself is
    // removed; for example ["x", "--plan"] answers "" and leaves ["x"].
    const QString value = at + 1 < m_arguments.size() ? m_arguments.at(at + 1) : QString();
    m_arguments.remove(at, at + 1 < m_arguments.size() ? 2 : 1);
    return value;
}
