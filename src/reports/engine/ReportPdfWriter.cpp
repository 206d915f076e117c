/*
 * Writes a report as a PDF 1.4 file straight to a device, in one pass. The constructor writes the
 * header and catalog. Each page given to addPage passes through the page queue to writePage, which
 * builds one deflated content stream and its page object, and writes any image objects the page
 * meets for the first time. finish must come last and only once: it drains the queue, then writes
 * the font objects, the shared resources, the page tree, the document information, the
 * cross-reference table and the trailer. Every byte goes through put, so m_offset and
 * m_objectOffsets stay true for the cross-reference table.
 */
#include "reports/engine/ReportPdfWriter.h"

#include <charconv>
#include <cmath>

#include <QImage>
#include <QIODevice>
#include <zlib.h>

#include "platform/QelmError.h"
#include "reports/engine/ReportOutputFile.h"

namespace {

// 72 points per inch over 25.4 mm per inch, so 210 mm is about 595.28 pt.
constexpr qreal PointsPerMm = 72 / 25.4;
// Fixed ids, written only in finish but referred to earlier (pages name 2 and 3); m_objectOffsets
// starts with InfoId + 1 slots, so the first id beginObject() hands out is 5.
constexpr int CatalogId = 1;
constexpr int PagesId = 2;
constexpr int ResourcesId = 3;
constexpr int InfoId = 4;

// Hundredths of a point are finer than any printer; colours need thousandths to keep each 8-bit value.
void appendNumber(QByteArray &out, qreal value, int decimals = 2)
{
    // The number is written fixed with the given decimals, then trailing zeros and a bare dot are
    // cut: 12.50 becomes "12.5", 3.00 becomes "3".
    char buffer[32];
    char *end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals).ptr;
    while (end[-1] == '0')
        --end;
    if (end[-1] == '.')
        --end;
    // A small negative value rounds to "-0.00", which is cut down to "-0" and written as "0".
    if (end - buffer == 2 && buffer[0] == '-' && buffer[1] == '0')
        out += '0';
    else
        out.append(buffer, end - buffer);
    // Each number ends with a space, so an operator or another number can follow directly.
    out += ' ';
}

// Each 0–255 component becomes a fraction with three decimals, e.g. 128 gives 0.502, so distinct
// 8-bit values stay distinct.
void appendColour(QByteArray &out, QRgb colour, const char *op)
{
    appendNumber(out, qRed(colour) / 255.0, 3);
    appendNumber(out, qGreen(colour) / 255.0, 3);
    appendNumber(out, qBlue(colour) / 255.0, 3);
    out += op;
}

// Arguments are in PDF order for "re": the lower-left corner, then width and height.
void appendRect(QByteArray &out, qreal left, qreal bottom, qreal width, qreal height)
{
    appendNumber(out, left);
    appendNumber(out, bottom);
    appendNumber(out, width);
    appendNumber(out, height);
    out += "re\n";
}

// A byte of a PDF literal string: parentheses and backslashes escaped, and a carriage return,
// which a reader would take for a line end.
void appendEscaped(QByteArray &out, char c)
{
    // Glyph numbers are written as raw bytes, so any byte can occur here; glyph 0x0028, for
    // example, yields the bytes 0x00 and '(', and the '(' must be escaped.
    if (c == '(' || c == ')' || c == '\\')
        out += '\\';
    if (c == '\r')
        out += "\\r";
    else
        out += c;
}

// A text string for the document information: UTF-16BE with its byte-order mark, in hex.
QByteArray textString(const QString &text)
{
    // Each UTF-16 code unit becomes four upper-case hex digits, e.g. 'A' gives 0041; a character
    // outside the basic plane comes out as its two surrogate units.
    QByteArray hex = "<FEFF";
    for (const QChar c : text)
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex + '>';
}

QByteArray deflated(const QByteArray &data)
{
    // compressBound gives the largest possible output; compress2 sets size to the real length,
    // which the buffer is then cut to.
    uLongf size = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef *>(out.data()), &size, reinterpret_cast<const Bytef *>(data.constData()),
                  uLong(data.size()), Z_BEST_SPEED) != Z_OK)
        throw QelmError(QStringLiteral("Não foi possível gerar o arquivo PDF do relatório."));
    out.truncate(qsizetype(size));
    return out;
}

} // namespace

void ReportPdfWriter::write(const ReportDocument &document, const QString &path, const ProgressCallback &progress)
{
    // The device overload does the writing; ReportOutputFile::write supplies the device for the
    // path.
    ReportOutputFile::write(path, [&](QIODevice &device) { write(document, device, progress); });
}

