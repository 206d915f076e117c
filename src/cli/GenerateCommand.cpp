/*
 * Runs the send from the command line: reads --plans or --all and an optional fixed clock, opens
 * the data folder, runs the first check so each plan's consistency is known, ticks the chosen
 * plans, then runs the send and prints the file written, each plan in it and the load errors.
 * aposGerar is virtual and decides the exit code after a send run.
 */
#include "GenerateCommand.h"

#include <QDir>

#include "CliEnvio.h"
#include "SubmissionOutput.h"
#include "common/CommonFunctions.h"
#include "platform/QelmError.h"
#include "platform/Relogio.h"
#include "submission/ExecucaoEnvio.h"
#include "submission/ListaEnvio.h"
#include "submission/TDmExportacao.h"

int GenerateCommand::aposGerar(CliEnvio &envio, const ExecucaoEnvio::Resultado &resultado)
{
    // For example, plans written and no load errors give Ok; no plan written, or any load error,
    // gives FoundErrors.
    return resultado.envios.isEmpty() || envio.modulos->exportacao->TemErros() ? FoundErrors : Ok;
}

int GenerateCommand::run()
{
    const bool todos = takeFlag(QStringLiteral("--all"));
    const std::optional<QString> planos = takeOption(QStringLiteral("--plans"));
    const std::optional<QString> agora = takeOption(QStringLiteral("--now"));
    QDateTime momento;
    if (agora) {
        // Only this exact format is accepted; a text in another layout, or an hour such as 25,
        // gives an invalid value and the usage.
        momento = QDateTime::fromString(*agora, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        if (!momento.isValid()) {
            printError(QStringLiteral("Data e hora inválidas em --now: %1\n%2").arg(*agora, uso()));
            return Failed;
        }
    }
    if (!m_arguments.isEmpty() || todos == planos.has_value() || (planos && planos->trimmed().isEmpty())) {
        printError(uso());
        return Failed;
    }
    const QStringList numeros = planos ? registros(*planos) : QStringList();
    // The clock is fixed only after every argument is accepted and before the data folder is
    // opened.
    if (momento.isValid())
        Relogio::fixa(momento);

    try {
        std::unique_ptr<ModulosDados> modulos = abreModulos();
        if (!modulos)
            return FoundErrors;
        CliEnvio envio(std::move(modulos));
        ListaEnvio &lista = envio.lista;
        // As the window does when it opens: the ticks need the consistency of every plan.
        envio.critica(ExecucaoEnvio::Modo::PrimeiraCritica);

        if (todos)
            lista.MarcaTodos();
        // Each number is matched, by its digits, against the first principal row. An unknown or
        // inconsistent plan is reported and skipped without stopping the run, and Alterna is
        // called only for a row that is not ticked yet.
        for (const QString &registro : std::as_const(numeros)) {
            int linha = -1;
            for (int i = 0; i < lista.tamanho() && linha < 0; ++i) {
                const PlanoLista &item = lista.linhas().at(i);
                if (item.principal() && SomenteDigitos(item.NR_REG_PLANO) == registro)
                    linha = i;
            }
            if (linha < 0)
                printError(QStringLiteral("O registro %1 não está entre os planos ainda não enviados.")
                               .arg(FormataRegistroPlano(registro)));
            else if (!lista.linhas().at(linha).consistente())
                printError(
                    QStringLiteral("O plano %1 (%2) não está consistente e não pode ser marcado.")
                        .arg(lista.linhas().at(linha).nm_plano.trimmed(), FormataRegistroPlano(registro)));
            else if (!lista.linhas().at(linha).Checado)
                lista.Alterna(linha);
        }
        // With nothing ticked, the send is not run and the exit is FoundErrors.
        if (lista.Marcados() == 0) {
            printError(QStringLiteral("Nenhum plano consistente foi marcado para envio."));
            return FoundErrors;
        }

        // The send run is called on the execution directly, so no progress bar is drawn for it.
        const ExecucaoEnvio::Resultado resultado = envio.execucao.ExecutarCritica(ExecucaoEnvio::Modo::Envio);
        const QList<ErroCarga> &erros = envio.modulos->exportacao->cdsErrosCarga();
        SubmissionOutput::printErrors(erros);
        // An empty path means no submission file was written.
        if (resultado.arquivo.isEmpty())
            printOut(QStringLiteral("Nenhum arquivo de envio gravado."));
        else
            printOut(QStringLiteral("Arquivo de envio: %1").arg(QDir::toNativeSeparators(resultado.arquivo)));
        // Inside this loop envio names each sent plan and hides the CliEnvio; the aposGerar call
        // below is outside the loop and gets the CliEnvio.
        for (const TEnvio &envio : resultado.envios)
            printOut(QStringLiteral("  %1\t%2\t%3")
                         .arg(envio.SEQ_PLANO)
                         .arg(FormataRegistroPlano(envio.NR_REG_PLANO), envio.NM_PLANO));
        printOut(QStringLiteral("%1 plano(s) gravado(s) no arquivo; %2 erro(s).")
                     .arg(resultado.envios.size())
                     .arg(erros.size()));
        return aposGerar(envio, resultado);
    } catch (const QelmError &error) {
        printFailure(error);
        return Failed;
    }
}
