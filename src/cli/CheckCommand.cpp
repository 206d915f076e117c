/*
 * Runs the submission list's check from the command line: reads the options, opens the data
 * folder, runs either the first check over the pending plans or the check of one plan's row, then
 * counts the rows checked and the consistent ones and prints them with the load errors, as text or
 * JSON. The exit code is Ok with no load errors, FoundErrors with some or with a data file that is
 * not current, and Failed for bad usage, an unknown plan or a QelmError.
 */
#include "CheckCommand.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "CliEnvio.h"
#include "SubmissionOutput.h"
#include "platform/QelmError.h"
#include "submission/ExecucaoEnvio.h"
#include "submission/ListaEnvio.h"
#include "submission/TDmExportacao.h"

namespace {

const QString kUsage = QStringLiteral("uso: qelm-cli [--data-dir PASTA] check [--plan SEQ_PLANO] [--json]");

} // namespace

int CheckCommand::run()
{
    const bool json = takeFlag(QStringLiteral("--json"));
    const std::optional<QString> plano = takeOption(QStringLiteral("--plan"));
    bool planoValido = true;
    // A --plan value that is not an integer, or one left empty because --plan came last, clears
    // planoValido and leads to the usage; for example "--plan 12a".
    const int seqPlano = plano ? plano->toInt(&planoValido) : 0;
    // Anything left after the flag and the option are taken out is unknown, so it is a usage error
    // too.
    if (!m_arguments.isEmpty() || !planoValido) {
        printError(kUsage);
        return Failed;
    }
    try {
        std::unique_ptr<ModulosDados> modulos = abreModulos();
        if (!modulos)
            return FoundErrors;
        CliEnvio envio(std::move(modulos));
        const ListaEnvio &lista = envio.lista;
        // Without --plan the check starts at row 0; with it, at the plan's row, which is -1 when
        // the plan is not pending.
        const int linha = plano ? envio.linhaDoPlano(seqPlano) : 0;
        if (linha < 0) {
            printError(
                QStringLiteral("O plano %1 não está entre os planos ainda não enviados.").arg(seqPlano));
            return Failed;
        }
        envio.critica(plano ? ExecucaoEnvio::Modo::CriticaPlano : ExecucaoEnvio::Modo::PrimeiraCritica,
                      linha);

        int verificados = 0;
        int consistentes = 0;
        // Without --plan every row counts. With it, counting stops at the first row whose
        // NR_REG_PLANO differs from the chosen row's; for example, with registrations A, A, B on
        // rows 4 to 6 and the plan on row 4, verificados is 2.
        for (int i = linha; i < lista.tamanho(); ++i) {
            const PlanoLista &item = lista.linhas().at(i);
            if (plano && item.NR_REG_PLANO != lista.linhas().at(linha).NR_REG_PLANO)
                break;
            ++verificados;
            consistentes += item.consistente() ? 1 : 0;
        }
        const QList<ErroCarga> &erros = envio.modulos->exportacao->cdsErrosCarga();
        if (json) {
            const QJsonObject saida{{QStringLiteral("planos"), verificados},
                                    {QStringLiteral("consistentes"), consistentes},
                                    {QStringLiteral("inconsistentes"), verificados - consistentes},
                                    {QStringLiteral("erros"), SubmissionOutput::toJson(erros)}};
            printOut(QString::fromUtf8(QJsonDocument(saida).toJson(QJsonDocument::Indented)).trimmed());
        } else {
            SubmissionOutput::printErrors(erros);
            printOut(QStringLiteral(
                         "%1 plano(s) verificado(s): %2 consistente(s), %3 inconsistente(s); %4 erro(s).")
                         .arg(verificados)
                         .arg(consistentes)
                         .arg(verificados - consistentes)
                         .arg(erros.size()));
        }
        // Only load errors set the exit code; inconsistent plans alone still give Ok.
        return erros.isEmpty() ? Ok : FoundErrors;
    } catch (const QelmError &error) {
        printFailure(error);
        return Failed;
    }
}
