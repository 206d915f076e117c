/*
 * Builds report items through named factory functions, each setting only the members its kind
 * uses. For a given row context, an item can then say whether it is hidden and what text it
 * prints.
 */
#include "reports/engine/ReportItem.h"

ReportItem::ReportItem(Kind kind, const QRectF &rectMm) : m_kind(kind), m_rect(rectMm)
{
}

ReportItem ReportItem::text(const QRectF &rectMm, const QString &text, const ReportTextStyle &style)
{
    ReportItem item(Kind::Text, rectMm);
    item.m_text = text;
    item.m_style = style;
    return item;
}

ReportItem ReportItem::field(const QRectF &rectMm, const ReportField &field, const ReportTextStyle &style)
{
    ReportItem item(Kind::Field, rectMm);
    item.m_field = field;
    item.m_style = style;
    return item;
}

ReportItem ReportItem::line(const QPointF &fromMm, const QPointF &toMm, qreal widthMm)
{
    // A line keeps its two ends as the rectangle's top-left and bottom-right corners, and the
    // painter draws from one to the other; from (10,5) to (60,5) gives a 50 mm wide rectangle of
    // zero height.
    ReportItem item(Kind::Line, QRectF(fromMm, toMm));
    item.m_penWidthMm = widthMm;
    return item;
}

ReportItem ReportItem::rectangle(const QRectF &rectMm, const QColor &fill, qreal borderMm)
{
    ReportItem item(Kind::Rectangle, rectMm);
    // A rectangle's fill is carried in its style's background, which the painter reads as its
    // brush.
    item.m_style.background = fill;
    item.m_penWidthMm = borderMm;
    return item;
}

ReportItem ReportItem::image(const QRectF &rectMm, const QByteArray &png)
{
    ReportItem item(Kind::Image, rectMm);
    item.m_png = png;
    return item;
}

ReportItem &ReportItem::stretch()
{
    m_stretches = true;
    // Stretching also turns on word wrap, since text that grows downwards has to wrap at the
    // item's width.
    m_style.wordWrap = true;
    return *this;
}

ReportItem &ReportItem::hideWhen(const ReportCondition &condition)
{
    m_hideWhen = condition;
    return *this;
}

bool ReportItem::isHidden(const ReportContext &context) const
{
    // An item without a condition is never hidden.
    return m_hideWhen && m_hideWhen(context);
}

QString ReportItem::textFor(const ReportContext &context) const
{
    // Only field() sets m_field, so any other kind returns its fixed text, which is empty for
    // lines, rectangles and images.
    return m_field ? m_field(context) : m_text;
}
