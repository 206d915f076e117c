#include "reports/engine/ReportPdfFonts.h"

#include <QFontMetricsF>

#include "reports/engine/ReportTextStyle.h"

namespace {

// The characters WinAnsi places at 0x80-0x9F; 0 where it has none.
constexpr char16_t WinAnsi80[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char16_t unicodeOf(int code)
{
    return code >= 0x80 && code < 0xA0 ? WinAnsi80[code - 0x80] : char16_t(code);
}

// The WinAnsi code of a character, 0 when there is none.
uchar codeOf(char16_t c)
{
    if (c == u'\n' || (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF))
        return uchar(c);
    if (c == u'\t')
        return ' ';
    for (int i = 0; i < 32; ++i) {
        if (WinAnsi80[i] == c && c != 0)
            return uchar(0x80 + i);
    }
    return 0;
}

QByteArray baseFontName(const QString &family, bool bold, bool italic)
{
    const QString name = family.toLower();
    if (name.contains(QLatin1String("courier")) || name.contains(QLatin1String("mono")))
        return QByteArray("Courier") + (bold ? (italic ? "-BoldOblique" : "-Bold") : (italic ? "-Oblique" : ""));
    if (name.contains(QLatin1String("times")))
        return bold ? (italic ? "Times-BoldItalic" : "Times-Bold") : (italic ? "Times-Italic" : "Times-Roman");
    return QByteArray("Helvetica") + (bold ? (italic ? "-BoldOblique" : "-Bold") : (italic ? "-Oblique" : ""));
}

} // namespace

int ReportPdfFonts::indexFor(const ReportTextStyle &style)
{
    for (qsizetype i = 0; i < m_fonts.size(); ++i) {
        const Font &font = m_fonts.at(i);
        if (font.bold == style.bold && font.italic == style.italic && font.family == style.fontFamily)
            return int(i);
    }
    m_fonts.append(measured(style));
    return int(m_fonts.size() - 1);
}

ReportPdfFonts::Font ReportPdfFonts::measured(const ReportTextStyle &style)
{
    constexpr qreal Em = 1000;
    QFont qfont(style.fontFamily);
    qfont.setPixelSize(int(Em));
    qfont.setBold(style.bold);
    qfont.setItalic(style.italic);
    qfont.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF metrics(qfont);

    Font font;
    font.family = style.fontFamily;
    font.bold = style.bold;
    font.italic = style.italic;
    font.baseFont = baseFontName(style.fontFamily, style.bold, style.italic);
    const qreal unknown = metrics.horizontalAdvance(QLatin1Char('?'));
    for (int code = 0; code < 256; ++code) {
        const char16_t c = unicodeOf(code);
        font.widths[code] = code < 0x20 || c == 0 ? unknown : metrics.horizontalAdvance(QChar(c));
    }
    font.ascent = metrics.ascent();
    font.descent = metrics.descent();
    font.leading = metrics.leading();
    return font;
}

QByteArray ReportPdfFonts::encode(const QString &text)
{
    QByteArray encoded(text.size(), Qt::Uninitialized);
    qsizetype length = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        uchar code = codeOf(c);
        if (code == 0 && c == u'\r') {
            // CR LF is one line break.
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                continue;
            code = '\n';
        } else if (code == 0) {
            if (QChar::isHighSurrogate(c) && i + 1 < text.size())
                ++i;
            const QString decomposed = QString(QChar(c)).normalized(QString::NormalizationForm_D);
            code = decomposed.isEmpty() ? 0 : codeOf(decomposed.at(0).unicode());
            if (code == 0 || code == '\n')
                code = '?';
        }
        encoded[length++] = char(code);
    }
    encoded.truncate(length);
    return encoded;
}

qreal ReportPdfFonts::widthOf(const Font &font, QByteArrayView encoded, qreal pointSize)
{
    qreal width = 0;
    for (const char c : encoded)
        width += font.widths[uchar(c)];
    return width * pointSize / 1000;
}
