#pragma once

#include <QColor>
#include <QFont>
#include <QString>

// How a text box looks. A report keeps a few of these (label, value, heading) and hands them to
// its items; the laid-out text boxes carry a copy.
struct ReportTextStyle {
    // The family the HTML export names; pages are laid out, shown and written in the program's own
    // fonts (ReportFontFaces), of the same widths.
    QString fontFamily = QStringLiteral("Arial");
    qreal pointSize = 8;
    bool bold = false;
    bool italic = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool wordWrap = false;
    QColor colour = Qt::black;
    QColor background; // invalid: transparent

    ReportTextStyle withBold(bool on = true) const;
    ReportTextStyle withItalic(bool on = true) const;
    ReportTextStyle withPointSize(qreal size) const;
    ReportTextStyle withAlignment(Qt::Alignment alignment) const;

    // In the program's own fonts, whatever fontFamily says.
    QFont font() const;
    // The flags for QPainter::drawText and QFontMetricsF::boundingRect.
    int textFlags() const;

    bool operator==(const ReportTextStyle &) const = default;
};

size_t qHash(const ReportTextStyle &style, size_t seed = 0);
