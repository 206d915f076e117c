/*
 * Turns report pages into standalone HTML. Each page is a fixed-size box holding an SVG layer for
 * lines, rectangles and images, with absolutely placed flex boxes for the texts on top. Text
 * styles become CSS classes and images become base64 PNG definitions, each declared just before
 * the first page of its part that uses it. When a path is given, a part that has reached
 * m_partBytes ends with a forward link, and the next page opens a sibling file with fresh tables
 * and links back. Written to a bare device, the output stays one part.
 */
#include "reports/engine/ReportHtmlWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QUrl>

#include "reports/engine/ReportDocument.h"
#include "reports/engine/ReportOutputFile.h"

namespace {

QString mm(qreal value)
{
    // Two fixed decimals, so 12.5 gives "12.50"; used for millimetres and point sizes alike.
    return QString::number(value, 'f', 2);
}

QString colour(const QColor &colour)
{
    // An invalid colour becomes "none", so an unset fill or pen draws nothing.
    return colour.isValid() ? colour.name() : QStringLiteral("none");
}

QString flexPosition(bool start, bool centre)
{
    // start wins over centre; with neither set, the content goes to the end, so
    // flexPosition(false, false) gives flex-end.
    return start    ? QStringLiteral("flex-start")
           : centre ? QStringLiteral("center")
                    : QStringLiteral("flex-end");
}

// A link to a sibling file, whatever characters its name holds.
QString linkTo(const QString &path)
{
    // Only the file name is used, percent-encoded and then escaped, because every part sits in the
    // first part's directory.
    return QString::fromLatin1(QUrl::toPercentEncoding(QFileInfo(path).fileName())).toHtmlEscaped();
}

QString styleRule(quint32 index, const ReportTextStyle &style)
{
    // Horizontal alignment drives justify-content and text-align, and vertical alignment drives
    // align-items. For example, AlignRight | AlignVCenter gives flex-end, right and center; with
    // no vertical flag the text sits at the bottom.
    const Qt::Alignment a = style.alignment;
    const bool right = a & Qt::AlignRight;
    const bool centre = a & Qt::AlignHCenter;
    QString rule = QStringLiteral(".s%1 { font: %2%3%4pt '%5', sans-serif; color: %6; justify-content: %7; "
                                  "text-align: %8; align-items: %9;")
                       .arg(QString::number(index), style.italic ? QStringLiteral("italic ") : QString(),
                            style.bold ? QStringLiteral("bold ") : QString(), mm(style.pointSize),
                            style.fontFamily.toHtmlEscaped(), colour(style.colour),
                            flexPosition(!right && !centre, centre),
                            right    ? QStringLiteral("right")
                            : centre ? QStringLiteral("center")
                                     : QStringLiteral("left"),
                            flexPosition(bool(a & Qt::AlignTop), bool(a & Qt::AlignVCenter)));
    // As the preview: a wrapping box breaks between words (inside a word too long for its width),
    // any other keeps its text on one line.
    rule += style.wordWrap ? QStringLiteral(" white-space: pre-wrap; overflow-wrap: anywhere;")
                           : QStringLiteral(" white-space: pre;");
    if (style.background.isValid())
        rule += QStringLiteral(" background: %1;").arg(colour(style.background));
    return rule + QStringLiteral(" }\n");
}

QString shape(const ReportPrimitive &primitive, ValueTable<QByteArray> &images)
{
    const QRectF &r = primitive.rect();
    switch (primitive.kind()) {
    case ReportPrimitive::Kind::Line:
        return QStringLiteral(
                   "<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke=\"%5\" stroke-width=\"%6\"/>\n")
            .arg(mm(r.left()), mm(r.top()), mm(r.right()), mm(r.bottom()), colour(primitive.style().colour),
                 mm(primitive.penWidthMm()));
    case ReportPrimitive::Kind::Rectangle:
        return QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\" stroke=\"%6\" "
                              "stroke-width=\"%7\"/>\n")
            .arg(mm(r.left()), mm(r.top()), mm(r.width()), mm(r.height()),
                 colour(primitive.style().background),
                 primitive.penWidthMm() > 0 ? colour(primitive.style().colour) : QStringLiteral("none"),
                 mm(primitive.penWidthMm()));
    case ReportPrimitive::Kind::Image:
        // Each image is defined once at 1 x 1 and drawn by scaling that unit to the rect, so one
        // definition serves every size.
        return QStringLiteral("<use href=\"#i%1\" transform=\"translate(%2 %3) scale(%4 %5)\"/>\n")
            .arg(QString::number(images.indexOf(primitive.png())), mm(r.left()), mm(r.top()),
                 mm(r.width()), mm(r.height()));
    case ReportPrimitive::Kind::Text:
        break;
    }
    return {};
}

