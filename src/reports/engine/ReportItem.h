#pragma once

#include <functional>

#include <QByteArray>
#include <QRectF>
#include <QString>

#include "reports/engine/ReportTextStyle.h"

class ReportContext;

// The text of a data field for the current row: the report applies its pt-BR formats and masks
// here (see ReportFields for the common ones).
using ReportField = std::function<QString(const ReportContext &)>;
using ReportCondition = std::function<bool(const ReportContext &)>;

// One thing on a band line: static text, a data field, a line, a rectangle or an image.
// Positions are millimetres from the left of the printable width and from the top of the line.
class ReportItem {
public:
    enum class Kind { Text, Field, Line, Rectangle, Image };

    static ReportItem text(const QRectF &rectMm, const QString &text, const ReportTextStyle &style = {});
    static ReportItem field(const QRectF &rectMm, const ReportField &field,
                            const ReportTextStyle &style = {});
    static ReportItem line(const QPointF &fromMm, const QPointF &toMm, qreal widthMm = 0.2);
    // No border when borderMm is 0, no fill when fill is invalid.
    static ReportItem rectangle(const QRectF &rectMm, const QColor &fill = {}, qreal borderMm = 0.2);
    static ReportItem image(const QRectF &rectMm, const QByteArray &png);

    // The text wraps at the item's width and the item grows downwards to hold all of it, making
    // its line taller and pushing what follows down.
    ReportItem &stretch();
    // Not printed when the condition holds; its line keeps its space (see ReportLine::hideWhen).
    ReportItem &hideWhen(const ReportCondition &condition);

    Kind kind() const { return m_kind; }
    const QRectF &rect() const { return m_rect; }
    const ReportTextStyle &style() const { return m_style; }
    qreal penWidthMm() const { return m_penWidthMm; }
    const QByteArray &png() const { return m_png; }
    bool stretches() const { return m_stretches; }
    bool isHidden(const ReportContext &context) const;
    // The text printed for text and field items.
    QString textFor(const ReportContext &context) const;

private:
    ReportItem(Kind kind, const QRectF &rectMm);

    Kind m_kind;
    QRectF m_rect;
    QString m_text;
    ReportField m_field;
    ReportCondition m_hideWhen;
    ReportTextStyle m_style;
    qreal m_penWidthMm = 0;
    QByteArray m_png;
    bool m_stretches = false;
};
