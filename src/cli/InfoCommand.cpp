/*
 * Runs the start-up checks without windows. It first checks that the data file exists, then
 * connects and requires the base to be current. It then reads the operator and counts the rows of
 * a fixed set of tables. The result is printed either as labelled lines or as one indented JSON
 * object. Exit is Failed on bad usage, a missing file or a QelmError, and FoundErrors when
 * ConectaBase reports the file as not updated.
 */
#include "InfoCommand.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

#include "ConsoleProgress.h"
#include "common/StartupMessages.h"
#include "data/TDmConexao.h"
#include "data/TOperadora.h"
#include "platform/QelmError.h"

namespace {

// Tables counted, in this order, in both outputs. Each name is pasted into the SQL text as it
// stands, so entries must be plain table names.
const char *const kMainTables[] = {
    "TB_Planos",       "TA_CONTROLE_LOTE", "TB_Estab_Saude", "RL_PLANOS_ESTAB_SAUDE", "TB_CLAUSULA_OPERADORA",
    "TB_NOTA_TECNICA", "TB_TAXA",          "TB_Municipios"};

} // namespace

int InfoCommand::run()
{
    // takeFlag removes --json from the arguments, so anything left over is a usage error.
    const bool json = takeFlag(QStringLiteral("--json"));
    if (!m_arguments.isEmpty()) {
        printError(QStringLiteral("uso: qelm-cli [--data-dir DIR] info [--json]"));
        return Failed;
    }
    TDmConexao conexao(m_dataDirectory);
    const QString shownDirectory = QDir::toNativeSeparators(conexao.DiretorioAplicacao());
    // Existence is checked before connecting, so a missing file gets the start-up message rather
    // than a connection failure.
    if (!QFileInfo::exists(conexao.caminhoArquivoDados())) {
        printError(StartupMessages::arquivoAusente(shownDirectory));
        return Failed;
    }

    TOperadora operadora;
    QJsonObject counts;
    try {
        bool atual = false;
        {
            ConsoleProgress progress(QStringLiteral("Abrindo o arquivo de dados"));
            // The progress callback is installed only around ConectaBase and cleared again before
            // the progress object is destroyed at the end of the block.
            conexao.DefineBarraProgresso(progress.callback());
            atual = conexao.ConectaBase();
            conexao.DefineBarraProgresso({});
        }
        if (!atual) {
            printError(StartupMessages::arquivoNaoAtualizado(shownDirectory));
            return FoundErrors;
        }
        operadora.PreencheDaBase(conexao.ADOConnection());
        for (const char *table : kMainTables) {
            QSqlQuery &query =
                conexao.AbreConsulta(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table)));
            // A count query that returns no row is recorded as 0.
            counts.insert(QLatin1String(table), query.next() ? query.value(0).toLongLong() : 0);
        }
    } catch (const QelmError &error) {
        printFailure(error);
        return Failed;
    }

    if (json) {
        const QJsonObject result{
            {QStringLiteral("dataFile"), QDir::toNativeSeparators(conexao.caminhoArquivoDados())},
            {QStringLiteral("registroKdv"), operadora.CodigoFormatado()},
            {QStringLiteral("operadora"), operadora.RazaoSocial()},
            {QStringLiteral("cnpj"), operadora.CnpjFormatado()},
            {QStringLiteral("tabelas"), counts}};
        // trimmed drops the trailing newline that toJson adds, since printOut writes its own line
        // end.
        printOut(QString::fromUtf8(QJsonDocument(result).toJson(QJsonDocument::Indented)).trimmed());
        return Ok;
    }
    printOut(
        QStringLiteral("Arquivo de dados: %1").arg(QDir::toNativeSeparators(conexao.caminhoArquivoDados())));
    printOut(QStringLiteral("Registro KDV: %1").arg(operadora.CodigoFormatado()));
    printOut(QStringLiteral("Operadora: %1").arg(operadora.RazaoSocial()));
    printOut(QStringLiteral("CNPJ: %1").arg(operadora.CnpjFormatado()));
    printOut(QStringLiteral("Registros por tabela:"));
    for (const char *table : kMainTables)
        printOut(QStringLiteral("  %1 %2")
                     .arg(QLatin1String(table), -24)
                     .arg(counts.value(QLatin1String(table)).toInteger()));
    return Ok;
}
