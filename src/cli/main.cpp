/*
 * Entry point of the command-line tool. It reads the raw arguments first to choose the application
 * class: QApplication only for a report preview, QCoreApplication for validate, and
 * QGuiApplication on the offscreen platform for everything else. It then removes --data-dir and
 * its value, falling back to TDmConexao::diretorioPadrao. The first remaining word picks a
 * CliCommand subclass, which gets the rest of the arguments, and that command's run() becomes the
 * exit code.
 */
#include <memory>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QStringList>

#include "CheckCommand.h"
#include "CliCommand.h"
#include "ConvertAccessChildCommand.h"
#include "ConvertCommand.h"
#include "DemoCommand.h"
#include "GenerateCommand.h"
#include "ImportEstablishmentsCommand.h"
#include "ImportVtdClausesCommand.h"
#include "ImportVtdEstablishmentsCommand.h"
#include "InfoCommand.h"
#include "PlansCommand.h"
#include "PublishedClausesCommand.h"
#include "ReleaseCommand.h"
#include "ReportCommand.h"
#include "SendCommand.h"
#include "StatementCommand.h"
#include "UpdateCommand.h"
#include "ValidateCommand.h"
#include "data/AccessConversionProcess.h"
#include "data/TDmConexao.h"

namespace {

// UTF-8 source text: read as UTF-8, never as Latin-1, or every accented letter comes out twice encoded.
QString usage()
{
    // The same text serves --help, a missing command, a --data-dir without a value and an unknown
    // command.
    return QStringLiteral(
    "uso: qelm-cli [--data-dir PASTA] COMANDO ...\n"
    "comandos:\n"
    "  info [--json]            verifica o arquivo de dados e mostra a operadora\n"
    "  convert ORIGEM DESTINO   converte um arquivo Access (.mdb) para o formato do Qelm\n"
    "  demo PASTA [--large] [--self-managed]\n"
    "                           cria uma pasta de dados de demonstração (--large: uma operadora\n"
    "                           grande; --self-managed: uma operadora de autogestão)\n"
    "  report --list            lista os relatórios e suas opções\n"
    "  report NOME [opções] --format pdf|html|txt|csv|qrp --out ARQUIVO\n"
    "                           gera um relatório\n"
    "  report NOME [opções] --preview\n"
    "                           mostra o relatório na janela de visualização\n"
    "  check [--plan SEQ_PLANO] [--json]\n"
    "                           verifica os planos ainda não enviados (ou um registro)\n"
    "  generate (--plans NR[,NR...] | --all) [--now \"dd/mm/aaaa hh:mm:ss\"]\n"
    "                           gera o arquivo de envio dos planos consistentes escolhidos\n"
    "  send (--plans NR[,NR...] | --all) (--password-file ARQUIVO | --password-stdin)\n"
    "       [--release-pending] gera, transmite e registra o protocolo nos planos; --release-pending\n"
    "                           libera planos que aguardam o protocolo de uma transmissão anterior\n"
    "  validate ARQUIVO.QEL [--json]\n"
    "                           confere um arquivo de envio antes da transmissão: ordem, tamanho e\n"
    "                           codificação das linhas, campos e totais; com --data-dir, também os\n"
    "                           planos e estabelecimentos contra o arquivo de dados\n"
    "  plans [--unsent | --sent | --all] [--json]\n"
    "                           lista os planos da manutenção (--unsent/--sent: só os não enviados ou\n"
    "                           os enviados; --all: todas as linhas da tabela de planos)\n"
    "  release --plans NR[,NR...]\n"
    "                           libera planos enviados à KDV para retificação\n"
    "  statement [--json | --xlsx ARQUIVO]\n"
    "                           mostra o demonstrativo de pagamentos efetuados: planos a pagar,\n"
    "                           taxas pagas (em TRP) e o saldo para novo envio (--xlsx: grava o\n"
    "                           resumo, as taxas e as listas de planos numa planilha)\n"
    "  import-vtd-establishments VTD.mdb\n"
    "                           importa os estabelecimentos de saúde da operadora do banco de dados\n"
    "                           do sistema VTD\n"
    "  import-establishments ARQUIVO [--errors-report ARQUIVO.pdf]\n"
    "                           importa estabelecimentos de saúde de um arquivo texto de colunas fixas\n"
    "                           (--errors-report: grava o relatório de erros em PDF)\n"
    "  import-vtd-clauses VTD.mdb\n"
    "                           importa os dispositivos contratuais do banco de dados do sistema VTD\n"
    "  published-clauses ARQUIVO [--import COD[,COD...] | --import-all] [--rtf SAIDA.rtf]\n"
    "                           lista os dispositivos publicados ainda não cadastrados ou importa os\n"
    "                           escolhidos como dispositivos da operadora (--rtf: grava a lista num\n"
    "                           documento RTF)\n"
    "  update RequinfoKDV.mdb [--json]\n"
    "                           aplica o arquivo recebido da KDV: mescla num arquivo de dados atual,\n"
    "                           substitui um que não está atualizado; mostra o que mudou por tabela");
}

// dataDirectoryGiven: --data-dir was on the command line, which validate needs to know.
std::unique_ptr<CliCommand> commandFor(const QString &name, const QStringList &arguments,
                                       const QString &dataDirectory, bool dataDirectoryGiven)
{
    // Names are matched exactly and case-sensitively. An unknown name returns null, which main
    // reports.
    if (name == QLatin1String("info"))
        return std::make_unique<InfoCommand>(arguments, dataDirectory);
    if (name == QLatin1String("convert"))
        return std::make_unique<ConvertCommand>(arguments, dataDirectory);
    // The Access conversion child command takes its name from AccessConversionProcess and is not
    // listed in the usage.
    if (name == QLatin1String(AccessConversionProcess::ChildCommand))
        return std::make_unique<ConvertAccessChildCommand>(arguments, dataDirectory);
    if (name == QLatin1String("demo"))
        return std::make_unique<DemoCommand>(arguments, dataDirectory);
    if (name == QLatin1String("report"))
        return std::make_unique<ReportCommand>(arguments, dataDirectory);
    if (name == QLatin1String("check"))
        return std::make_unique<CheckCommand>(arguments, dataDirectory);
    if (name == QLatin1String("generate"))
        return std::make_unique<GenerateCommand>(arguments, dataDirectory);
    if (name == QLatin1String("send"))
        return std::make_unique<SendCommand>(arguments, dataDirectory);
    // validate gets an empty directory unless --data-dir was given, so the default directory never
    // makes it check against a data file.
    if (name == QLatin1String("validate"))
        return std::make_unique<ValidateCommand>(arguments, dataDirectoryGiven ? dataDirectory : QString());
    if (name == QLatin1String("plans"))
        return std::make_unique<PlansCommand>(arguments, dataDirectory);
    if (name == QLatin1String("statement"))
        return std::make_unique<StatementCommand>(arguments, dataDirectory);
    if (name == QLatin1String("release"))
        return std::make_unique<ReleaseCommand>(arguments, dataDirectory);
    if (name == QLatin1String("import-establishments"))
        return std::make_unique<ImportEstablishmentsCommand>(arguments, dataDirectory);
    if (name == QLatin1String("import-vtd-establishments"))
        return std::make_unique<ImportVtdEstablishmentsCommand>(arguments, dataDirectory);
    if (name == QLatin1String("import-vtd-clauses"))
        return std::make_unique<ImportVtdClausesCommand>(arguments, dataDirectory);
    if (name == QLatin1String("published-clauses"))
        return std::make_unique<PublishedClausesCommand>(arguments, dataDirectory);
    if (name == QLatin1String("update"))
        return std::make_unique<UpdateCommand>(arguments, dataDirectory);
    return nullptr;
}

// Without a runtime folder Qt warns on every run; a private one of our own keeps the output clean.
void providePrivateRuntimeDirectory()
{
    // A runtime directory already set in the environment is kept.
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    // One folder per user name under the temporary directory; with USER unset, the name ends at
    // the hyphen.
    const QString runtime =
        QDir::temp().filePath(QStringLiteral("qelm-runtime-%1").arg(QString::fromLocal8Bit(qgetenv("USER"))));
    QDir().mkpath(runtime);
    // Owner-only access, as Qt expects of a runtime directory.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The variable must be set before the application object is built, which main does only after
    // calling this.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
}

// The command named on the command line, its options before it passed over.
QString commandName(const QStringList &rawArguments)
{
    // --data-dir and the word after it are skipped, so ["--data-dir", "/x", "validate", "a.QEL"]
    // yields "validate". Any other word, an option included, is returned as the name.
    for (int i = 0; i < rawArguments.size(); ++i) {
        if (rawArguments.at(i) == QLatin1String("--data-dir"))
            ++i;
        else
            return rawArguments.at(i);
    }
    // No command at all gives an empty name, which needsGui treats as needing a GUI application.
    return QString();
}

// Commands that never measure text nor draw: a core application starts several times faster than
// a GUI one (no platform plugin, no font configuration), which a quick check of a file feels.
bool needsGui(const QStringList &rawArguments)
{
    return commandName(rawArguments) != QLatin1String("validate");
}

} // namespace

