/*
 * Runs the hidden conversion command of qelm-cli as a child process and reads its line protocol
 * while it works. Progress lines are passed to the callback as they arrive, and an error line is
 * kept until the child ends. The caller blocks in this loop until the child exits or is killed for
 * silence. The exit status then decides whether run returns or which error it throws.
 */
#include "AccessConversionProcess.h"

#include <cstring>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>
#endif

#include "platform/JetReader.h"
#include "platform/QelmError.h"

namespace {

// The child's answers, one per line on its standard output (anything else goes to the error
// output): a percentage, or the text of the error that stopped it.
struct ChildOutput {
    QByteArray pending;
    QString error;

    // Bytes without a newline stay in pending until the rest of their line arrives, and a later
    // error line replaces an earlier one.
    void read(QProcess &child, const ProgressCallback &progress)
    {
        pending += child.readAllStandardOutput();
        qsizetype end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QByteArray line = pending.left(end);
            pending.remove(0, end + 1);
            if (line.startsWith(AccessConversionProcess::ErrorPrefix))
                error = QString::fromUtf8(QByteArray::fromBase64(line.mid(qsizetype(strlen(AccessConversionProcess::ErrorPrefix)))));
            else if (line.startsWith(AccessConversionProcess::ProgressPrefix))
                reportProgress(progress, line.mid(qsizetype(strlen(AccessConversionProcess::ProgressPrefix))).toInt());
        }
    }
};

} // namespace

QString AccessConversionProcess::helperProgram()
{
    const QString here = QCoreApplication::applicationDirPath();
    // Answers an empty text when neither folder holds the executable.
    return QStandardPaths::findExecutable(QStringLiteral("qelm-cli"), {here, QDir(here).filePath(QStringLiteral(".."))});
}

void AccessConversionProcess::run(const QString &accessPath, const QString &sqlitePath, const ProgressCallback &progress)
{
    const QString helper = helperProgram();
    if (helper.isEmpty())
        throw QelmError(QStringLiteral("O programa qelm-cli, que converte arquivos Access, não foi encontrado na pasta %1.")
                            .arg(QDir::toNativeSeparators(QCoreApplication::applicationDirPath())));
    QProcess child;
#ifdef Q_OS_LINUX
    // A child outliving a killed program would go on writing a file the next start has removed.
    const pid_t parent = getpid();
    // Runs in the child before exec. The child is killed when the parent dies. If the parent died
    // before prctl took effect, the child's parent has already changed, so the child exits at
    // once.
    child.setChildProcessModifier([parent] {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(1);
    });
#endif
    child.start(helper, {QString::fromLatin1(ChildCommand), accessPath, sqlitePath});
    if (!child.waitForStarted())
        throw QelmError(QStringLiteral("Não foi possível executar o programa %1.").arg(QDir::toNativeSeparators(helper)));

    ChildOutput output;
    bool silent = false;
    while (child.state() == QProcess::Running) {
        // A wait that times out while the child still runs counts as a hang, so the child is
        // killed; the loop still reads whatever it wrote before ending.
        if (!child.waitForReadyRead(SilenceLimitMs) && child.state() == QProcess::Running) {
            silent = true;
            child.kill();
        }
        output.read(child, progress);
    }
    child.waitForFinished();
    // Collects output written between the last read and the exit.
    output.read(child, progress);
    // Success needs a normal exit with code 0 and no kill for silence; an error line sent before
    // such an exit is ignored.
    if (!silent && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0)
        return;

    QFile::remove(sqlitePath);
    // A crash, a kill for silence or an exit without an error line all lead to the damaged-file
    // text.
    if (silent || child.exitStatus() == QProcess::CrashExit || output.error.isEmpty())
        throw QelmError(JetReader::damagedFileText(accessPath));
    throw QelmError(output.error);
}
