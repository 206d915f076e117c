/*
 * Small value helpers for a text style. Each with* method returns a changed copy, font() builds a
 * QFont from the program's font faces at this size and weight, textFlags() feeds drawing and
 * measuring, and qHash lets styles key hash tables.
 */
#include "reports/engine/ReportTextStyle.h"

#include "reports/engine/ReportFontFaces.h"

ReportTextStyle ReportTextStyle::withBold(bool on) const
{
    ReportTextStyle style = *this;
    style.bold = on;
    return style;
}

ReportTextStyle ReportTextStyle::withItalic(bool on) const
{
    ReportTextStyle style = *this;
    style.italic = on;
    return style;
}

ReportTextStyle ReportTextStyle::withPointSize(qreal size) const
{
    ReportTextStyle style = *this;
    style.pointSize = size;
    return style;
}

ReportTextStyle ReportTextStyle::withAlignment(Qt::Alignment alignment) const
{
    ReportTextStyle style = *this;
    style.alignment = alignment;
    return style;
}

QFont ReportTextStyle::font() const
{
    QFont font;
    font.setFamilies(ReportFontFaces::families());
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

int ReportTextStyle::textFlags() const
{
    // Text never clipped: a glyph a little wider on paper than when measured must still show.
    return int(alignment) | Qt::TextDontClip | (wordWrap ? Qt::TextWordWrap : 0);
}

size_t qHash(const ReportTextStyle &style, size_t seed)
{
    // Hashes the fields that == compares, so equal styles hash alike; the background's validity
    // goes in too, since an invalid colour means no background.
    return qHashMulti(seed, style.fontFamily, style.pointSize, style.bold, style.italic,
                      style.alignment.toInt(), style.wordWrap, style.colour.rgba(), style.background.rgba(),
                      style.background.isValid());
}
