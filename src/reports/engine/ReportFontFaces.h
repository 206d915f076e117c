#pragma once

#include <QStringList>

class TrueTypeFont;

// The fonts every report is laid out, shown and written in, built into the program so that a
// report looks the same on any machine: Liberation Sans (drawn to Arial's widths, which the
// layouts were made for) and, for the characters it lacks, DejaVu Sans. Both are licensed for
// shipping inside a program and embedding in documents; their licences travel beside them.
class ReportFontFaces {
public:
    enum Face : quint8 { Sans, SansBold, SansItalic, SansBoldItalic, Fallback, FallbackBold, Count };

    static Face primary(bool bold, bool italic);
    static Face fallback(bool bold);
    static const TrueTypeFont &face(Face face);

    // The families for QFont::setFamilies, the fonts registered with Qt on the first call (which
    // needs a QGuiApplication).
    static const QStringList &families();
};
