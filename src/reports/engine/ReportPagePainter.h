#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>

class QPainter;
class ReportPage;

// Paints pages onto any QPainter: the preview, a QPrinter, a PDF. Keep one painter for a whole
// document, so an image repeated on every page (the logo) is decoded once and a PDF holds it once.
class ReportPagePainter {
public:
    // The page's top-left corner goes at the painter's origin; dotsPerMm is how many of the
    // painter's units make a millimetre (the zoom is in it). Only the page's own area is painted:
    // the caller fills the paper.
    void paint(QPainter &painter, const ReportPage &page, qreal dotsPerMm);

private:
    const QImage &decoded(const QByteArray &png);

    QHash<QByteArray, QImage> m_images;
};
