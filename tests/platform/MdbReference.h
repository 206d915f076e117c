#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/JetReader.h"

// The same file read through mdbtools' libmdb, the reference the Access reader is held to.
// Rows come out as JetReading's lines, so the two readings compare byte for byte.
class MdbReference {
public:
    // Throws QelmError when libmdb cannot open the file or its catalog.
    explicit MdbReference(const QString &path);
    ~MdbReference();
    MdbReference(const MdbReference &) = delete;
    MdbReference &operator=(const MdbReference &) = delete;

    QStringList tableNames() const;
    JetTable table(const QString &name) const;
    // Every row libmdb fetches, in file order; a long value libmdb cannot follow becomes "<unread>".
    QList<QByteArray> rows(const QString &name) const;
    // Every table it lists, in JetReading::readAll's form.
    QList<QByteArray> readAll() const;

private:
    struct Handle;
    Handle *m_handle;
};
