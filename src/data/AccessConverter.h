#pragma once

#include <QString>

#include "platform/Progress.h"

// Writes every table of an Access (Jet) file, the marker table included, into a new SQLite file.
// The SQLite file appears under its name only once it is complete.
class AccessConverter {
public:
    enum class Existing { Refuse, Replace };

    // The Access file is read by a child process (AccessConversionProcess): a damaged file that
    // makes the reader crash or hang ends in the damaged-file message, never in the end of the program.
    static void convert(const QString &accessPath, const QString &sqlitePath, Existing existing,
                        const ProgressCallback &progress = {});
    // The reading and writing itself, in this process, without indexes; what the child runs.
    // sqlitePath must not exist yet. Reports 0..95.
    static void writeTables(const QString &accessPath, const QString &sqlitePath,
                            const ProgressCallback &progress = {});
};
