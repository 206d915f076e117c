/*
 * Reads a TrueType file in memory through bounds-checked big-endian helpers. The constructor
 * indexes the table directory, takes metrics from head, hhea, OS/2 and post, and reads the
 * PostScript name and the Unicode map. It also scales each glyph's advance to thousandths of the
 * em. A failed check returns before the glyph count is set, leaving the font invalid. subset
 * rebuilds glyf and loca so unused glyphs are empty but keep their numbers, then writes a new
 * table directory with checksums.
 */
#include "reports/engine/TrueTypeFont.h"

#include <algorithm>
#include <map>

namespace {

// Big-endian reads that answer 0 past the end, so a short table reads as empty, never beyond.
quint32 u16(QByteArrayView data, qsizetype at)
{
    if (at < 0 || at + 2 > data.size())
        return 0;
    return quint32(uchar(data[at])) << 8 | uchar(data[at + 1]);
}

quint32 u32(QByteArrayView data, qsizetype at)
{
    return u16(data, at) << 16 | u16(data, at + 2);
}

qint16 s16(QByteArrayView data, qsizetype at)
{
    return qint16(quint16(u16(data, at)));
}

QByteArrayView slice(QByteArrayView data, qsizetype at, qsizetype length)
{
    // The length is checked against what remains after at, so at + length cannot overflow; a bad
    // range gives a null view, which the constructor tests for.
    if (at < 0 || length < 0 || at > data.size() || length > data.size() - at)
        return {};
    return data.sliced(at, length);
}

void put16(QByteArray &out, quint32 value)
{
    out += char(value >> 8);
    out += char(value);
}

void put32(QByteArray &out, quint32 value)
{
    put16(out, value >> 16);
    put16(out, value & 0xFFFF);
}

quint32 checksum(QByteArrayView data)
{
    quint32 sum = 0;
    for (qsizetype at = 0; at < data.size(); at += 4) {
        quint32 word = 0;
        for (int i = 0; i < 4; ++i)
            word = word << 8 | (at + i < data.size() ? uchar(data[at + i]) : 0);
        sum += word;
    }
    return sum;
}

// The tables a PDF reader needs of an embedded TrueType font drawn by glyph number.
constexpr const char *KeptTables[] = {"OS/2", "cvt ", "fpgm", "glyf", "head", "hhea", "hmtx", "loca", "maxp", "prep"};

} // namespace

TrueTypeFont::TrueTypeFont(const QByteArray &data) : m_data(data)
{
    // The table count sits at byte 4; 16-byte records follow the 12-byte header, each a 4-byte
    // tag, a checksum, an offset and a length.
    const int tableCount = int(u16(m_data, 4));
    for (int i = 0; i < tableCount; ++i) {
        const qsizetype record = 12 + qsizetype(i) * 16;
        const Table table{u32(m_data, record + 8), u32(m_data, record + 12)};
        if (!slice(m_data, table.offset, table.length).isNull())
            m_tables.insert(m_data.mid(record, 4), table);
    }
    const QByteArrayView head = this->table("head");
    const QByteArrayView hhea = this->table("hhea");
    const QByteArrayView maxp = this->table("maxp");
    if (head.size() < 54 || hhea.size() < 36 || maxp.size() < 6 || table("loca").isEmpty() ||
        table("glyf").isEmpty() || table("hmtx").isEmpty())
        return;
    m_unitsPerEm = std::max(16u, u16(head, 18));
    m_longOffsets = s16(head, 50) == 1;
    m_metricCount = int(u16(hhea, 34));
    // Each of the first m_metricCount glyphs has a 4-byte advance and side-bearing record in hmtx,
    // so the table must hold them all.
    if (m_metricCount == 0 || qsizetype(m_metricCount) * 4 > table("hmtx").size())
        return;
    // Converts font units to thousandths of the em: at 2048 units per em, 1434 units become about
    // 700.2.
    const auto scaled = [&](int units) { return units * 1000.0 / m_unitsPerEm; };
    m_boundingBox = QRectF(QPointF(scaled(s16(head, 36)), scaled(s16(head, 38))),
                           QPointF(scaled(s16(head, 40)), scaled(s16(head, 42))));
    m_ascent = scaled(s16(hhea, 4));
    m_descent = scaled(s16(hhea, 6));
    const QByteArrayView os2 = table("OS/2");
    m_capHeight = u16(os2, 0) >= 2 && os2.size() >= 90 ? scaled(s16(os2, 88)) : m_ascent;
    const QByteArrayView post = table("post");
    // post stores the angle as 16.16 fixed point: 0xFFF40000 reads as -786432, which divided by
    // 65536 gives -12 degrees.
    m_italicAngle = post.size() >= 8 ? qint32(u32(post, 4)) / 65536.0 : 0;
    readName();
    readCharacterMap();
    m_glyphCount = int(u16(maxp, 4));
    const QByteArrayView hmtx = table("hmtx");
    m_advances.resize(size_t(m_glyphCount));
    for (int glyph = 0; glyph < m_glyphCount; ++glyph)
        m_advances[size_t(glyph)] = scaled(int(u16(hmtx, qsizetype(std::min(glyph, m_metricCount - 1)) * 4)));
}

