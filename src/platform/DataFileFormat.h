#pragma once

#include <QString>

// Tells a data file's format by its first bytes, never by its name.
class DataFileFormat {
public:
    enum Kind { Missing, Empty, Sqlite, Jet, Unknown };
    static Kind detect(const QString &path);
};
