#include <memory>

#include <QCoreApplication>
#include <QStringList>

#include "CliCommand.h"
#include "ConvertCommand.h"
#include "DemoCommand.h"
#include "InfoCommand.h"
#include "app/TDmConexao.h"

namespace {

const char *const kUsage = "uso: qelm-cli [--data-dir PASTA] COMANDO ...\n"
                           "comandos:\n"
                           "  info [--json]            verifica o arquivo de dados e mostra a operadora\n"
                           "  convert ORIGEM DESTINO   converte um arquivo Access (.mdb) para o formato do Qelm\n"
                           "  demo PASTA [--large]     cria uma pasta de dados de demonstração";

std::unique_ptr<CliCommand> commandFor(const QString &name, const QStringList &arguments, const QString &dataDirectory)
{
    if (name == QLatin1String("info"))
        return std::make_unique<InfoCommand>(arguments, dataDirectory);
    if (name == QLatin1String("convert"))
        return std::make_unique<ConvertCommand>(arguments, dataDirectory);
    if (name == QLatin1String("demo"))
        return std::make_unique<DemoCommand>(arguments, dataDirectory);
    return nullptr;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Qelm"));
    QStringList arguments = app.arguments().mid(1);

    QString dataDirectory = TDmConexao::diretorioPadrao();
    const int at = arguments.indexOf(QStringLiteral("--data-dir"));
    if (at >= 0) {
        if (at + 1 >= arguments.size()) {
            CliCommand::printError(QString::fromLatin1(kUsage));
            return CliCommand::Failed;
        }
        dataDirectory = arguments.at(at + 1);
        arguments.remove(at, 2);
    }
    if (arguments.isEmpty() || arguments.first() == QLatin1String("--help")) {
        CliCommand::printError(QString::fromLatin1(kUsage));
        return arguments.isEmpty() ? CliCommand::Failed : CliCommand::Ok;
    }
    auto command = commandFor(arguments.first(), arguments.mid(1), dataDirectory);
    if (!command) {
        CliCommand::printError(QStringLiteral("Comando desconhecido: %1\n%2").arg(arguments.first(), QString::fromLatin1(kUsage)));
        return CliCommand::Failed;
    }
    return command->run();
}
