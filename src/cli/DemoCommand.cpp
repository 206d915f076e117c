/*
 * Lays out a demo data folder. The bundled data file is copied to a temporary name beside the
 * target, optionally filled with synthetic data, given the SQL scripts and, on request, the
 * self-managed classification, then synced and moved into place; the sample files come last. The
 * target name is only reached by the final replace, and a QelmError removes the temporary file.
 */
#include "DemoCommand.h"

#include <QDir>
#include <QFile>

#include "ConsoleProgress.h"
#include "data/TDmConexao.h"
#include "bench/generator/LargeDemoBuilder.h"
#include "platform/FileOps.h"
#include "platform/QelmError.h"
#include "platform/SqliteWriter.h"

namespace {

void aplicaScript(SqliteWriter &arquivo, const QString &recurso)
{
    QFile script(recurso);
    // A resource that cannot be opened is reported as incomplete demo data.
    if (!script.open(QIODevice::ReadOnly))
        throw QelmError(QStringLiteral("Os dados de demonstração estão incompletos."));
    arquivo.exec(QString::fromUtf8(script.readAll()));
}

void classificaComoAutogestao(SqliteWriter &arquivo)
{
    SqliteWriter::Statement classifica =
        arquivo.prepare(QStringLiteral("UPDATE OPERADORAS SET ds_classificacao = ?"));
    classifica.bindText(0, "Autogestão");
    classifica.step();
}

// The establishment file of the README's walk-through, beside the data file.
// The sample files the walk-throughs open, beside the data file; a copy the user already has is kept.
void copiaExemplos(const QString &pasta)
{
    for (const QString &nome : {QStringLiteral("estabelecimentos-exemplo.txt"),
                                QStringLiteral("dispositivos_publicados.txt")}) {
        const QString destino = QDir(pasta).filePath(nome);
        // A file already present and a failed copy are both skipped quietly; only a fresh copy
        // gets its permissions set.
        if (QFile::exists(destino) || !QFile::copy(QStringLiteral(":/demo/") + nome, destino))
            continue;
        // A file copied from the Qt resource system keeps the resource's read-only permissions;
        // this gives the owner write access.
        QFile::setPermissions(destino,
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
}

} // namespace

int DemoCommand::run()
{
    // The flags are taken first so that the folder must be the only argument left.
    const bool large = takeFlag(QStringLiteral("--large"));
    const bool selfManaged = takeFlag(QStringLiteral("--self-managed"));
    if (m_arguments.size() != 1) {
        printError(QStringLiteral("uso: qelm-cli demo PASTA [--large] [--self-managed]"));
        return Failed;
    }
    const QString folder = m_arguments.at(0);
    const QString target = QDir(folder).filePath(TDmConexao::nomeArquivoDados);
    // An existing data file is never overwritten.
    if (QFile::exists(target)) {
        printError(
            QStringLiteral("Já existe um arquivo de dados em %1.").arg(QDir::toNativeSeparators(target)));
        return Failed;
    }
    if (!QDir().mkpath(folder)) {
        printError(
            QStringLiteral("Não foi possível criar a pasta %1.").arg(QDir::toNativeSeparators(folder)));
        return Failed;
    }
    const QString temp = FileOps::siblingTempName(target);
    try {
        if (!QFile::copy(QStringLiteral(":/demo/Requinfo.mdb"), temp))
            throw QelmError(
                QStringLiteral("Não foi possível gravar na pasta %1.").arg(QDir::toNativeSeparators(folder)));
        QFile::setPermissions(temp,
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        // The large demo fills the file from the generator and skips the SQL scripts, but
        // --self-managed still applies to it.
        if (large) {
            ConsoleProgress progress(QStringLiteral("Gerando dados"));
            LargeDemoBuilder::build(temp, progress.callback());
        }
        {
            // The writer is scoped to end before the temporary file is synced and moved into
            // place.
            SqliteWriter arquivo(temp);
            if (!large) {
                // Registrations made complete, so that some plans can be sent, plans that show
                // each answer of the adaptation list, and fees for every list of the statement.
                aplicaScript(arquivo, QStringLiteral(":/demo/envio.sql"));
                aplicaScript(arquivo, QStringLiteral(":/demo/adequacao.sql"));
                aplicaScript(arquivo, QStringLiteral(":/demo/notas-taxas.sql"));
            }
            if (selfManaged)
                classificaComoAutogestao(arquivo);
        }
        FileOps::syncToDisk(temp);
        FileOps::replace(temp, target);
        // The sample files go only with the sample operator, not with the large demo.
        if (!large)
            copiaExemplos(folder);
    } catch (const QelmError &error) {
        // On failure only the temporary file is removed; the target was not touched.
        QFile::remove(temp);
        printError(error.text());
        return Failed;
    }
    printOut(QStringLiteral("Dados de demonstração criados em %1").arg(QDir::toNativeSeparators(target)));
    return Ok;
}
