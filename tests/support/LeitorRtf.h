#pragma once

#include <QString>
#include <QStringList>

// Reads an RTF file back through an independent converter (unrtf), one entry per paragraph. Each
// run of a paragraph shows as "[font size flags]text", flags "b" bold and "u" underlined, size
// in points (10, 12 or 14: the converter keeps no finer steps); an empty paragraph is "".
class LeitorRtf {
public:
    static bool disponivel();
    // Empty with the converter's complaint as the only entry when it fails.
    static QStringList paragrafos(const QString &path);
};