QByteArrayView TrueTypeFont::table(const char *tag) const
{
    const auto found = m_tables.constFind(QByteArray(tag));
    if (found == m_tables.constEnd())
        return {};
    return slice(m_data, found->offset, found->length);
}

// The Windows Unicode map: the full one (format 12) when the font has it, else the basic plane's.
void TrueTypeFont::readCharacterMap()
{
    m_basicPlane.assign(0x10000, 0);
    const QByteArrayView cmap = table("cmap");
    QByteArrayView basic;
    QByteArrayView full;
    for (int i = 0, count = int(u16(cmap, 2)); i < count; ++i) {
        const qsizetype record = 4 + qsizetype(i) * 8;
        const quint32 platform = u16(cmap, record);
        const quint32 encoding = u16(cmap, record + 2);
        // Records of 8 bytes (platform, encoding, offset) start at byte 4; a subtable's length is
        // unknown until its format is read, so the view runs to the end of cmap.
        const QByteArrayView subtable = slice(cmap, u32(cmap, record + 4), cmap.size() - u32(cmap, record + 4));
        if (platform == 3 && encoding == 1 && u16(subtable, 0) == 4)
            basic = subtable;
        else if (platform == 3 && encoding == 10 && u16(subtable, 0) == 12)
            full = subtable;
    }
    if (!full.isEmpty())
        readCharacterMapFormat12(full);
    else if (!basic.isEmpty())
        readCharacterMapFormat4(basic);
}

void TrueTypeFont::readCharacterMapFormat4(QByteArrayView subtable)
{
    // The header stores twice the segment count; after the end codes and a 2-byte pad come the
    // start codes, deltas and range offsets, two bytes per segment each.
    const qsizetype segments = u16(subtable, 6) / 2;
    const qsizetype ends = 14;
    const qsizetype starts = ends + segments * 2 + 2;
    const qsizetype deltas = starts + segments * 2;
    const qsizetype rangeOffsets = deltas + segments * 2;
    for (qsizetype s = 0; s < segments; ++s) {
        const quint32 end = u16(subtable, ends + s * 2);
        const quint32 start = u16(subtable, starts + s * 2);
        const quint32 delta = u16(subtable, deltas + s * 2);
        const quint32 rangeOffset = u16(subtable, rangeOffsets + s * 2);
        for (quint32 c = start; c <= end && c < 0xFFFF; ++c) {
            quint32 glyph = 0;
            if (rangeOffset == 0) {
                // Deltas add modulo 65536: c = 0x41 with delta 0xFFE3 gives (65 + 65507) & 0xFFFF
                // = 36.
                glyph = (c + delta) & 0xFFFF;
            } else {
                // A range offset counts bytes from its own entry, plus two bytes per code past
                // start; a 0 found there stays the missing glyph, without the delta.
                const qsizetype at = rangeOffsets + s * 2 + rangeOffset + (c - start) * 2;
                glyph = u16(subtable, at);
                if (glyph != 0)
                    glyph = (glyph + delta) & 0xFFFF;
            }
            m_basicPlane[c] = quint16(glyph);
        }
    }
}

