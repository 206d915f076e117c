#pragma once

#include <QString>

// File steps that must not leave a half-written data file behind.
class FileOps {
public:
    // Forces the file's content to disk before it is renamed over something that matters.
    static void syncToDisk(const QString &path);
    // Renames from over to in one step (replacing to); throws QelmError on failure.
    static void replace(const QString &from, const QString &to);
    // Whether the permission bits let the owner write: a file or folder marked read-only is
    // respected even by a process that could override it (such as one run as root).
    static bool markedWritable(const QString &path);
    // A name beside target that nothing else uses, for writing a new version of target.
    static QString siblingTempName(const QString &target);
    // Whether name, given by data or another program, names a file inside a folder and nothing
    // else: no separator, drive or parent step.
    static bool isPlainFileName(const QString &name);
};
