/*
 * Builds each kind of drawn primitive through its own factory, setting only the fields that kind
 * uses; lines and rectangles keep their stroke colour in the style's colour and a rectangle's fill
 * in its background. moveBy shifts the rect, which moves a line's two ends alike.
 */
#include "reports/engine/ReportPrimitive.h"

ReportPrimitive ReportPrimitive::text(const QRectF &rectMm, const QString &text, const ReportTextStyle &style)
{
    ReportPrimitive primitive(Kind::Text, rectMm);
    primitive.m_text = text;
    primitive.m_style = style;
    return primitive;
}

ReportPrimitive ReportPrimitive::line(const QPointF &fromMm, const QPointF &toMm, qreal widthMm,
                                      const QColor &colour)
{
    // The start and end points become the rect's corners as given, not normalised, so a line going
    // up or left keeps its direction.
    ReportPrimitive primitive(Kind::Line, QRectF(fromMm, toMm));
    primitive.m_style.colour = colour;
    primitive.m_penWidthMm = widthMm;
    return primitive;
}

ReportPrimitive ReportPrimitive::rectangle(const QRectF &rectMm, const QColor &fill, qreal borderMm,
                                           const QColor &border)
{
    ReportPrimitive primitive(Kind::Rectangle, rectMm);
    primitive.m_style.colour = border;
    primitive.m_style.background = fill;
    primitive.m_penWidthMm = borderMm;
    return primitive;
}

ReportPrimitive ReportPrimitive::image(const QRectF &rectMm, const QByteArray &png)
{
    ReportPrimitive primitive(Kind::Image, rectMm);
    primitive.m_png = png;
    return primitive;
}

void ReportPrimitive::moveBy(const QPointF &offsetMm)
{
    m_rect.translate(offsetMm);
}
