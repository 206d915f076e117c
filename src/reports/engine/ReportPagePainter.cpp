/*
 * Paints a laid-out page's primitives in order onto a QPainter, scaling millimetres by dotsPerMm.
 * Decoded PNG images are kept, keyed by their bytes, so a repeated image is decoded once per
 * painter.
 */
#include "reports/engine/ReportPagePainter.h"

#include <QPaintDevice>
#include <QPainter>

#include "reports/engine/ReportPage.h"

namespace {

// A typographic point is 1/72 inch, so 25.4 / 72 ≈ 0.3528 mm.
constexpr qreal MmPerPoint = 25.4 / 72;

QRectF scaled(const QRectF &rectMm, qreal dotsPerMm)
{
    return QRectF(rectMm.topLeft() * dotsPerMm, rectMm.size() * dotsPerMm);
}

QPen penFor(const ReportPrimitive &primitive, qreal dotsPerMm)
{
    // A zero or negative width draws no outline; this is how a rectangle made with borderMm 0 gets
    // no border.
    if (primitive.penWidthMm() <= 0)
        return Qt::NoPen;
    QPen pen(primitive.style().colour, primitive.penWidthMm() * dotsPerMm);
    // Flat caps end a line exactly at its given points, where square caps would extend it by half
    // a pen width.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

void paintText(QPainter &painter, const ReportPrimitive &primitive, qreal dotsPerMm)
{
    const ReportTextStyle &style = primitive.style();
    const QRectF rect = scaled(primitive.rect(), dotsPerMm);
    if (style.background.isValid())
        painter.fillRect(rect, style.background);
    // The font's size in points of this device, so the text is as many millimetres tall at any zoom.
    QFont font = style.font();
    // Example: 10 pt at 4 dots per mm on a 96 dpi device gives 10 × 0.3528 × 4 ≈ 14.11 device
    // units, and × 72 / 96 ≈ 10.58 points of that device.
    font.setPointSizeF(style.pointSize * MmPerPoint * dotsPerMm * 72 / painter.device()->logicalDpiY());
    painter.setFont(font);
    painter.setPen(style.colour);
    painter.drawText(rect, style.textFlags(), primitive.text());
}

} // namespace

void ReportPagePainter::paint(QPainter &painter, const ReportPage &page, qreal dotsPerMm)
{
    // save and restore leave the caller's pen, brush, font and render hints as they were.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const ReportPrimitive &primitive : page.primitives()) {
        switch (primitive.kind()) {
        case ReportPrimitive::Kind::Text:
            paintText(painter, primitive, dotsPerMm);
            break;
        case ReportPrimitive::Kind::Line:
            painter.setPen(penFor(primitive, dotsPerMm));
            painter.drawLine(primitive.rect().topLeft() * dotsPerMm,
                             primitive.rect().bottomRight() * dotsPerMm);
            break;
        case ReportPrimitive::Kind::Rectangle:
            painter.setPen(penFor(primitive, dotsPerMm));
            painter.setBrush(primitive.style().background.isValid() ? QBrush(primitive.style().background)
                                                                    : QBrush(Qt::NoBrush));
            painter.drawRect(scaled(primitive.rect(), dotsPerMm));
            break;
        case ReportPrimitive::Kind::Image:
            painter.drawImage(scaled(primitive.rect(), dotsPerMm), decoded(primitive.png()));
            break;
        }
    }
    painter.restore();
}

const QImage &ReportPagePainter::decoded(const QByteArray &png)
{
    // The lookup is keyed by the PNG bytes. A PNG that fails to decode is cached as a null QImage
    // and is not decoded again.
    auto found = m_images.find(png);
    if (found == m_images.end())
        found = m_images.insert(png, QImage::fromData(png, "PNG"));
    return *found;
}
