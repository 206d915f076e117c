/*
 * Imports the operator's health establishments from the VTD database named by the single argument.
 * It follows the same connect, import with progress, then report flow as the clause import. Here
 * the modules are opened directly through abreModulos inside a try block. A QelmError thrown
 * anywhere in it is printed and ends the run with Failed.
 */
#include "ImportVtdEstablishmentsCommand.h"

#include "ConsoleProgress.h"
#include "app/ModulosDados.h"
#include "data/modules/TDMReqInfo.h"
#include "network/ImportacaoVtd.h"
#include "platform/QelmError.h"

namespace {

const QString kUsage = QStringLiteral("uso: qelm-cli [--data-dir PASTA] import-vtd-establishments VTD.mdb");

} // namespace

int ImportVtdEstablishmentsCommand::run()
{
    if (m_arguments.size() != 1 || m_arguments.first().startsWith(QLatin1String("--"))) {
        printError(kUsage);
        return Failed;
    }
    const QString arquivo = m_arguments.first();
    try {
        // A null result from abreModulos ends the run with Failed, before any import object is
        // built.
        const std::unique_ptr<ModulosDados> modulos = abreModulos();
        if (!modulos)
            return Failed;
        ImportacaoVtd importacao(*modulos->conexao, *modulos->hospital, modulos->reqInfo->Operadora());
        if (!importacao.Conecta(arquivo))
            return Failed;
        ImportacaoVtd::Resultado resultado;
        {
            ConsoleProgress progresso(QStringLiteral("Importando os estabelecimentos de saúde"));
            // Only a result with realizada set goes on to print errors and the count; otherwise
            // the run returns Failed.
            resultado = importacao.Importa(progresso.callback());
        }
        if (!resultado.realizada)
            return Failed;
        if (!resultado.erros.isEmpty()) {
            printOut(ImportacaoVtd::tituloErros);
            for (const QString &erro : std::as_const(resultado.erros))
                printOut(erro);
        }
        printOut(QStringLiteral("%1 estabelecimento(s) de saúde importado(s).").arg(resultado.importados));
        // Refused lines still leave the accepted ones imported; they only turn the exit code into
        // FoundErrors.
        return resultado.erros.isEmpty() ? Ok : FoundErrors;
    } catch (const QelmError &error) {
        printFailure(error);
        return Failed;
    }
}
