/*
 * Imports an establishments file into the data folder from the command line. It prints each row
 * error with its line and field, a note for the errors left out of the list, an optional PDF of
 * the errors, and the totals. The exit is Ok when no row was refused, FoundErrors when some were,
 * and Failed on bad usage, a data file that is not current, an interrupted import or a QelmError.
 */
#include "ImportEstablishmentsCommand.h"

#include <QDir>

#include "ConsoleProgress.h"
#include "app/ModulosDados.h"
#include "data/modules/TDMReqInfo.h"
#include "network/ImportacaoEstabelecimentos.h"
#include "platform/QelmError.h"
#include "reports/TfrmRelConsiste.h"
#include "reports/engine/ReportPdfWriter.h"
#include "reports/engine/ReportProducer.h"

namespace {

const QString kUsage =
    QStringLiteral("uso: qelm-cli [--data-dir PASTA] import-establishments ARQUIVO [--errors-report ARQUIVO.pdf]");

} // namespace

int ImportEstablishmentsCommand::run()
{
    const std::optional<QString> relatorio = takeOption(QStringLiteral("--errors-report"));
    // The file must be the only argument left and must not look like an option; an --errors-report
    // without a value is also a usage error.
    if (m_arguments.size() != 1 || m_arguments.first().startsWith(QLatin1String("--")) ||
        (relatorio && relatorio->isEmpty())) {
        printError(kUsage);
        return Failed;
    }
    try {
        const std::unique_ptr<ModulosDados> modulos = abreModulos();
        // Unlike comModulos, a data file that is not current gives Failed here.
        if (!modulos)
            return Failed;
        ImportacaoEstabelecimentos importacao(*modulos->conexao, *modulos->hospital, modulos->reqInfo->Operadora());
        ImportacaoEstabelecimentos::Resultado resultado;
        {
            ConsoleProgress progresso(QStringLiteral("Importando estabelecimentos"));
            importacao.DefineProgresso(progresso.callback());
            resultado = importacao.Importa(m_arguments.first());
        }
        const ErrosImportacao &erros = importacao.Erros();
        for (const ErrosImportacao::Erro &erro : erros.erros())
            printOut(QStringLiteral("linha %1: %2: %3").arg(erro.linha).arg(erro.campo, erro.mensagem));
        // Errors beyond those listed are summed up in one line.
        if (erros.omitidos() > 0)
            printOut(erros.textoOmitidos());
        // The PDF is written only when it was asked for and there are errors to put in it.
        if (relatorio && erros.TemErros()) {
            const PreparedReport report = TfrmRelConsiste(0, erros.linhasRelatorio()).prepara();
            ReportPdfWriter::write(ReportProducer::produce(report.definition, *report.rows), *relatorio);
            printOut(QStringLiteral("Relatório de erros: %1").arg(QDir::toNativeSeparators(*relatorio)));
        }
        printOut(ImportacaoEstabelecimentos::Resumo(resultado.gravadas(), resultado.informadas));
        printOut(QStringLiteral("%1 linha(s) lida(s): %2 incluída(s), %3 atualizada(s), %4 recusada(s).")
                     .arg(resultado.lidas)
                     .arg(resultado.inseridas)
                     .arg(resultado.atualizadas)
                     .arg(resultado.recusadas));
        // An interruption is reported after the totals and gives Failed, even when rows were also
        // refused.
        if (!resultado.falha.isEmpty()) {
            printError(QStringLiteral("A importação foi interrompida: ") + resultado.falha);
            return Failed;
        }
        return resultado.recusadas > 0 ? FoundErrors : Ok;
    } catch (const QelmError &error) {
        printFailure(error);
        return Failed;
    }
}
