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

// A few registrations made complete, so that the demo has plans that can be sent.
void completaParaEnvio(const QString &path)
{
    QFile script(QStringLiteral(":/demo/envio.sql"));
    if (!script.open(QIODevice::ReadOnly))
        throw QelmError(QStringLiteral("Os dados de demonstração estão incompletos."));
    SqliteWriter(path).exec(QString::fromUtf8(script.readAll()));
}

} // namespace

int DemoCommand::run()
{
    const bool large = takeFlag(QStringLiteral("--large"));
    if (m_arguments.size() != 1) {
        printError(QStringLiteral("uso: qelm-cli demo PASTA [--large]"));
        return Failed;
    }
    const QString folder = m_arguments.at(0);
    const QString target = QDir(folder).filePath(TDmConexao::nomeArquivoDados);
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
        if (large) {
            ConsoleProgress progress(QStringLiteral("Gerando dados"));
            LargeDemoBuilder::build(temp, progress.callback());
        } else {
            completaParaEnvio(temp);
        }
        FileOps::syncToDisk(temp);
        FileOps::replace(temp, target);
    } catch (const QelmError &error) {
        QFile::remove(temp);
        printError(error.text());
        return Failed;
    }
    printOut(QStringLiteral("Dados de demonstração criados em %1").arg(QDir::toNativeSeparators(target)));
    return Ok;
}
