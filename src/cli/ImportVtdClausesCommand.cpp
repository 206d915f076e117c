/*
 * Imports contract clauses from the VTD database named by the single argument, once the data
 * modules are open. A clause module and an importer are built on the modules' connection and
 * operator, the file is connected, and the import runs with console progress. Refused lines are
 * printed under the importer's heading, followed by the imported count. Exit is Ok with no refused
 * lines and FoundErrors with some. It is Failed on bad usage, a failed connection, or an import
 * that did not complete.
 */
#include "ImportVtdClausesCommand.h"

#include "ConsoleProgress.h"
#include "app/ModulosDados.h"
#include "clauses/ImportacaoClausulaVtd.h"
#include "clauses/TdmClausula.h"
#include "data/modules/TDMReqInfo.h"
#include "platform/QelmError.h"

namespace {

const QString kUsage = QStringLiteral("uso: qelm-cli [--data-dir PASTA] import-vtd-clauses VTD.mdb");

} // namespace

int ImportVtdClausesCommand::run()
{
    // Exactly one argument is accepted, and it must not look like an option.
    if (m_arguments.size() != 1 || m_arguments.first().startsWith(QLatin1String("--"))) {
        printError(kUsage);
        return Failed;
    }
    const QString arquivo = m_arguments.first();
    return comModulos([&](ModulosDados &modulos) {
        TdmClausula clausula(*modulos.conexao, modulos.reqInfo->Operadora(), *modulos.lookup);
        ImportacaoClausulaVtd importacao(*modulos.conexao, clausula, modulos.reqInfo->Operadora());
        // The lambda's returns must all have one type, so each enum value is cast to int.
        if (!importacao.Conecta(arquivo))
            return int(Failed);
        ImportacaoClausulaVtd::Resultado resultado;
        {
            // The progress object lives only for the import, so its output is closed before the
            // results are printed.
            ConsoleProgress progresso(QStringLiteral("Importando os dispositivos contratuais"));
            resultado = importacao.Importa(progresso.callback());
        }
        if (!resultado.realizada)
            return int(Failed);
        if (!resultado.erros.isEmpty()) {
            printOut(ImportacaoClausulaVtd::tituloErros);
            for (const QString &erro : std::as_const(resultado.erros))
                printOut(erro);
        }
        printOut(QStringLiteral("%1 dispositivo(s) contratual(is) importado(s).").arg(resultado.importados));
        return int(resultado.erros.isEmpty() ? Ok : FoundErrors);
    });
}
