#include "DataFolderLeftovers.h"

#include <QDir>
#include <QRegularExpression>

bool DataFolderLeftovers::isLeftover(const QString &name)
{
    // FileOps::siblingTempName adds ".tmp-" and eight hex digits, once per temporary step;
    // "Requinfo.mdbx" is the fixed compaction copy of earlier versions.
    static const QRegularExpression ours(QStringLiteral(
        "^(Requinfo\\.(mdb|mdb\\.jet|bkp)(\\.tmp-[0-9a-f]{8})+|Requinfo\\.mdbx(\\.tmp-[0-9a-f]{8})*)"
        "(-journal|-wal|-shm)?$"));
    return ours.match(name).hasMatch();
}

QStringList DataFolderLeftovers::remove(const QString &folder)
{
    QStringList removed;
    QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!isLeftover(name))
            continue;
        if (dir.remove(name))
            removed << name;
        else
            qWarning("Sobra %s não removida", qPrintable(dir.filePath(name)));
    }
    return removed;
}
