#pragma once

#include <QByteArray>
#include <QRectF>
#include <QString>

#include "reports/engine/ReportTextStyle.h"

// One thing drawn on a page, in millimetres from the page's top-left corner.
class ReportPrimitive {
public:
    enum class Kind : quint8 { Text, Line, Rectangle, Image };

    static ReportPrimitive text(const QRectF &rectMm, const QString &text, const ReportTextStyle &style);
    static ReportPrimitive line(const QPointF &fromMm, const QPointF &toMm, qreal widthMm,
                                const QColor &colour = Qt::black);
    // No border when borderMm is 0, no fill when fill is invalid.
    static ReportPrimitive rectangle(const QRectF &rectMm, const QColor &fill, qreal borderMm,
                                     const QColor &border = Qt::black);
    static ReportPrimitive image(const QRectF &rectMm, const QByteArray &png);

    Kind kind() const { return m_kind; }
    // For a line, from its top-left (the start) to its bottom-right (the end); never normalised.
    const QRectF &rect() const { return m_rect; }
    const QString &text() const { return m_text; }
    // Text boxes: the whole style. Lines and rectangles: colour is the stroke, background the fill.
    const ReportTextStyle &style() const { return m_style; }
    qreal penWidthMm() const { return m_penWidthMm; }
    const QByteArray &png() const { return m_png; }

    void moveBy(const QPointF &offsetMm);

    bool operator==(const ReportPrimitive &) const = default;

private:
    ReportPrimitive(Kind kind, const QRectF &rectMm) : m_kind(kind), m_rect(rectMm) {}

    Kind m_kind = Kind::Text;
    QRectF m_rect;
    QString m_text;
    ReportTextStyle m_style;
    qreal m_penWidthMm = 0;
    QByteArray m_png;
};
