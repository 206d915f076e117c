/*
 * Formats two kinds of submission results for the command line: the ErroCarga list of a run, tied
 * to plans, and the ProblemasArquivo of a file. Each kind has a text form, printed line by line
 * through CliCommand::printOut. Each also has a JSON form that the caller embeds in its own
 * output, and this form keeps plan numbers unformatted.
 */
#include "SubmissionOutput.h"

#include <QJsonObject>

#include "CliCommand.h"
#include "common/CommonFunctions.h"

void SubmissionOutput::printErrors(const QList<ErroCarga> &erros)
{
    for (const ErroCarga &erro : erros) {
        // A row of the whole file, such as a failed transmission, is filed under no plan.
        const bool semPlano = erro.plano.nrRegPlano.trimmed().isEmpty();
        // A pseudo-plan, or a plan without a number, shows its name as stored. Any other plan
        // shows the masked number and then the trimmed name, e.g. "123456789" gives "123.456/78-9
        // Name".
        const QString plano = erro.plano.pseudoPlano() || semPlano
                                  ? erro.plano.nmPlano
                                  : QStringLiteral("%1 %2").arg(FormataRegistroPlano(erro.plano.nrRegPlano),
                                                                erro.plano.nmPlano.trimmed());
        // The three texts go in one multi-argument arg call, so a percent sign inside a message is
        // never taken as a placeholder.
        CliCommand::printOut(
            QStringLiteral("%1\t%2\t%3\t%4").arg(erro.Sequencia).arg(erro.NomeCampo, erro.NomeErro, plano));
    }
}

QJsonArray SubmissionOutput::toJson(const QList<ErroCarga> &erros)
{
    QJsonArray lista;
    for (const ErroCarga &erro : erros) {
        lista.append(QJsonObject{{QStringLiteral("sequencia"), erro.Sequencia},
                                 {QStringLiteral("campo"), erro.NomeCampo},
                                 {QStringLiteral("mensagem"), erro.NomeErro},
                                 {QStringLiteral("seqPlano"), erro.plano.seqPlano},
                                 {QStringLiteral("nrRegPlano"), erro.plano.nrRegPlano},
                                 {QStringLiteral("nmPlano"), erro.plano.nmPlano}});
    }
    return lista;
}

void SubmissionOutput::printProblems(const ProblemasArquivo &problemas)
{
    for (const ProblemasArquivo::Problema &problema : problemas.lista())
        CliCommand::printOut(problema.texto());
    // When the total exceeds the kept list, the rest is counted: with a total of 120 and 100 kept,
    // the last line reads "... e mais 20 problema(s)".
    if (problemas.total() > problemas.lista().size())
        CliCommand::printOut(
            QStringLiteral("... e mais %1 problema(s)").arg(problemas.total() - problemas.lista().size()));
}

QJsonArray SubmissionOutput::toJson(const ProblemasArquivo &problemas)
{
    QJsonArray lista;
    for (const ProblemasArquivo::Problema &problema : problemas.lista()) {
        // Only the kept problems appear here; ValidateCommand reports the full total separately as
        // problemCount.
        lista.append(QJsonObject{{QStringLiteral("line"), problema.linha},
                                 {QStringLiteral("column"), problema.coluna},
                                 {QStringLiteral("field"), problema.campo},
                                 {QStringLiteral("message"), problema.mensagem}});
    }
    return lista;
}
