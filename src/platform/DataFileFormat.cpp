/*
 * Identifies a data file by its first 32 bytes. It checks for the SQLite header and for the Jet or
 * ACE engine name, and it reports missing, empty and unreadable files separately.
 */
#include "DataFileFormat.h"

#include <QFile>

DataFileFormat::Kind DataFileFormat::detect(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return Missing;
    // A file that exists but cannot be opened counts as Unknown, not as Missing.
    if (!file.open(QIODevice::ReadOnly))
        return Unknown;
    const QByteArray head = file.read(32);
    if (head.isEmpty())
        return Empty;
    // The literal includes its explicit NUL, so 16 bytes are compared.
    if (head.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return Sqlite;
    // Jet 3/4 and ACE files carry their engine name at offset 4.
    const QByteArray engine = head.mid(4, 16);
    // A file shorter than 20 bytes gives a shorter slice, which never matches and so is Unknown.
    if (engine == QByteArrayLiteral("Standard Jet DB\0") || engine == QByteArrayLiteral("Standard ACE DB\0"))
        return Jet;
    return Unknown;
}
