#pragma once

#include <array>
#include <span>
#include <vector>

#include <QByteArray>
#include <QList>
#include <QString>

#include "reports/engine/ReportFontFaces.h"

struct ReportTextStyle;

// The fonts of a PDF written by ReportPdfWriter: the program's own TrueType fonts, embedded as
// subsets (only the glyphs the document drew) with a map back to Unicode, so every character
// prints, copies and searches as it was given. A character no font has prints as the replacement
// character "�", never as a silent "?".
class ReportPdfFonts {
public:
    // One character drawn: its glyph in one face, or a line break (face NoFace) to break lines at.
    struct Glyph {
        quint16 id = 0;
        quint8 face = NoFace;
        char32_t character = 0;
    };
    static constexpr quint8 NoFace = 0xFF;

    // A style's faces and the line metrics the layout measured with, in thousandths of the size.
    struct Font {
        ReportFontFaces::Face primary = ReportFontFaces::Sans;
        ReportFontFaces::Face fallback = ReportFontFaces::Fallback;
        qreal ascent = 0;
        qreal descent = 0;
        qreal leading = 0;
        std::vector<quint32> basicPlane; // face << 16 | glyph, by character below U+10000
    };

    // A PDF object of the fonts, numbered from the first id given to objects().
    struct Object {
        QByteArray dictionary;
        QByteArray stream; // deflated by the writer; empty for an object that is a dictionary only
        bool isStream = false;
    };

    // Measures the fonts, which needs the thread of the QGuiApplication; the rest may run on another.
    ReportPdfFonts();

    // The font for a style.
    static int indexFor(const ReportTextStyle &style);
    const Font &font(int index) const { return m_fonts.at(index); }

    // The glyphs that draw text in the font, the characters marked as used: CR LF, CR and LF are
    // line breaks, a tab is a space.
    void encode(int font, const QString &text, QList<Glyph> &glyphs);
    static qreal widthOf(std::span<const Glyph> glyphs, qreal pointSize);
    // Each face's PDF resource name is /F and its number.
    static QByteArrayView resourceName(quint8 face);

    // The fonts of every face used, their objects numbered from firstId on; resources gets the
    // font resource entries ("/F0 12 0 R ...").
    QList<Object> objects(int firstId, QByteArray &resources) const;

private:
    Glyph glyphFor(const Font &font, char32_t character);

    QList<Font> m_fonts;
    // By face, by glyph: the character it was first drawn for; 0 for a glyph not drawn.
    std::array<std::vector<char32_t>, ReportFontFaces::Count> m_drawn;
};
