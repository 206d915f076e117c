#pragma once

#include <QString>

// Reads a SQLite file, changing nothing, to tell whether it is sound.
class SqliteFileCheck {
public:
    struct Result {
        bool sound = true;
        QString finding; // SQLite's first finding when the file is not sound
    };

    // The structure of every table and index, and every index against its table (PRAGMA
    // integrity_check: quick_check would miss an index that no longer matches its rows). A file
    // SQLite calls corrupt or not a database is not sound; any other failure (locked, unreadable)
    // throws DatabaseError.
    static Result check(const QString &path);
};
