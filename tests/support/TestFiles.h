#pragma once

#include <QByteArray>
#include <QString>

// Paths of the fixture files and small file helpers shared by the tests.
namespace TestFiles {

QString fixture(const QString &relativePath);
QString repositoryRoot();
// Copies a file into folder under the given name, writable, and answers the new path.
QString copyInto(const QString &source, const QString &folder, const QString &name);
QByteArray sha1(const QString &path);
// The names in folder, sorted, so a test can see that nothing was left behind.
QStringList entries(const QString &folder);

} // namespace TestFiles
