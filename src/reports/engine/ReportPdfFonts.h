#pragma once

#include <array>

#include <QByteArray>
#include <QList>
#include <QString>

struct ReportTextStyle;

// The fonts of a PDF written by ReportPdfWriter: the standard Type 1 fonts every reader has
// (Helvetica, Times, Courier), with the widths of the fonts the layout measured with, so texts end
// where the layout put them. Text is encoded in WinAnsi, which holds every Portuguese character.
class ReportPdfFonts {
public:
    struct Font {
        QString family;
        bool bold = false;
        bool italic = false;
        QByteArray baseFont;
        // Advance widths in thousandths of the font size, by WinAnsi code.
        std::array<qreal, 256> widths{};
        qreal ascent = 0;
        qreal descent = 0;
        qreal leading = 0;
    };

    // The font for a style, added the first time it is met; its index names it in the PDF (/F0...).
    int indexFor(const ReportTextStyle &style);
    const Font &font(int index) const { return m_fonts.at(index); }
    const QList<Font> &fonts() const { return m_fonts; }

    // WinAnsi bytes for text: a character WinAnsi lacks becomes its letter without accent when it
    // has one, else "?". Line breaks stay as "\n".
    static QByteArray encode(const QString &text);
    static qreal widthOf(const Font &font, QByteArrayView encoded, qreal pointSize);

private:
    static Font measured(const ReportTextStyle &style);

    QList<Font> m_fonts;
};