void TrueTypeFont::readCharacterMapFormat12(QByteArrayView subtable)
{
    const quint32 groups = u32(subtable, 12);
    // 12-byte groups (start, end, first glyph) follow the 16-byte header; a stated count larger
    // than the subtable holds stops at the last whole group.
    for (quint32 g = 0; g < groups && 16 + qsizetype(g) * 12 + 12 <= subtable.size(); ++g) {
        const qsizetype at = 16 + qsizetype(g) * 12;
        const quint32 start = u32(subtable, at);
        const quint32 end = std::min<quint32>(u32(subtable, at + 4), 0x10FFFF);
        const quint32 first = u32(subtable, at + 8);
        for (quint32 c = start; c <= end; ++c) {
            const quint32 glyph = first + (c - start);
            if (glyph > 0xFFFF)
                break;
            if (c < 0x10000)
                m_basicPlane[c] = quint16(glyph);
            else
                m_otherPlanes.insert(char32_t(c), quint16(glyph));
        }
    }
}

// The PostScript name (name 6), which the PDF's font names repeat.
void TrueTypeFont::readName()
{
    const QByteArrayView name = table("name");
    // The string storage offset is at byte 4 and the record count at byte 2; 12-byte records from
    // byte 6 hold the name ID at +6, length at +8 and offset at +10.
    const qsizetype strings = u16(name, 4);
    for (int i = 0, count = int(u16(name, 2)); i < count; ++i) {
        const qsizetype record = 6 + qsizetype(i) * 12;
        if (u16(name, record + 6) != 6)
            continue;
        const QByteArrayView text = slice(name, strings + u16(name, record + 10), u16(name, record + 8));
        // Platforms 0 and 3 store UTF-16 big-endian, so reading every second byte from 1 keeps the
        // low bytes: 00 41 00 42 gives "AB".
        const bool wide = u16(name, record) == 3 || u16(name, record) == 0;
        QByteArray ascii;
        for (qsizetype at = wide ? 1 : 0; at < text.size(); at += wide ? 2 : 1) {
            const char c = text[at];
            // Only printable ASCII outside the listed delimiter characters is kept, as the name is
            // repeated in the PDF's font names.
            if (c > ' ' && c < 127 && !QByteArrayView("[](){}<>/%").contains(c))
                ascii += c;
        }
        if (!ascii.isEmpty()) {
            m_postScriptName = ascii;
            return;
        }
    }
    m_postScriptName = "Font";
}

quint16 TrueTypeFont::glyphFor(char32_t character) const
{
    const quint16 glyph = character < 0x10000 ? (m_basicPlane.empty() ? 0 : m_basicPlane[character])
                                              : m_otherPlanes.value(character);
    // A map entry naming a glyph past the font's glyph count falls back to glyph 0.
    return glyph < m_glyphCount ? glyph : 0;
}

qreal TrueTypeFont::advance(quint16 glyph) const
{
    return glyph < m_advances.size() ? m_advances[glyph] : 0;
}

QByteArrayView TrueTypeFont::glyphData(quint16 glyph) const
{
    const QByteArrayView loca = table("loca");
    const auto offset = [&](int index) {
        return m_longOffsets ? qsizetype(u32(loca, qsizetype(index) * 4)) : qsizetype(u16(loca, qsizetype(index) * 2)) * 2;
    };
    const qsizetype start = offset(glyph);
    // A glyph's data runs to the next glyph's offset; equal offsets give an empty view.
    return slice(table("glyf"), start, offset(glyph + 1) - start);
}

