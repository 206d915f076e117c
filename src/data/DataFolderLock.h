#pragma once

#include <QLockFile>
#include <QString>

// The data folder held for one program run: a lock file "Requinfo.lock" beside the data file. A
// lock left by a process that has ended is taken over; one held by a running process refuses.
class DataFolderLock {
public:
    static const QString nomeArquivo; // "Requinfo.lock"

    // Takes the lock of folder (with its trailing separator) or throws QelmError saying that the
    // data file is in use, and by whom.
    explicit DataFolderLock(const QString &folder);
    ~DataFolderLock() = default;
    DataFolderLock(const DataFolderLock &) = delete;
    DataFolderLock &operator=(const DataFolderLock &) = delete;

private:
    QLockFile m_lock;
};
