#pragma once

#include <QString>

#include "platform/Progress.h"
#include "platform/SqliteFileCheck.h"

// The file steps of the start-up's compaction. The data file is replaced only by one rename of a
// whole, synced copy written under a private name beside it, so a failure or a kill at any moment
// leaves either the old file or the new one in its place.
class DataFileCompaction {
public:
    struct Outcome {
        SqliteFileCheck::Result check; // the data file as it was found
        QString failure;               // why the compaction was not done; empty when it was
    };

    // progress hears 40 once the copy is written and 60 once it is in place.
    explicit DataFileCompaction(const QString &dataFile, ProgressCallback progress = {});

    // Checks the SQLite data file while its compacted copy is written, and puts the copy in its place
    // only when both went well. A damaged file is left as it was. Throws DatabaseError when the file
    // cannot be checked at all (held by another writer, unreadable).
    Outcome compactSqlite();
    // Converts the Access data file: the original is first kept as "<file>.jet", then the converted
    // copy takes the file's name. Throws QelmError with the data file as it was.
    void convertAccess();

private:
    void progress(int percent) const { reportProgress(m_progress, percent); }

    QString m_path;
    ProgressCallback m_progress;
};
