#pragma once

#include <vector>

#include <QByteArray>
#include <QHash>
#include <QRectF>

// A TrueType font file read for a PDF: which glyph draws a character, the glyphs' advances, the
// metrics a font descriptor states, and a subset holding only the glyphs a document drew. Every
// read is bounds-checked; a file it cannot read leaves the font invalid (no glyphs).
class TrueTypeFont {
public:
    explicit TrueTypeFont(const QByteArray &data);

    bool isValid() const { return m_glyphCount > 0; }
    int glyphCount() const { return m_glyphCount; }
    const QByteArray &postScriptName() const { return m_postScriptName; }

    // 0 (the font's "missing" glyph) for a character the font lacks.
    quint16 glyphFor(char32_t character) const;
    // In thousandths of the font size, as PDF widths are given.
    qreal advance(quint16 glyph) const;

    // In thousandths of the font size.
    QRectF boundingBox() const { return m_boundingBox; }
    qreal ascent() const { return m_ascent; }
    qreal descent() const { return m_descent; }
    qreal capHeight() const { return m_capHeight; }
    qreal italicAngle() const { return m_italicAngle; }

    // The font with only the glyphs marked in used (and the glyphs they are composed of) drawn;
    // every glyph keeps its number, so text written with the whole font's numbers stays right.
    QByteArray subset(std::vector<bool> used) const;

private:
    struct Table {
        quint32 offset = 0;
        quint32 length = 0;
    };

    QByteArrayView table(const char *tag) const;
    void readCharacterMap();
    void readCharacterMapFormat4(QByteArrayView subtable);
    void readCharacterMapFormat12(QByteArrayView subtable);
    void readName();
    QByteArrayView glyphData(quint16 glyph) const;
    void addComponents(quint16 glyph, std::vector<bool> &used) const;

    QByteArray m_data;
    QHash<QByteArray, Table> m_tables;
    int m_glyphCount = 0;
    int m_unitsPerEm = 1000;
    bool m_longOffsets = false;
    int m_metricCount = 0;
    std::vector<qreal> m_advances;
    std::vector<quint16> m_basicPlane;        // glyph by character below U+10000
    QHash<char32_t, quint16> m_otherPlanes;   // and above
    QByteArray m_postScriptName;
    QRectF m_boundingBox;
    qreal m_ascent = 0;
    qreal m_descent = 0;
    qreal m_capHeight = 0;
    qreal m_italicAngle = 0;
};
