/*
 * Maps report text to glyphs of embedded TrueType faces for PDF output, then writes those faces as
 * PDF font objects. The constructor builds, for the four mixes of bold and italic, a lookup for
 * every character below 0x10000; encode turns a string into glyphs through it. glyphFor records in
 * m_drawn, per face, the character each glyph was first drawn for. objects then emits fonts only
 * for faces with drawn glyphs, so it must run after all text is encoded.
 */
#include "reports/engine/ReportPdfFonts.h"

#include <algorithm>

#include <QFontMetricsF>

#include "reports/engine/ReportTextStyle.h"
#include "reports/engine/TrueTypeFont.h"

namespace {

// U+FFFD, drawn for characters that neither face has.
constexpr char32_t Replacement = 0xFFFD;
// In a font's character table: the glyph stands in for a character no face has.
constexpr quint32 Replaced = 1u << 24;

QByteArray hex4(quint32 value)
{
    // Pads to at least four upper-case hex digits: 0x3A gives "003A", and larger values keep all
    // their digits.
    return QByteArray::number(value, 16).rightJustified(4, '0').toUpper();
}

// A character as UTF-16 in hex, as a ToUnicode map gives it.
QByteArray utf16Hex(char32_t character)
{
    if (character < 0x10000)
        return hex4(character);
    const char32_t offset = character - 0x10000;
    // Example: U+1F600 gives offset 0xF600, then high 0xD800 + 0x3D = D83D and low 0xDC00 + 0x200
    // = DE00.
    return hex4(0xD800 + (offset >> 10)) + hex4(0xDC00 + (offset & 0x3FF));
}

QByteArray number(qreal value)
{
    // Three decimals, then trailing zeros and the point are trimmed: 556.0 gives "556", 0.25 gives
    // "0.25", and -0.0001 gives "-0.000", then "0".
    QByteArray text = QByteArray::number(value, 'f', 3);
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    return text == "-0" ? QByteArray("0") : text;
}

// The glyph of a character in a face (face << 16 | glyph): the style's own face first, then the
// fallback, then the fallback's replacement character.
quint32 lookUp(ReportFontFaces::Face primary, ReportFontFaces::Face fallback, char32_t character)
{
    // Control characters, below 0x20 and from 0x7F to 0x9F, skip both faces; a glyph of 0 means
    // the face has none.
    if (character >= 0x20 && (character < 0x7F || character >= 0xA0)) {
        if (const quint16 glyph = ReportFontFaces::face(primary).glyphFor(character))
            return quint32(primary) << 16 | glyph;
        if (const quint16 glyph = ReportFontFaces::face(fallback).glyphFor(character))
            return quint32(fallback) << 16 | glyph;
    }
    // The fallback face's replacement glyph is marked Replaced, so the ToUnicode map records
    // U+FFFD for it rather than the missing character.
    return Replaced | quint32(fallback) << 16 | ReportFontFaces::face(fallback).glyphFor(Replacement);
}

QByteArray toUnicodeMap(const std::vector<char32_t> &drawn)
{
    QList<QByteArray> entries;
    for (size_t glyph = 0; glyph < drawn.size(); ++glyph) {
        // Glyphs never drawn hold 0 and get no entry.
        if (drawn[glyph] != 0)
            entries.append('<' + hex4(quint32(glyph)) + "> <" + utf16Hex(drawn[glyph]) + ">\n");
    }
    QByteArray map = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                     "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                     "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                     "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    // Entries are written in blocks of at most 100: 250 entries give blocks of 100, 100 and 50.
    for (qsizetype start = 0; start < entries.size(); start += 100) {
        const qsizetype count = std::min<qsizetype>(100, entries.size() - start);
        map += QByteArray::number(count) + " beginbfchar\n";
        for (qsizetype i = start; i < start + count; ++i)
            map += entries.at(i);
        map += "endbfchar\n";
    }
    return map + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

// The widths of the glyphs drawn, runs of consecutive glyphs together: "3 [556 556] 40 [722]".
QByteArray widths(const TrueTypeFont &face, const std::vector<char32_t> &drawn)
{
    QByteArray out;
    for (size_t glyph = 0; glyph < drawn.size();) {
        if (drawn[glyph] == 0) {
            ++glyph;
            continue;
        }
        // A run starts at a drawn glyph and goes on while the following ids are drawn; it is
        // written as its first id and its advances.
        out += QByteArray::number(quint64(glyph)) + " [";
        for (; glyph < drawn.size() && drawn[glyph] != 0; ++glyph)
            out += number(face.advance(quint16(glyph))) + ' ';
        // Drops the space after the run's last width.
        out.chop(1);
        out += "]\n";
    }
    return out;
}

// Six capital letters naming the subset, the same for the same glyphs.
QByteArray subsetTag(const std::vector<char32_t> &drawn)
{
    size_t hash = qHashRange(drawn.begin(), drawn.end());
    QByteArray tag;
    // Reads the hash as six base-26 digits, lowest first, each one a letter from A to Z.
    for (int i = 0; i < 6; ++i, hash /= 26)
        tag += char('A' + hash % 26);
    return tag;
}

} // namespace

// One font for each of regular, italic, bold and bold italic, by indexFor's number.
ReportPdfFonts::ReportPdfFonts()
{
    for (int index = 0; index < 4; ++index) {
        ReportTextStyle style;
        // Index 0 is regular, 1 italic, 2 bold and 3 bold italic, the same numbering indexFor
        // returns.
        style.bold = index >= 2;
        style.italic = index % 2 == 1;
        Font font;
        font.primary = ReportFontFaces::primary(style.bold, style.italic);
        font.fallback = ReportFontFaces::fallback(style.bold);
        QFont measured = style.font();
        // Measured at 1000 pixels without hinting, so ascent, descent and leading come out per
        // 1000 units of font size.
        measured.setPixelSize(1000);
        measured.setHintingPreference(QFont::PreferNoHinting);
        const QFontMetricsF metrics(measured);
        font.ascent = metrics.ascent();
        font.descent = metrics.descent();
        font.leading = metrics.leading();
        // A table for all 65536 characters of the basic plane makes glyphFor a table read for
        // them; characters above it go through lookUp on each call.
        font.basicPlane.resize(0x10000);
        for (char32_t c = 0; c < 0x10000; ++c)
            font.basicPlane[c] = lookUp(font.primary, font.fallback, c);
        m_fonts.append(std::move(font));
    }
}

int ReportPdfFonts::indexFor(const ReportTextStyle &style)
{
    return (style.bold ? 2 : 0) + (style.italic ? 1 : 0);
}

ReportPdfFonts::Glyph ReportPdfFonts::glyphFor(const Font &font, char32_t character)
{
    const quint32 found =
        character < 0x10000 ? font.basicPlane[character] : lookUp(font.primary, font.fallback, character);
    // The glyph id is the low 16 bits and the face the next 8; the Replaced bit is not kept in the
    // glyph but is still tested below.
    const Glyph glyph{quint16(found & 0xFFFF), quint8(found >> 16), character};
    std::vector<char32_t> &drawn = m_drawn[glyph.face];
    // A face's list is sized to its glyph count when first used, so a list left empty means the
    // face was never drawn, and objects leaves it out.
    if (drawn.empty())
        drawn.resize(size_t(ReportFontFaces::face(ReportFontFaces::Face(glyph.face)).glyphCount()));
    // Only the first character drawn with a glyph is recorded, so characters sharing a glyph all
    // map back to the first one in the ToUnicode map.
    if (glyph.id < drawn.size() && drawn[glyph.id] == 0)
        drawn[glyph.id] = found & Replaced ? Replacement : character;
    return glyph;
}

void ReportPdfFonts::encode(int index, const QString &input, QList<Glyph> &glyphs)
{
    glyphs.clear();
    const Font &font = m_fonts.at(index);
    // A letter followed by its accent as a separate mark is drawn as the one accented letter.
    const bool hasMarks = std::any_of(input.begin(), input.end(), [](QChar c) { return c.unicode() >= 0x300 && c.isMark(); });
    const QString text = hasMarks ? input.normalized(QString::NormalizationForm_C) : input;
    glyphs.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text.at(i).unicode();
        // A CR LF pair counts as one line break: the CR is skipped and the LF kept.
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            continue;
        if (c == u'\r' || c == u'\n') {
            // A line break becomes a glyph with NoFace, which widthOf skips.
            glyphs.append({0, NoFace, U'\n'});
            continue;
        }
        // A tab is drawn as a space.
        if (c == u'\t')
            c = U' ';
        else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), text.at(++i).unicode());
        glyphs.append(glyphFor(font, c));
    }
}