QString pageHtml(const ReportPage &page, const QSizeF &size, ValueTable<ReportTextStyle> &styles,
                 ValueTable<QByteArray> &images)
{
    QString shapes;
    QString texts;
    for (const ReportPrimitive &primitive : page.primitives()) {
        if (primitive.kind() != ReportPrimitive::Kind::Text) {
            shapes += shape(primitive, images);
            continue;
        }
        const QRectF &r = primitive.rect();
        texts += QStringLiteral(
                     "<div class=\"s%1\" style=\"left:%2mm;top:%3mm;width:%4mm;min-height:%5mm\">%6</div>\n")
                     .arg(QString::number(styles.indexOf(primitive.style())), mm(r.left()),
                          mm(r.top()), mm(r.width()), mm(r.height()), primitive.text().toHtmlEscaped());
    }
    // The viewBox matches the page size in mm, so SVG units are millimetres. The text divs follow
    // the svg, so they paint above the shapes.
    return QStringLiteral("<div class=\"page\" style=\"width:%1mm;height:%2mm\">\n"
                          "<svg width=\"%1mm\" height=\"%2mm\" viewBox=\"0 0 %1 %2\">\n%3</svg>\n%4</div>\n")
        .arg(mm(size.width()), mm(size.height()), shapes, texts);
}

} // namespace

void ReportHtmlWriter::write(const ReportDocument &document, const QString &path)
{
    ReportOutputFile::write(path, [&](QIODevice &device) {
        ReportHtmlWriter writer(device, path, document.title(), document.orientation());
        for (const ReportPage &page : document.pages())
            writer.addPage(page);
        writer.finish();
    });
}

void ReportHtmlWriter::write(const ReportDocument &document, QIODevice &device)
{
    ReportHtmlWriter writer(device, QString(), document.title(), document.orientation());
    for (const ReportPage &page : document.pages())
        writer.addPage(page);
    writer.finish();
}

QString ReportHtmlWriter::partPath(const QString &path, int part)
{
    // For example, part 3 of "out/rel.html" is "out/rel-3.html"; a path with no suffix just gets
    // "-3".
    if (part == 1)
        return path;
    const QFileInfo file(path);
    const QString name = file.completeBaseName() + QLatin1Char('-') + QString::number(part) +
                         (file.suffix().isEmpty() ? QString() : QLatin1Char('.') + file.suffix());
    return file.dir().filePath(name);
}

ReportHtmlWriter::ReportHtmlWriter(QIODevice &device, const QString &path, const QString &title,
                                   ReportDocument::Orientation orientation, qint64 partBytes)
    : m_device(&device), m_path(path), m_title(title), m_partBytes(partBytes),
      m_pageSizeMm(ReportDocument::pageSizeMm(orientation))
{
    beginPart();
}

ReportHtmlWriter::~ReportHtmlWriter() = default;

void ReportHtmlWriter::addPage(const ReportPage &page)
{
    // A part is closed only between pages and only once it holds one. It can therefore exceed
    // m_partBytes by one page, and a single large page is never split.
    if (!m_path.isEmpty() && m_pagesInPart > 0 && m_written >= m_partBytes) {
        endPart(true);
        ++m_part;
        m_partFile = std::make_unique<ReportOutputFile>(partPath(m_path, m_part));
        m_device = &m_partFile->device();
        // Each part is its own HTML file, so its class and image numbers restart and its styles
        // and images are declared again.
        m_styles = {};
        m_images = {};
        beginPart();
    }
    // This statement stands apart so that new styles and images are registered before pageHtml
    // looks up their numbers. In one expression, the order of the two calls would be unspecified.
    const QString declarations = declarationsFor(page);
    put(declarations + pageHtml(page, m_pageSizeMm, m_styles, m_images));
    ++m_pagesInPart;
}

