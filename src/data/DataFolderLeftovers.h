#pragma once

#include <QStringList>

// What an interrupted run of ours leaves in the data folder: the copy of a compaction or of a
// conversion, a temporary copy of the backup or of the kept original, and their journals. Only our
// own names are ever matched; the data file's own journal belongs to SQLite, which replays it.
class DataFolderLeftovers {
public:
    // Removes them from folder (under the data folder's lock) and answers the names removed.
    static QStringList remove(const QString &folder);
    static bool isLeftover(const QString &name);
};