qreal ReportPdfFonts::widthOf(std::span<const Glyph> glyphs, qreal pointSize)
{
    qreal width = 0;
    for (const Glyph &glyph : glyphs) {
        if (glyph.face != NoFace)
            width += ReportFontFaces::face(ReportFontFaces::Face(glyph.face)).advance(glyph.id);
    }
    // Advances are per 1000 units of font size, so an advance of 556 at 10 pt is 5.56 pt.
    return width * pointSize / 1000;
}

QByteArrayView ReportPdfFonts::resourceName(quint8 face)
{
    static constexpr const char *Names[ReportFontFaces::Count] = {"/F0", "/F1", "/F2", "/F3", "/F4", "/F5"};
    // Face number n is the resource named "/Fn".
    return Names[face];
}

QList<ReportPdfFonts::Object> ReportPdfFonts::objects(int firstId, QByteArray &resources) const
{
    QList<Object> objects;
    // Object ids run on from firstId in the order objects are appended, so reference(k) is the id
    // of the k-th appended object.
    const auto reference = [&](qsizetype offset) { return QByteArray::number(firstId + offset) + " 0 R"; };
    for (int index = 0; index < ReportFontFaces::Count; ++index) {
        const std::vector<char32_t> &drawn = m_drawn[index];
        if (drawn.empty())
            continue;
        const auto face = ReportFontFaces::Face(index);
        const TrueTypeFont &font = ReportFontFaces::face(face);
        // The subset name is the tag, a plus sign and the PostScript name, as in "/ABCDEF+Name".
        const QByteArray name = '/' + subsetTag(drawn) + '+' + font.postScriptName();
        // Each drawn face adds five objects at type0 to type0 + 4: the Type0 font, the CID font,
        // the descriptor, the font file and the ToUnicode map. The references between them rely on
        // this order.
        const qsizetype type0 = objects.size();
        resources += ' ' + resourceName(quint8(index)).toByteArray() + ' ' + reference(type0);
        objects.append({"/Type /Font /Subtype /Type0 /BaseFont " + name +
                            " /Encoding /Identity-H /DescendantFonts [" + reference(type0 + 1) +
                            "] /ToUnicode " + reference(type0 + 4),
                        {}, false});
        objects.append({"/Type /Font /Subtype /CIDFontType2 /BaseFont " + name +
                            " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                            " /FontDescriptor " + reference(type0 + 2) + " /CIDToGIDMap /Identity /W [\n" +
                            widths(font, drawn) + ']',
                        {}, false});
        const QRectF box = font.boundingBox();
        const bool italic = face == ReportFontFaces::SansItalic || face == ReportFontFaces::SansBoldItalic;
        // Flag 32 marks a non-symbolic font, and 96 adds 64, the italic flag.
        objects.append({"/Type /FontDescriptor /FontName " + name + " /Flags " + (italic ? "96" : "32") +
                            " /FontBBox [" + number(box.left()) + ' ' + number(box.top()) + ' ' +
                            number(box.right()) + ' ' + number(box.bottom()) + "] /ItalicAngle " +
                            number(font.italicAngle()) + " /Ascent " + number(font.ascent()) + " /Descent " +
                            number(font.descent()) + " /CapHeight " + number(font.capHeight()) +
                            " /StemV 80 /FontFile2 " + reference(type0 + 3),
                        {}, false});
        // The subset keeps exactly the glyphs with a recorded character.
        std::vector<bool> used(drawn.size());
        for (size_t glyph = 0; glyph < drawn.size(); ++glyph)
            used[glyph] = drawn[glyph] != 0;
        const QByteArray file = font.subset(std::move(used));
        // /Length1 gives the byte size of the subset font file.
        objects.append({"/Length1 " + QByteArray::number(file.size()), file, true});
        objects.append({{}, toUnicodeMap(drawn), true});
    }
    return objects;
}
