/*
 * Runs the application: installs dialog-based prompting, picks the data folder, runs the startup
 * sequence and enters the event loop only when startup ends at the main window.
 */
#include <QStringList>

#include "common/Prompter.h"
#include "data/TDmConexao.h"
#include "app/QelmApplication.h"
#include "app/Startup.h"
#include "widgets/DialogPrompter.h"

int main(int argc, char **argv)
{
    QelmApplication app(argc, argv);
    DialogPrompter prompter;
    Prompter::install(&prompter);

    QString dataDirectory = TDmConexao::diretorioPadrao();
    const QStringList arguments = app.arguments();
    // Only a value following the flag counts; index 0 is the program itself and -1 means the flag
    // is absent.
    const int at = arguments.indexOf(QStringLiteral("--data-dir"));
    if (at > 0 && at + 1 < arguments.size())
        dataDirectory = arguments.at(at + 1);

    int codigo = 0;
    {
        Startup startup(dataDirectory);
        if (startup.executa() == Startup::Desfecho::JanelaPrincipal)
            codigo = app.exec();
    }
    Prompter::install(nullptr);
    return codigo;
}