int main(int argc, char *argv[])
{
    // The arguments are read from argv because the application class, which is chosen from them,
    // does not exist yet.
    QStringList rawArguments;
    for (int i = 1; i < argc; ++i)
        rawArguments << QString::fromLocal8Bit(argv[i]);
    const bool preview = ReportCommand::wantsPreview(rawArguments);
    // Once this is decided, a platform the user already set in QT_QPA_PLATFORM is left alone.
    const bool gui = needsGui(rawArguments);
    // Reports measure text, which takes a GUI application; only the preview shows a window.
    if (gui && !preview && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    providePrivateRuntimeDirectory();
    std::unique_ptr<QCoreApplication> app;
    if (preview)
        app = std::make_unique<QApplication>(argc, argv);
    else if (gui)
        app = std::make_unique<QGuiApplication>(argc, argv);
    else
        app = std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Qelm"));
    // From here on the application's own argument list is used, without the program name.
    QStringList arguments = app->arguments().mid(1);

    QString dataDirectory = TDmConexao::diretorioPadrao();
    // Only the first --data-dir is taken, wherever it stands, and both the option and its value
    // are removed before dispatch.
    const int at = arguments.indexOf(QStringLiteral("--data-dir"));
    if (at >= 0) {
        // --data-dir as the last word has no value, so the run fails with the usage.
        if (at + 1 >= arguments.size()) {
            CliCommand::printError(usage());
            return CliCommand::Failed;
        }
        dataDirectory = arguments.at(at + 1);
        arguments.remove(at, 2);
    }
    // No words left after --data-dir counts as a missing command, and --help counts only as the
    // first word.
    if (arguments.isEmpty() || arguments.first() == QLatin1String("--help")) {
        if (arguments.isEmpty()) {
            CliCommand::printError(usage());
            return CliCommand::Failed;
        }
        CliCommand::printOut(usage());
        return CliCommand::Ok;
    }
    // at >= 0 tells commandFor whether --data-dir was given.
    auto command = commandFor(arguments.first(), arguments.mid(1), dataDirectory, at >= 0);
    // An unknown name prints the name and the usage together, and the run fails.
    if (!command) {
        CliCommand::printError(QStringLiteral("Comando desconhecido: %1\n%2")
                                   .arg(arguments.first(), usage()));
        return CliCommand::Failed;
    }
    // The command's result becomes the process exit status.
    return command->run();
}
