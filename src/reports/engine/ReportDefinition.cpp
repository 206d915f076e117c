#include "reports/engine/ReportDefinition.h"

#include <algorithm>

#include "reports/engine/ReportContext.h"

namespace {

// A title stands over a field when they share most of the width of each: a field across several
// columns has none of their titles.
bool over(const QRectF &title, const QRectF &field)
{
    const qreal shared = qMin(title.right(), field.right()) - qMax(title.left(), field.left());
    return shared > title.width() / 2 && shared > field.width() / 2;
}

} // namespace

qreal ReportDefinition::printableWidthMm() const
{
    return ReportDocument::pageSizeMm(orientation).width() - marginsMm.left() - marginsMm.right();
}

QStringList ReportDefinition::columnCaptions() const
{
    QList<const ReportItem *> titles;
    for (const ReportLine &line : columnHeader.lines())
        for (const ReportItem &item : line.items())
            if (item.kind() == ReportItem::Kind::Text)
                titles.append(&item);
    const ReportContext context;
    QStringList captions;
    bool anyTitle = false;
    for (const ReportLine &line : detail.lines()) {
        // In the order the layout gives the row's fields: by line, then from the left.
        QList<const ReportItem *> fields;
        for (const ReportItem &item : line.items())
            if (item.kind() == ReportItem::Kind::Field)
                fields.append(&item);
        std::stable_sort(fields.begin(), fields.end(),
                         [](const ReportItem *a, const ReportItem *b) { return a->rect().x() < b->rect().x(); });
        for (const ReportItem *field : std::as_const(fields)) {
            QStringList words;
            for (const ReportItem *title : std::as_const(titles))
                if (over(title->rect(), field->rect()))
                    words.append(title->textFor(context).simplified());
            words.removeAll(QString());
            captions.append(words.join(QLatin1Char(' ')));
            anyTitle = anyTitle || !captions.last().isEmpty();
        }
    }
    return anyTitle ? captions : QStringList();
}
