#pragma once

#include <QString>

#include "platform/Progress.h"

// Writes every table of an Access (Jet) file, the marker table included, into a new SQLite file.
// The SQLite file appears under its name only once it is complete.
class AccessConverter {
public:
    enum class Existing { Refuse, Replace };

    static void convert(const QString &accessPath, const QString &sqlitePath, Existing existing,
                        const ProgressCallback &progress = {});
};
