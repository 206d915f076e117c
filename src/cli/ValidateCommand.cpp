/*
 * Runs the validate command on one submission file. The check itself sits in the valida lambda,
 * which runs ValidacaoArquivoEnvio::Valida with a console progress line and prints the problems
 * and counts as text or JSON. The lambda returns Ok for a valid file and FoundErrors otherwise.
 * Without a data directory it gets a default QSqlDatabase; with one, it gets the connection of the
 * data modules.
 */
#include "ValidateCommand.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include "ConsoleProgress.h"
#include "SubmissionOutput.h"
#include "app/ModulosDados.h"
#include "data/TDmConexao.h"
#include "platform/QelmError.h"
#include "submission/ValidacaoArquivoEnvio.h"

namespace {

const QString kUsage = QStringLiteral("uso: qelm-cli [--data-dir PASTA] validate ARQUIVO.QEL [--json]");

} // namespace

int ValidateCommand::run()
{
    const bool json = takeFlag(QStringLiteral("--json"));
    if (m_arguments.size() != 1 || m_arguments.first().startsWith(QLatin1String("--"))) {
        printError(kUsage);
        return Failed;
    }
    const QString arquivo = m_arguments.first();
    const auto valida = [&](const QSqlDatabase &dados) {
        ConsoleProgress progress(QStringLiteral("Validando o arquivo de envio"));
        const ValidacaoArquivoEnvio::Resultado resultado =
            ValidacaoArquivoEnvio::Valida(arquivo, dados, progress.callback());
        const ProblemasArquivo &problemas = resultado.problemas;
        // Only the file name is shown, not its path.
        const QString nome = QFileInfo(arquivo).fileName();
        if (json) {
            // dataChecked is false for a default-constructed QSqlDatabase, so it tells whether the
            // data file took part in the check. problemCount may exceed the entries under
            // problems, which lists only the kept ones.
            const QJsonObject saida{{QStringLiteral("file"), nome},
                                    {QStringLiteral("valid"), resultado.valido()},
                                    {QStringLiteral("dataChecked"), dados.isValid()},
                                    {QStringLiteral("lines"), resultado.linhas},
                                    {QStringLiteral("plans"), resultado.planos},
                                    {QStringLiteral("problemCount"), problemas.total()},
                                    {QStringLiteral("problems"), SubmissionOutput::toJson(problemas)}};
            printOut(QString::fromUtf8(QJsonDocument(saida).toJson(QJsonDocument::Indented)).trimmed());
        } else {
            SubmissionOutput::printProblems(problemas);
            const QString contagem =
                QStringLiteral("%1 linha(s), %2 plano(s)").arg(resultado.linhas).arg(resultado.planos);
            if (resultado.valido())
                printOut(QStringLiteral("O arquivo %1 está correto: %2.").arg(nome, contagem));
            else
                printOut(QStringLiteral("O arquivo %1 tem %2 problema(s) e não pode ser enviado: %3.")
                             .arg(nome)
                             .arg(problemas.total())
                             .arg(contagem));
        }
        return resultado.valido() ? Ok : FoundErrors;
    };
    // An empty directory means --data-dir was not given. This path opens no data modules, so it
    // catches QelmError itself.
    if (m_dataDirectory.isEmpty()) {
        try {
            return valida(QSqlDatabase());
        } catch (const QelmError &error) {
            printFailure(error);
            return Failed;
        }
    }
    return comModulos([&](ModulosDados &modulos) { return valida(modulos.conexao->ADOConnection()); });
}