// Marks the glyphs a composite glyph is drawn from, at any depth.
void TrueTypeFont::addComponents(quint16 glyph, std::vector<bool> &used) const
{
    const QByteArrayView data = glyphData(glyph);
    // A composite glyph has a negative contour count in its first two bytes, and its components
    // begin after the 10-byte header.
    if (data.size() < 10 || s16(data, 0) >= 0)
        return;
    constexpr quint32 ArgsAreWords = 0x1, HasScale = 0x8, MoreComponents = 0x20, HasXYScale = 0x40,
                      HasTwoByTwo = 0x80;
    quint32 flags = MoreComponents;
    for (qsizetype at = 10; flags & MoreComponents && at + 4 <= data.size();) {
        flags = u16(data, at);
        const quint32 component = u16(data, at + 2);
        // Marking before recursing visits each glyph once, which also ends recursion on a glyph
        // that names itself.
        if (component < used.size() && !used[component]) {
            used[component] = true;
            addComponents(quint16(component), used);
        }
        // Arguments take two bytes each with ArgsAreWords, else one; then follows one scale, an x
        // and y scale, or a 2-by-2 matrix of 2-byte values.
        at += 4 + (flags & ArgsAreWords ? 4 : 2);
        at += flags & HasScale ? 2 : flags & HasXYScale ? 4 : flags & HasTwoByTwo ? 8 : 0;
    }
}

QByteArray TrueTypeFont::subset(std::vector<bool> used) const
{
    if (!isValid())
        return {};
    used.resize(size_t(m_glyphCount), false);
    // Glyph 0 is always kept, as it draws every missing character.
    if (!used.empty())
        used[0] = true;
    for (int glyph = 0; glyph < m_glyphCount; ++glyph) {
        if (used[size_t(glyph)])
            addComponents(quint16(glyph), used);
    }

    std::map<QByteArray, QByteArray> tables;
    for (const char *tag : KeptTables) {
        const QByteArrayView data = table(tag);
        if (!data.isEmpty())
            tables[tag] = data.toByteArray();
    }
    QByteArray &glyf = tables["glyf"];
    QByteArray &loca = tables["loca"];
    glyf.clear();
    loca.clear();
    // Every glyph gets a loca entry, but only used ones add data, so unused glyphs have zero
    // length and the numbering stays the same; each glyph is padded to four bytes.
    for (int glyph = 0; glyph < m_glyphCount; ++glyph) {
        put32(loca, quint32(glyf.size()));
        if (used[size_t(glyph)]) {
            glyf += glyphData(quint16(glyph));
            while (glyf.size() % 4)
                glyf += '\0';
        }
    }
    put32(loca, quint32(glyf.size()));
    QByteArray &head = tables["head"];
    head[50] = 0;
    head[51] = 1; // long offsets
    // The checksum adjustment is zeroed so head's own checksum and the font's total are taken
    // without it.
    head.replace(8, 4, QByteArray(4, '\0'));

    // The table directory: offsets of tables padded to four bytes, each with its checksum.
    const int count = int(tables.size());
    // power becomes the largest power of two not above the table count: 9 tables give 8, exponent
    // 3, a search range of 128 and a range shift of 16.
    int power = 1;
    int exponent = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++exponent;
    }
    QByteArray font;
    put32(font, 0x00010000);
    put16(font, quint32(count));
    put16(font, quint32(power * 16));
    put16(font, quint32(exponent));
    put16(font, quint32(count * 16 - power * 16));
    quint32 offset = quint32(12 + count * 16);
    qsizetype headOffset = 0;
    for (const auto &[tag, data] : tables) {
        font += tag;
        put32(font, checksum(data));
        put32(font, offset);
        put32(font, quint32(data.size()));
        if (tag == "head")
            headOffset = offset;
        offset += quint32((data.size() + 3) / 4 * 4);
    }
    for (const auto &entry : tables) {
        font += entry.second;
        while (font.size() % 4)
            font += '\0';
    }
    QByteArray adjustment;
    // Sets the adjustment so that the checksum of the whole font comes to the fixed value TrueType
    // requires.
    put32(adjustment, 0xB1B0AFBA - checksum(font));
    font.replace(headOffset + 8, 4, adjustment);
    return font;
}
