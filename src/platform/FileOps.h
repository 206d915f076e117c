#pragma once

#include <memory>

#include <QString>

class QFile;

// File steps that must not leave a half-written data file behind.
class FileOps {
public:
    // Forces the content of an existing file to disk before it is renamed over something that
    // matters; a missing file is an error, never created here.
    static void syncToDisk(const QString &path);
    // The same through a handle already open on the file. A handle opened before the file was
    // written also hears of the write-back errors of those writes, which a later one may not.
    static void syncToDisk(QFile &file);
    // Makes a rename or removal inside folder survive a power loss (nothing to do on Windows).
    static void syncFolder(const QString &folder);
    // Renames from over to in one step (replacing to); throws QelmError on failure.
    static void replace(const QString &from, const QString &to);
    // Makes to a second name of from's content, replacing to in one step: a hard link where the
    // file system has them, else a copy synced to disk. from is left as it is.
    static void keepAs(const QString &from, const QString &to);
    // Whether the permission bits let the owner write: a file or folder marked read-only is
    // respected even by a process that could override it (such as one run as root).
    static bool markedWritable(const QString &path);
    // Throws QelmError "Não é possível gravar na pasta ..." unless the folder that will hold path
    // exists and is marked writable; said before any work is done.
    static void requireWritableFolderOf(const QString &path);
    // A name beside target that nothing else uses, for writing a new version of target.
    static QString siblingTempName(const QString &target);
    // Removes the files siblingTempName named for target in runs that never put them in place (a
    // kill before the rename): what a killed run leaves, the next one clears.
    static void removeSiblingTemps(const QString &target);
    // A new empty file beside target, created by this call alone (never one that existed), kept
    // open for writing so it can be synced through this handle.
    static std::unique_ptr<QFile> createSiblingTemp(const QString &target);
    // Whether name, given by data or another program, names a file inside a folder and nothing
    // else: no separator, drive or parent step.
    static bool isPlainFileName(const QString &name);
    // title as a file name: the characters file systems refuse replaced; fallback when blank.
    static QString fileNameFrom(const QString &title, const QString &fallback);
};
