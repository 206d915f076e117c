#include "FuzzInput.h"

#include <cstdlib>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace FuzzInput {

QString writeScratchFile(const uint8_t *data, size_t size, const QString &fileName)
{
    static QTemporaryDir scratch(QDir::temp().filePath(QStringLiteral("qelm-fuzz-XXXXXX")));
    const QString path = scratch.filePath(fileName);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        std::abort(); // the scratch folder is ours: a failure here is no finding
    return path;
}

} // namespace FuzzInput