void ReportHtmlWriter::finish()
{
    endPart(false);
}

void ReportHtmlWriter::beginPart()
{
    m_written = 0;
    m_pagesInPart = 0;
    const QString title = m_part == 1 ? m_title : QStringLiteral("%1 (parte %2)").arg(m_title).arg(m_part);
    put(QStringLiteral(
            "<!DOCTYPE html>\n<html lang=\"pt-BR\">\n<head>\n<meta charset=\"utf-8\">\n"
            "<title>%1</title>\n<style>\n"
            "body { background: #808080; margin: 0; padding: 5mm 0; }\n"
            "nav { text-align: center; font: 10pt sans-serif; margin-bottom: 5mm; }\n"
            "nav a { color: #fff; margin: 0 3mm; }\n"
            ".page { position: relative; margin: 0 auto 5mm; background: #fff; overflow: hidden; }\n"
            ".page svg { position: absolute; left: 0; top: 0; }\n"
            ".page div { position: absolute; display: flex; }\n"
            "</style>\n</head>\n<body>\n")
            .arg(title.toHtmlEscaped()));
    if (m_part > 1)
        put(QStringLiteral("<nav><a href=\"%1\">Início</a><a href=\"%2\">Anterior</a></nav>\n")
                .arg(linkTo(m_path), linkTo(partPath(m_path, m_part - 1))));
}

void ReportHtmlWriter::endPart(bool another)
{
    // Only a part that another follows gets the forward link. The part is then closed and, if this
    // writer opened its file, committed.
    if (another)
        put(QStringLiteral("<nav><a href=\"%1\">Próxima</a></nav>\n")
                .arg(linkTo(partPath(m_path, m_part + 1))));
    put(QStringLiteral("</body>\n</html>\n"));
    if (m_partFile)
        m_partFile->commit();
}

void ReportHtmlWriter::put(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    m_device->write(bytes);
    // The count is of UTF-8 bytes in the current part and feeds the split test in addPage.
    m_written += bytes.size();
}

QString ReportHtmlWriter::declarationsFor(const ReportPage &page)
{
    // Registers the page's text styles and images, then declares only the ones added by this page.
    // Line and rectangle styles are not registered, since shape() writes their colours inline.
    const qsizetype oldStyles = m_styles.values().size();
    const qsizetype oldImages = m_images.values().size();
    for (const ReportPrimitive &primitive : page.primitives()) {
        if (primitive.kind() == ReportPrimitive::Kind::Text)
            m_styles.indexOf(primitive.style());
        else if (primitive.kind() == ReportPrimitive::Kind::Image)
            m_images.indexOf(primitive.png());
    }
    QString declarations;
    if (m_styles.values().size() > oldStyles) {
        declarations += QStringLiteral("<style>\n");
        for (qsizetype i = oldStyles; i < m_styles.values().size(); ++i)
            declarations += styleRule(quint32(i), m_styles.values().at(i));
        declarations += QStringLiteral("</style>\n");
    }
    if (m_images.values().size() > oldImages) {
        // The zero-sized svg only carries definitions for the pages' use elements and takes no
        // space.
        declarations += QStringLiteral("<svg width=\"0\" height=\"0\" style=\"position: absolute\"><defs>\n");
        for (qsizetype i = oldImages; i < m_images.values().size(); ++i)
            declarations +=
                QStringLiteral("<image id=\"i%1\" width=\"1\" height=\"1\" preserveAspectRatio=\"none\" "
                               "href=\"data:image/png;base64,%2\"/>\n")
                    .arg(QString::number(i), QString::fromLatin1(m_images.values().at(i).toBase64()));
        declarations += QStringLiteral("</defs></svg>\n");
    }
    return declarations;
}
