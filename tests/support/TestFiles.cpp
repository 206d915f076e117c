/*
 * Builds fixture paths from the QELM_FIXTURES macro and offers small file helpers. copyInto ends
 * the whole run with qFatal when the copy fails, while sha1 answers an empty array for a file it
 * cannot open.
 */
#include "TestFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

namespace TestFiles {

QString fixture(const QString &relativePath)
{
    return QStringLiteral(QELM_FIXTURES "/") + relativePath;
}

QString repositoryRoot()
{
    // cleanPath normalises the path two levels above the fixtures folder.
    return QDir::cleanPath(QStringLiteral(QELM_FIXTURES "/../.."));
}

QString copyInto(const QString &source, const QString &folder, const QString &name)
{
    const QString target = QDir(folder).filePath(name);
    // QFile::copy does not overwrite, so an existing target is removed first.
    QFile::remove(target);
    if (!QFile::copy(source, target))
        qFatal("cannot copy %s", qPrintable(source));
    // The copy is made owner-writable even when the fixture is read-only.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    return target;
}

QByteArray sha1(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(&file);
    return hash.result().toHex();
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace TestFiles
