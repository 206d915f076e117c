#include "DataFolderLock.h"

#include <QDir>

#include "common/StartupMessages.h"
#include "platform/QelmError.h"

const QString DataFolderLock::nomeArquivo = QStringLiteral("Requinfo.lock");

DataFolderLock::DataFolderLock(const QString &folder) : m_lock(folder + nomeArquivo)
{
    // Only a dead owner makes a lock stale: a program may rightly stay open for days.
    m_lock.setStaleLockTime(0);
    if (m_lock.tryLock(0))
        return;
    const QString shownFolder = QDir::toNativeSeparators(folder);
    if (m_lock.error() != QLockFile::LockFailedError)
        throw QelmError(StartupMessages::travaImpossivel(shownFolder));
    qint64 pid = 0;
    QString host;
    QString program;
    m_lock.getLockInfo(&pid, &host, &program); // the holder may have just ended: then it is unnamed
    throw QelmError(StartupMessages::arquivoEmUso(shownFolder, program, pid, host));
}
