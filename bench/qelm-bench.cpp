// Runs one job of the program on a data folder, through the classes the program itself uses,
// so that scripts/bench.sh can time it beside a plain SQLite baseline of the same size.
//   compact DIR   compacts DIR/Requinfo.mdb as the start-up does
//   open DIR      connects to DIR/Requinfo.mdb (which compacts it first) and reads the operator

#include <cstdio>

#include <QCoreApplication>
#include <QStringList>

#include "app/TDmConexao.h"
#include "app/TOperadora.h"
#include "platform/QelmError.h"

namespace {

int run(const QString &job, const QString &folder)
{
    TDmConexao conexao(folder);
    if (job == QLatin1String("compact"))
        return conexao.CompactaBase(conexao.caminhoArquivoDados()) ? 0 : 1;
    if (!conexao.ConectaBase())
        return 1;
    TOperadora operadora;
    operadora.PreencheDaBase(conexao.ADOConnection());
    return operadora.CodigoOperadora().isEmpty() ? 1 : 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.size() != 2 || !QStringList{"compact", "open"}.contains(arguments.first())) {
        std::fputs("uso: qelm-bench compact|open PASTA\n", stderr);
        return 2;
    }
    try {
        return run(arguments.at(0), arguments.at(1));
    } catch (const QelmError &error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.text()));
        return 1;
    }
}