void ReportPdfWriter::write(const ReportDocument &document, QIODevice &device, const ProgressCallback &progress)
{
    // Progress is reported after each page is handed to addPage, e.g. page 3 of 8 gives 37; with
    // no pages the loop does not run, so there is no division by zero.
    ReportPdfWriter writer(device, document.title(), document.orientation());
    const qsizetype count = document.pageCount();
    for (qsizetype i = 0; i < count; ++i) {
        writer.addPage(document.pages().at(i));
        reportProgress(progress, int((i + 1) * 100 / count));
    }
    writer.finish();
}

ReportPdfWriter::ReportPdfWriter(QIODevice &device, const QString &title, ReportDocument::Orientation orientation)
    : m_device(device), m_title(title), m_pageSizeMm(ReportDocument::pageSizeMm(orientation)),
      m_objectOffsets(InfoId + 1, 0)
{
    // The second line is a comment of bytes above 127, the usual PDF mark that the file holds
    // binary data.
    put("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    beginObject(CatalogId);
    // The catalog names object 2, the page tree, which is written only in finish.
    put("<< /Type /Catalog /Pages 2 0 R >>\nendobj\n");
    // Pages reach writePage only through this queue; finish drains it before anything that depends
    // on the pages is written.
    m_queue = std::make_unique<ReportPageQueue>([this](const ReportPage &page) { writePage(page); });
}

void ReportPdfWriter::addPage(const ReportPage &page)
{
    m_queue->add(page);
}

void ReportPdfWriter::writePage(const ReportPage &page)
{
    // A fresh state per page, so the first primitive of each page sets its width, colours and font
    // again; "0 J 0 j" sets butt caps and miter joins.
    PageState state;
    state.content.reserve(64 * 1024);
    state.content += "0 J 0 j\n";
    QByteArray &out = state.content;
    for (const ReportPrimitive &primitive : page.primitives()) {
        const QRectF &r = primitive.rect();
        const qreal pen = primitive.penWidthMm() * PointsPerMm;
        // Width and stroke colour are set only for lines and rectangles with a border; lineWidth
        // starts at -1, so the first such pen is always written.
        if (pen > 0 && (primitive.kind() == ReportPrimitive::Kind::Line ||
                        primitive.kind() == ReportPrimitive::Kind::Rectangle)) {
            if (pen != state.lineWidth) {
                appendNumber(out, pen);
                out += "w\n";
                state.lineWidth = pen;
            }
            const QRgb stroke = primitive.style().colour.rgb();
            if (stroke != state.stroke) {
                appendColour(out, stroke, "RG\n");
                state.stroke = stroke;
            }
        }
        switch (primitive.kind()) {
        case ReportPrimitive::Kind::Text:
            text(state, primitive);
            break;
        case ReportPrimitive::Kind::Line:
            // A line of zero width draws nothing.
            if (pen <= 0)
                break;
            // A line runs from its rect's top-left to its bottom-right as given, not normalised,
            // so the start and end points stay as the caller set them.
            appendNumber(out, x(r.left()));
            appendNumber(out, y(r.top()));
            out += "m ";
            appendNumber(out, x(r.right()));
            appendNumber(out, y(r.bottom()));
            out += "l S\n";
            break;
        case ReportPrimitive::Kind::Rectangle: {
            const QColor &background = primitive.style().background;
            // A rectangle with neither fill nor border draws nothing.
            if (!background.isValid() && pen <= 0)
                break;
            if (background.isValid() && background.rgb() != state.fill) {
                appendColour(out, background.rgb(), "rg\n");
                state.fill = background.rgb();
            }
            appendRect(out, x(r.left()), y(r.bottom()), r.width() * PointsPerMm, r.height() * PointsPerMm);
            // Border only strokes (S), fill and border fill then stroke (B), fill only fills (f).
            out += !background.isValid() ? "S\n" : pen > 0 ? "B\n" : "f\n";
            break;
        }
        case ReportPrimitive::Kind::Image:
            image(state, primitive);
            break;
        }
    }

    // The content stream comes first so the page object can name its id; all pages share Resources
    // 3 and Parent 2.
    const int contentId = beginObject();
    writeStream({}, deflated(out));
    const int pageId = beginObject();
    put("<< /Type /Page /Parent 2 0 R /Resources 3 0 R /Contents " + QByteArray::number(contentId) +
        " 0 R >>\nendobj\n");
    m_pages.append(pageId);
}

void ReportPdfWriter::text(PageState &state, const ReportPrimitive &primitive)
{
    QByteArray &out = state.content;
    const ReportTextStyle &style = primitive.style();
    const QRectF &r = primitive.rect();
    // The background is filled even when the text is empty.
    if (style.background.isValid()) {
        if (style.background.rgb() != state.fill) {
            appendColour(out, style.background.rgb(), "rg\n");
            state.fill = style.background.rgb();
        }
        appendRect(out, x(r.left()), y(r.bottom()), r.width() * PointsPerMm, r.height() * PointsPerMm);
        out += "f\n";
    }
    if (primitive.text().isEmpty())
        return;

    // The glyphs go into the reused m_glyphs, and every line below is a span into it, so m_glyphs
    // must not change while the lines are in use.
    const int fontIndex = m_fonts.indexFor(style);
    const ReportPdfFonts::Font &font = m_fonts.font(fontIndex);
    const qreal size = style.pointSize;
    m_fonts.encode(fontIndex, primitive.text(), m_glyphs);
    const std::span<const ReportPdfFonts::Glyph> glyphs(m_glyphs.constData(), size_t(m_glyphs.size()));
    QList<GlyphLine> &lines = m_lines;
    lines.clear();
    // A width of 0 means the text breaks only at its own line breaks.
    wrappedLines(glyphs, size, style.wordWrap ? r.width() * PointsPerMm : 0, lines);

    // As QPainter::drawText places lines: leading between them, the block aligned in the box.
    const qreal ascent = font.ascent * size / 1000;
    const qreal leading = font.leading * size / 1000;
    // E.g. ascent 900, descent 200 and leading 50 at 10 pt give 11.5 pt per line; three lines take
    // 34.5 - 0.5 = 34 pt, as the last line has no leading below it.
    const qreal lineSpacing = (font.ascent + font.descent + font.leading) * size / 1000;
    const qreal blockHeight = lines.size() * lineSpacing - leading;
    const qreal boxTop = r.top() * PointsPerMm;
    const qreal boxHeight = r.height() * PointsPerMm;
    const Qt::Alignment alignment = style.alignment;
    qreal top = boxTop;
    // AlignBottom wins over AlignVCenter; with neither, the block starts at the top of the box.
    if (alignment & Qt::AlignBottom)
        top = boxTop + boxHeight - blockHeight;
    else if (alignment & Qt::AlignVCenter)
        top = boxTop + (boxHeight - blockHeight) / 2;

    const QRgb colour = style.colour.rgb();
    // Text colour uses the fill operator, so it shares state.fill with the backgrounds drawn
    // before it.
    if (colour != state.fill) {
        appendColour(out, colour, "rg\n");
        state.fill = colour;
    }
    const qreal pageHeight = m_pageSizeMm.height() * PointsPerMm;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // An empty line draws nothing but still counts in i, so the lines after it keep their
        // places.
        const GlyphLine line = lines.at(i);
        if (line.empty())
            continue;
        qreal left = r.left() * PointsPerMm;
        if (alignment & (Qt::AlignRight | Qt::AlignHCenter)) {
            // A line wider than the box gives a negative spare, so it is moved left of the box.
            const qreal spare = r.width() * PointsPerMm - ReportPdfFonts::widthOf(line, size);
            left += alignment & Qt::AlignRight ? spare : spare / 2;
        }
        out += "BT ";
        appendNumber(out, left);
        // The baseline lies one ascent below the top of its line, measured from the page top and
        // flipped into PDF's bottom-up y; each BT starts from the identity text matrix, so Td
        // places it absolutely.
        appendNumber(out, pageHeight - (top + ascent + i * lineSpacing));
        out += "Td";
        // One string per run of glyphs of the same face, each glyph its two-byte number.
        for (size_t start = 0; start < line.size();) {
            const quint8 face = line[start].face;
            // The font set by Tf stays in the graphics state across BT and ET, so it is written
            // only when the face or size changes; state.font starts at -1, so the first run always
            // sets it.
            if (face != state.font || size != state.pointSize) {
                out += ' ';
                out += ReportPdfFonts::resourceName(face);
                out += ' ';
                appendNumber(out, size);
                out += "Tf";
                state.font = face;
                state.pointSize = size;
            }
            out += " (";
            for (; start < line.size() && line[start].face == face; ++start) {
                // Each glyph number is written as two bytes, high byte first.
                appendEscaped(out, char(line[start].id >> 8));
                appendEscaped(out, char(line[start].id & 0xFF));
            }
            out += ")Tj";
        }
        out += " ET\n";
    }
}

