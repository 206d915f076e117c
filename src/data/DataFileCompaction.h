#pragma once

#include <QString>

#include "platform/Progress.h"
#include "platform/SqliteFileCheck.h"

// The file steps of the start-up's compaction. A SQLite data file is compacted in place by SQLite
// itself (VACUUM), which honours every other connection's locks and journals: the file is never
// replaced, and a failure or a kill leaves it as it was.
class DataFileCompaction {
public:
    // Compaction pays once this share of the file's pages (in percent) is free: below it the
    // rewrite of the whole file costs more than the space it gives back.
    static constexpr int PercentualLivreMinimo = 25;

    struct Outcome {
        SqliteFileCheck::Result check; // the data file as it was found
        QString failure;               // why a compaction that would have paid was not done
    };

    // progress hears 40 once the file is checked and 60 once it is compacted.
    explicit DataFileCompaction(const QString &dataFile, ProgressCallback progress = {});

    // Checks the SQLite data file and, when it is sound and compaction pays, compacts it. A damaged
    // file is left as it was. Throws DatabaseError when the file cannot be checked at all (held by
    // another writer, unreadable).
    Outcome compactSqlite();
    // Converts the Access data file: the original is first kept as "<file>.jet", then the converted
    // copy takes the file's name. Throws QelmError with the data file as it was.
    void convertAccess();

private:
    void progress(int percent) const { reportProgress(m_progress, percent); }

    QString m_path;
    ProgressCallback m_progress;
};
