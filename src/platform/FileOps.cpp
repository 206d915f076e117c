/*
 * Provides durable file steps: write to a unique temporary beside the target, force it to disk,
 * then rename it over the target, so a reader finds either the old file or the whole new one.
 * createSiblingTemp and siblingTempName make the temporary. syncToDisk and syncFolder push data
 * and folder entries to disk. replace and keepAs put a file under its final name.
 * removeSiblingTemps clears temporaries left by runs that stopped before the rename, and the
 * remaining helpers check folders and names before work starts.
 */
#include "FileOps.h"

#include "QelmError.h"

#include <filesystem>
#include <system_error>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include "QelmError.h"

void FileOps::syncToDisk(const QString &path)
{
    QFile file(path);
    // ExistingOnly makes a missing file fail here rather than creating an empty one.
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        throw QelmError(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(path));
    syncToDisk(file);
}

void FileOps::syncToDisk(QFile &file)
{
    // QFile's own buffer must reach the system first; fsync and _commit only push what the system
    // already holds.
    if (!file.flush())
        throw QelmError(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(file.fileName()));
#ifdef Q_OS_WIN
    const int result = _commit(file.handle());
#else
    const int result = fsync(file.handle());
#endif
    if (result != 0)
        throw QelmError(
            QStringLiteral("Não foi possível gravar o arquivo %1 no disco.").arg(file.fileName()));
}

void FileOps::syncFolder(const QString &folder)
{
#ifdef Q_OS_WIN
    Q_UNUSED(folder);
#else
    // O_DIRECTORY refuses a path that is not a folder; the descriptor is closed before the result
    // is checked, so the error path does not keep it open.
    const int handle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        throw QelmError(QStringLiteral("Não foi possível gravar na pasta %1.").arg(folder));
    const int result = fsync(handle);
    ::close(handle);
    if (result != 0)
        throw QelmError(QStringLiteral("Não foi possível gravar na pasta %1 no disco.").arg(folder));
#endif
}

void FileOps::replace(const QString &from, const QString &to)
{
    std::error_code error;
    // std::filesystem::rename replaces an existing to; the error_code overload reports failure
    // without throwing, so it can become a QelmError carrying the system's text.
    std::filesystem::rename(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(),
                            error);
    if (error)
        throw QelmError(QStringLiteral("Não foi possível substituir o arquivo %1: %2")
                            .arg(to, QString::fromLocal8Bit(error.message().c_str())));
}

void FileOps::keepAs(const QString &from, const QString &to)
{
    // A fresh name is linked or copied first and then renamed over to, so to never holds
    // half-written content.
    const QString temp = siblingTempName(to);
    std::error_code error;
    std::filesystem::create_hard_link(QFile::encodeName(from).toStdString(),
                                      QFile::encodeName(temp).toStdString(), error);
    try {
        if (error) {
            // No hard links here (FAT, some shares): a copy on disk before it takes the name.
            QFile::remove(temp);
            // QFile::copy does not overwrite, hence the removal just before it.
            if (!QFile::copy(from, temp))
                throw QelmError(
                    QStringLiteral("Não foi possível copiar o arquivo %1 para %2.").arg(from, to));
            // Synced before the rename, so the name never points at content that is not yet on
            // disk.
            syncToDisk(temp);
        }
        replace(temp, to);
        // When to is already a link to from, the rename is a no-op that leaves temp behind.
        QFile::remove(temp);
    } catch (...) {
        // Whatever step fails, the temporary is removed before the error goes on.
        QFile::remove(temp);
        throw;
    }
}

void FileOps::requireWritableFolderOf(const QString &path)
{
    // Also a folder marked read-only where the process could override it.
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo(folder).isDir() || !markedWritable(folder))
        throw QelmError(QStringLiteral("Não é possível gravar na pasta %1.").arg(QDir::toNativeSeparators(folder)));
}

bool FileOps::markedWritable(const QString &path)
{
    const QFileInfo info(path);
    // isWritable alone is true for a process that may override permissions; the WriteOwner bit
    // adds the mark itself.
    return info.isWritable() && (info.permissions() & QFileDevice::WriteOwner);
}

QString FileOps::siblingTempName(const QString &target)
{
    // The suffix is eight hex digits from a random UUID; removeSiblingTemps matches exactly this
    // shape.
    return target + QStringLiteral(".tmp-") + QUuid::createUuid().toString(QUuid::Id128).left(8);
}

void FileOps::removeSiblingTemps(const QString &target)
{
    const QFileInfo alvo(target);
    // The anchored pattern keeps files that only start with target's name plus ".tmp-", such as
    // one with a longer suffix, from being removed.
    const QRegularExpression nosso(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(alvo.fileName()) + QStringLiteral("\\.tmp-[0-9a-f]{8}")));
    QDir pasta = alvo.absoluteDir();
    for (const QString &nome :
         pasta.entryList({alvo.fileName() + QStringLiteral(".tmp-*")}, QDir::Files | QDir::Hidden)) {
        if (nosso.match(nome).hasMatch())
            pasta.remove(nome);
    }
}

std::unique_ptr<QFile> FileOps::createSiblingTemp(const QString &target)
{
    // Up to eight random names are tried, because NewOnly fails when a name is already taken.
    for (int attempt = 0; attempt < 8; ++attempt) {
        auto file = std::make_unique<QFile>(siblingTempName(target));
        if (file->open(QIODevice::ReadWrite | QIODevice::NewOnly))
            return file;
        if (!file->exists())
            break; // not a name clash: the folder refuses new files
    }
    throw QelmError(
        QStringLiteral("Não foi possível criar um arquivo temporário ao lado de %1.").arg(target));
}

bool FileOps::isPlainFileName(const QString &name)
{
    static const QRegularExpression forbidden(QStringLiteral("[/\\\\:]"));
    // Only separators and the drive colon are refused here, which also rules out "." and "..".
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(forbidden);
}

QString FileOps::fileNameFrom(const QString &title, const QString &fallback)
{
    // The title is cut to 60 characters before replacing, so the result is at most 60 long; a
    // blank title trims to empty and gives fallback.
    QString base = title.trimmed().left(60);
    for (QChar &c : base) {
        if (QStringView(u"<>:\"/\\|?*").contains(c) || c.category() == QChar::Other_Control)
            c = u'_';
    }
    return base.isEmpty() ? fallback : base;
}