// The text's lines: broken at its line breaks and, when it wraps (width above 0), between words
// so that each line fits the width (a word longer than the width gets a line of its own).
void ReportPdfWriter::wrappedLines(GlyphLine text, qreal pointSize, qreal width, QList<GlyphLine> &lines)
{
    const auto isSpace = [](const ReportPdfFonts::Glyph &glyph) { return glyph.character == U' '; };
    // Looping while start <= size makes empty text give one empty line and a final line break give
    // an empty last line; each break glyph (face NoFace) ends a paragraph and is skipped by start
    // = end + 1.
    for (size_t start = 0; start <= text.size();) {
        size_t end = start;
        while (end < text.size() && text[end].face != ReportPdfFonts::NoFace)
            ++end;
        GlyphLine paragraph = text.subspan(start, end - start);
        // The cut is the last space whose prefix fits; the first space is taken even when its
        // prefix is too wide, so a long first word gets a line of its own; a space at index 0 is
        // never a cut, so no empty line is made.
        while (width > 0 && ReportPdfFonts::widthOf(paragraph, pointSize) > width) {
            size_t cut = 0;
            bool found = false;
            for (size_t space = 1; space < paragraph.size(); ++space) {
                if (!isSpace(paragraph[space]))
                    continue;
                if (found && ReportPdfFonts::widthOf(paragraph.first(space), pointSize) > width)
                    break;
                cut = space;
                found = true;
            }
            // With no space to cut at, the rest stays as one line, wider than the box.
            if (!found)
                break;
            lines.append(paragraph.first(cut));
            // The spaces at the cut are dropped so the next line does not start with them.
            while (cut < paragraph.size() && isSpace(paragraph[cut]))
                ++cut;
            paragraph = paragraph.subspan(cut);
        }
        lines.append(paragraph);
        start = end + 1;
    }
}

