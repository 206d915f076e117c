#include "CliCommand.h"

#include <cstdio>

#include "app/CommonFunctions.h"
#include "platform/QelmError.h"

namespace {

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
    std::fflush(stdout);
    std::fputs(forTerminal(text).constData(), stderr);
}

void CliCommand::printFailure(const QelmError &error)
{
    const bool database = dynamic_cast<const DatabaseError *>(&error) != nullptr;
    printError(database ? TraduzErroBanco(error.text()) : error.text());
}
