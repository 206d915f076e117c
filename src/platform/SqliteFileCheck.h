#pragma once

#include <QString>

// Reads a SQLite file, changing nothing, to tell whether it is sound.
class SqliteFileCheck {
public:
    struct Result {
        bool sound = true;
        QString finding; // SQLite's first finding when the file is not sound
    };

    // The structure of every table and index (PRAGMA quick_check). A file SQLite calls corrupt or
    // not a database is not sound; any other failure (locked, unreadable) throws DatabaseError.
    static Result quickCheck(const QString &path);
    // Whether copy, just written from original, is whole: as long as its header says and with the
    // same tables and indexes.
    static bool isWholeCopyOf(const QString &copy, const QString &original);
};