void ReportPdfWriter::image(PageState &state, const ReportPrimitive &primitive)
{
    // An id of 0 marks data that did not decode, and nothing is drawn.
    const int id = imageObject(primitive.png());
    if (id == 0)
        return;
    const QRectF &r = primitive.rect();
    QByteArray &out = state.content;
    // The matrix scales the unit square the image fills to the box, with its lower-left corner at
    // the box's bottom-left; q and Q keep it from touching later drawing.
    out += "q ";
    appendNumber(out, r.width() * PointsPerMm);
    out += "0 0 ";
    appendNumber(out, r.height() * PointsPerMm);
    appendNumber(out, x(r.left()));
    appendNumber(out, y(r.bottom()));
    out += "cm /Im" + QByteArray::number(id) + " Do Q\n";
}

// The image's XObject, written the first time it is met; 0 for data that is no image.
int ReportPdfWriter::imageObject(const QByteArray &png)
{
    // Images are keyed by their PNG bytes, so repeated bytes share one object; data that failed to
    // decode is stored as 0 and not decoded again.
    const auto found = m_images.constFind(png);
    if (found != m_images.constEnd())
        return *found;
    const QImage decoded = QImage::fromData(png, "PNG");
    int id = 0;
    if (!decoded.isNull()) {
        const QImage rgb = decoded.convertToFormat(QImage::Format_RGB888);
        const QImage alpha = decoded.hasAlphaChannel() ? decoded.convertToFormat(QImage::Format_Alpha8) : QImage();
        QByteArray pixels;
        QByteArray opacity;
        for (int row = 0; row < rgb.height(); ++row) {
            // Only width * 3 bytes are taken from each row, leaving out the padding at the end of
            // QImage scan lines.
            pixels.append(reinterpret_cast<const char *>(rgb.constScanLine(row)), qsizetype(rgb.width()) * 3);
            if (!alpha.isNull())
                opacity.append(reinterpret_cast<const char *>(alpha.constScanLine(row)), alpha.width());
        }
        const QByteArray size =
            " /Width " + QByteArray::number(rgb.width()) + " /Height " + QByteArray::number(rgb.height());
        int maskId = 0;
        if (!alpha.isNull()) {
            // The soft mask is written first so the image can refer to its id.
            maskId = beginObject();
            writeStream("/Type /XObject /Subtype /Image /ColorSpace /DeviceGray /BitsPerComponent 8" + size,
                        deflated(opacity));
        }
        id = beginObject();
        writeStream(
                    "/Type /XObject /Subtype /Image /ColorSpace /DeviceRGB /BitsPerComponent 8" + size +
                        (maskId ? " /SMask " + QByteArray::number(maskId) + " 0 R" : QByteArray()),
                    deflated(pixels));
    }
    m_images.insert(png, id);
    return id;
}

