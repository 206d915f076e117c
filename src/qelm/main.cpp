#include <QStringList>

#include "app/Prompter.h"
#include "app/TDmConexao.h"
#include "app/shell/QelmApplication.h"
#include "app/shell/Startup.h"
#include "app/ui/DialogPrompter.h"

int main(int argc, char **argv)
{
    QelmApplication app(argc, argv);
    DialogPrompter prompter;
    Prompter::install(&prompter);

    QString dataDirectory = TDmConexao::diretorioPadrao();
    const QStringList arguments = app.arguments();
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
