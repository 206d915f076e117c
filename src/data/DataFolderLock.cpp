#include "DataFolderLock.h"

#include <QDir>
#include <QTemporaryFile>

#include "common/StartupMessages.h"
#include "platform/DiskFailure.h"
#include "platform/QelmError.h"

namespace {

// QLockFile says only that it could not write; a probe file of our own gets the system's reason,
// so that a full disk is not reported as missing permissions.
std::optional<QString> falhaDeDisco(const QString &folder)
{
    QTemporaryFile sonda(folder + QStringLiteral("Requinfo.lock.sonda-XXXXXX"));
    if (!sonda.open())
        return DiskFailure::text(sonda.errorString());
    const QByteArray bloco(4096, '\0');
    if (sonda.write(bloco) != bloco.size() || !sonda.flush())
        return DiskFailure::text(sonda.errorString());
    return std::nullopt;
}

} // namespace

const QString DataFolderLock::nomeArquivo = QStringLiteral("Requinfo.lock");

DataFolderLock::DataFolderLock(const QString &folder) : m_lock(folder + nomeArquivo)
{
    // Only a dead owner makes a lock stale: a program may rightly stay open for days.
    m_lock.setStaleLockTime(0);
    if (m_lock.tryLock(0))
        return;
    // A lock whose owner cannot be read (empty, cut short, foreign) names no process that could be
    // found dead, so QLockFile would keep it forever; it is stale once no process holds its file,
    // which is all removeStaleLockFile removes.
    if (m_lock.error() == QLockFile::LockFailedError && !m_lock.getLockInfo(nullptr, nullptr, nullptr) &&
        m_lock.removeStaleLockFile() && m_lock.tryLock(0))
        return;
    const QString shownFolder = QDir::toNativeSeparators(folder);
    if (m_lock.error() != QLockFile::LockFailedError) {
        if (const std::optional<QString> disco = falhaDeDisco(folder))
            throw QelmError(StartupMessages::travaSemDisco(*disco));
        throw QelmError(StartupMessages::travaImpossivel(shownFolder));
    }
    qint64 pid = 0;
    QString host;
    QString program;
    m_lock.getLockInfo(&pid, &host, &program); // the holder may have just ended: then it is unnamed
    throw QelmError(StartupMessages::arquivoEmUso(shownFolder, program, pid, host));
}
