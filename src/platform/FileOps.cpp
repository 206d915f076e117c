#include "FileOps.h"

#include <filesystem>
#include <system_error>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

#include "QelmError.h"

void FileOps::syncToDisk(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        throw QelmError(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(path));
#ifdef Q_OS_WIN
    const int result = _commit(file.handle());
#else
    const int result = fsync(file.handle());
#endif
    if (result != 0)
        throw QelmError(QStringLiteral("Não foi possível gravar o arquivo %1 no disco.").arg(path));
}

void FileOps::replace(const QString &from, const QString &to)
{
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(), error);
    if (error)
        throw QelmError(QStringLiteral("Não foi possível substituir o arquivo %1: %2")
                            .arg(to, QString::fromLocal8Bit(error.message().c_str())));
}

bool FileOps::markedWritable(const QString &path)
{
    const QFileInfo info(path);
    return info.isWritable() && (info.permissions() & QFileDevice::WriteOwner);
}

QString FileOps::siblingTempName(const QString &target)
{
    return target + QStringLiteral(".tmp-") + QUuid::createUuid().toString(QUuid::Id128).left(8);
}

bool FileOps::isPlainFileName(const QString &name)
{
    static const QRegularExpression forbidden(QStringLiteral("[/\\\\:]"));
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(forbidden);
}