void ReportPdfWriter::finish()
{
    // Draining first means every page is written and every glyph known before the fonts are built
    // from what was drawn; the fonts' ids start at the next id, which the beginObject calls below
    // hand out in the same order.
    m_queue->drain();
    QByteArray fonts;
    const QList<ReportPdfFonts::Object> fontObjects = m_fonts.objects(int(m_objectOffsets.size()), fonts);
    for (const ReportPdfFonts::Object &object : fontObjects) {
        beginObject();
        if (object.isStream)
            writeStream(object.dictionary, deflated(object.stream));
        else
            put("<< " + object.dictionary + " >>\nendobj\n");
    }

    beginObject(ResourcesId);
    QByteArray resources = "<< /ProcSet [/PDF /Text /ImageC] /Font <<" + fonts + " >> /XObject <<";
    // The one resource dictionary lists every image of the document, leaving out failed data (id
    // 0).
    for (const int id : m_images) {
        if (id != 0)
            resources += " /Im" + QByteArray::number(id) + ' ' + QByteArray::number(id) + " 0 R";
    }
    put(resources + " >> >>\nendobj\n");

    beginObject(PagesId);
    QByteArray pages = "<< /Type /Pages /MediaBox [0 0 ";
    appendNumber(pages, m_pageSizeMm.width() * PointsPerMm);
    appendNumber(pages, m_pageSizeMm.height() * PointsPerMm);
    pages += "] /Count " + QByteArray::number(m_pages.size()) + " /Kids [";
    for (qsizetype i = 0; i < m_pages.size(); ++i)
        pages += QByteArray::number(m_pages.at(i)) + (i % 10 == 9 ? " 0 R\n" : " 0 R ");
    put(pages + "] >>\nendobj\n");

    beginObject(InfoId);
    put("<< /Title " + textString(m_title) + " /Creator " + textString(QStringLiteral("Qelm")) +
        " /Producer " + textString(QStringLiteral("Qelm")) + " >>\nendobj\n");

    // startxref must hold the byte offset of the word "xref" itself.
    const qint64 xref = m_offset;
    // Entry 0 is the head of the free list; each entry is exactly 20 bytes, a 10-digit offset,
    // generation, type and a two-byte line end, in id order from 1.
    QByteArray table = "xref\n0 " + QByteArray::number(m_objectOffsets.size()) + "\n0000000000 65535 f \n";
    for (qsizetype id = 1; id < m_objectOffsets.size(); ++id)
        table += QByteArray::number(m_objectOffsets.at(id)).rightJustified(10, '0') + " 00000 n \n";
    put(table + "trailer\n<< /Size " + QByteArray::number(m_objectOffsets.size()) +
        " /Root 1 0 R /Info 4 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n");
}

void ReportPdfWriter::put(QByteArrayView bytes)
{
    // The cross-reference offsets come from this running count, so any bytes written around put
    // would shift every later object.
    m_device.write(bytes.data(), bytes.size());
    m_offset += bytes.size();
}

int ReportPdfWriter::beginObject()
{
    // A new slot is appended and its index is the new id.
    m_objectOffsets.append(0);
    const int id = int(m_objectOffsets.size() - 1);
    beginObject(id);
    return id;
}

void ReportPdfWriter::beginObject(int id)
{
    // The offset is taken before the "obj" line, where the cross-reference table expects it.
    m_objectOffsets[id] = m_offset;
    put(QByteArray::number(id) + " 0 obj\n");
}

void ReportPdfWriter::writeStream(const QByteArray &dictionary, const QByteArray &data)
{
    // The filter is always FlateDecode and Length counts the bytes given, so data must already be
    // deflated.
    put("<< " + dictionary + " /Length " + QByteArray::number(data.size()) + " /Filter /FlateDecode >>\nstream\n");
    put(data);
    put("\nendstream\nendobj\n");
}

qreal ReportPdfWriter::x(qreal mm) const
{
    return mm * PointsPerMm;
}

qreal ReportPdfWriter::y(qreal mm) const
{
    // PDF counts y up from the page bottom: on a page 297 mm tall, 10 mm from the top is 287 × 72
    // / 25.4 ≈ 813.54 pt.
    return (m_pageSizeMm.height() - mm) * PointsPerMm;
}
