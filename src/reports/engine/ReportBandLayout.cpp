#include "reports/engine/ReportBandLayout.h"

#include <algorithm>
#include <array>

#include <QFontMetricsF>
#include <QHash>
#include <QImage>

#include "reports/engine/ReportBand.h"
#include "reports/engine/ReportContext.h"

namespace {

const QColor ShadedRowGrey(233, 233, 233);

// Text is measured on a fixed 1200 dpi device, never the screen, so the layout is the same on
// every machine and close to what the PDF and the printer draw.
constexpr int MeasureDotsPerMetre = 47244;
constexpr qreal MeasureDotsPerMm = MeasureDotsPerMetre / 1000.0;

const QImage &measureDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        image.setDotsPerMeterX(MeasureDotsPerMetre);
        image.setDotsPerMeterY(MeasureDotsPerMetre);
        return image;
    }();
    return device;
}

struct ColumnField {
    qreal x;
    QString text;
};

ReportPrimitive primitiveFor(const ReportItem &item, const QRectF &rect, const QString &text)
{
    switch (item.kind()) {
    case ReportItem::Kind::Line:
        return ReportPrimitive::line(rect.topLeft(), rect.bottomRight(), item.penWidthMm());
    case ReportItem::Kind::Rectangle:
        return ReportPrimitive::rectangle(rect, item.style().background, item.penWidthMm());
    case ReportItem::Kind::Image:
        return ReportPrimitive::image(rect, item.png());
    case ReportItem::Kind::Text:
    case ReportItem::Kind::Field:
        break;
    }
    return ReportPrimitive::text(rect, text, item.style());
}

// The height that text needs in the style when wrapped at widthMm.
qreal textHeightMm(const QString &text, const ReportTextStyle &style, qreal widthMm)
{
    const QFontMetricsF metrics(style.font(), &measureDevice());
    const QRectF available(0, 0, widthMm * MeasureDotsPerMm, 1e6);
    return metrics.boundingRect(available, style.textFlags(), text).height() / MeasureDotsPerMm;
}

// Advances of the Latin-1 characters of a style's font, so most texts are known to fit without
// shaping them.
const std::array<qreal, 256> &latinAdvances(const ReportTextStyle &style)
{
    static QHash<ReportTextStyle, std::array<qreal, 256>> cache;
    auto found = cache.find(style);
    if (found == cache.end()) {
        const QFontMetricsF metrics(style.font(), &measureDevice());
        std::array<qreal, 256> advances{};
        for (int c = 0; c < 256; ++c)
            advances[c] = metrics.horizontalAdvance(QChar(c));
        found = cache.insert(style, advances);
    }
    return *found;
}

struct FittedKey {
    ReportTextStyle style;
    qreal widthMm;
    QString text;
    bool operator==(const FittedKey &) const = default;
};

size_t qHash(const FittedKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.style, key.widthMm, key.text);
}

// A text that does not wrap is cut to its box, as a printed form would clip it, rather than run
// over the next column.
QString fitted(const QString &text, const ReportTextStyle &style, qreal widthMm)
{
    if (style.wordWrap || text.isEmpty())
        return text;
    const std::array<qreal, 256> &advances = latinAdvances(style);
    const qreal width = widthMm * MeasureDotsPerMm;
    qreal estimate = 0;
    bool latin = true;
    for (const QChar c : text) {
        latin = latin && c.unicode() < 256;
        estimate += latin ? advances[c.unicode()] : 0;
    }
    // Kerning only narrows a text, so a sum of advances within the box means it fits.
    if (latin && estimate <= width)
        return text;
    // The others need shaping; a list repeats its values (a name on consecutive rows, a
    // municipality), so the answers are kept, within a bound.
    thread_local QHash<FittedKey, QString> shaped;
    const FittedKey key{style, widthMm, text};
    const auto found = shaped.constFind(key);
    if (found != shaped.constEnd())
        return *found;
    // elidedText answers the text whole when it fits, measured as horizontalAdvance measures it.
    const QString result = QFontMetricsF(style.font(), &measureDevice()).elidedText(text, Qt::ElideRight, width);
    if (shaped.size() >= 4096)
        shaped.clear();
    shaped.insert(key, result);
    return result;
}

// Adds one line's primitives, from top, and its fields to the band; answers the line's height, 0
// when it is hidden.
qreal layOutLine(const ReportLine &line, const ReportContext &context, qreal top, LaidOutBand &band)
{
    const QList<ReportItem> &items = line.items();
    const bool lineHidden = line.isHidden(context);
    QList<bool> shown;
    QStringList texts;
    shown.reserve(items.size());
    texts.reserve(items.size());
    bool hasFields = false;
    bool allFieldsBlank = true;
    for (const ReportItem &item : items) {
        shown.append(!lineHidden && !item.isHidden(context));
        texts.append(shown.last() ? item.textFor(context) : QString());
        if (item.kind() == ReportItem::Kind::Field) {
            hasFields = true;
            allFieldsBlank = allFieldsBlank && texts.last().trimmed().isEmpty();
        }
    }
    const bool hidden = lineHidden || (line.hidesWhenEmpty() && hasFields && allFieldsBlank);

    // Hidden lines still give their fields, empty, so the CSV columns stay in place.
    QList<ColumnField> fields;
    fields.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items.at(i).kind() == ReportItem::Kind::Field)
            fields.append({items.at(i).rect().x(), hidden ? QString() : texts.at(i)});
    }
    std::stable_sort(fields.begin(), fields.end(),
                     [](const ColumnField &a, const ColumnField &b) { return a.x < b.x; });
    for (const ColumnField &field : fields)
        band.fields.append(field.text);
    if (hidden)
        return 0;

    qreal height = line.heightMm();
    band.primitives.reserve(band.primitives.size() + items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        const ReportItem &item = items.at(i);
        if (!shown.at(i))
            continue;
        QRectF rect = item.rect().translated(0, top);
        // Only stretching text grows its line; a fixed item may reach over the lines below (a logo).
        if (item.stretches()) {
            rect.setHeight(qMax(rect.height(), textHeightMm(texts.at(i), item.style(), rect.width())));
            height = qMax(height, rect.bottom() - top);
        }
        const QString text = item.stretches() ? texts.at(i) : fitted(texts.at(i), item.style(), rect.width());
        band.primitives.append(primitiveFor(item, rect, text));
    }
    return height;
}

} // namespace

std::optional<LaidOutBand> ReportBandLayout::layOut(const ReportBand &band, const ReportContext &context,
                                                    qreal widthMm, bool shadedGrey)
{
    if (band.isEmpty() || band.isHidden(context))
        return std::nullopt;

    LaidOutBand laidOut;
    for (const ReportLine &line : band.lines())
        laidOut.heightMm += layOutLine(line, context, laidOut.heightMm, laidOut);
    if (shadedGrey) {
        const QRectF row(0, 0, widthMm, laidOut.heightMm);
        laidOut.primitives.prepend(ReportPrimitive::rectangle(row, ShadedRowGrey, 0));
    }
    return laidOut;
}
