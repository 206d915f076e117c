/*
 * Runs qelm-cli to completion as a child process and hands back its exit code with its whole
 * standard output and standard error decoded as UTF-8.
 */
#include "CliProcess.h"

#include <QProcess>

namespace CliProcess {

Run cli(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(QELM_CLI), arguments);
    process.closeWriteChannel();
    if (!process.waitForFinished(120000))
        qFatal("qelm-cli did not finish");
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace CliProcess
