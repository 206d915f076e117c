/*
 * Turns pages into plain text. Every text primitive is split into one piece per line, and a page's
 * pieces are sorted top to bottom. Pieces whose tops fall within 1.5 mm of a line's first piece
 * are joined into one output line, each starting at the column its place on paper gives. addPage
 * writes a form-feed line before every page but the first.
 */
#include "reports/engine/ReportTextWriter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QIODevice>
#include <QRegularExpression>

#include "reports/engine/ReportDocument.h"
#include "reports/engine/ReportOutputFile.h"

namespace {

constexpr qreal MmPerColumn = 2;
// Texts whose tops lie closer than this share a line of output.
constexpr qreal SameLineMm = 1.5;
constexpr qreal MmPerPoint = 25.4 / 72;

struct Piece {
    qreal top;
    QRectF rect;
    Qt::Alignment alignment;
    QString text;
};

int column(qreal mm)
{
    // Example: 13 mm over 2 mm per column is 6.5, which lround makes column 7.
    return int(std::lround(mm / MmPerColumn));
}

// Where a piece starts, so right-aligned and centred texts end or centre where they do on paper.
int startColumn(const Piece &piece)
{
    const int length = int(piece.text.size());
    if (piece.alignment & Qt::AlignRight)
        return column(piece.rect.right()) - length;
    if (piece.alignment & Qt::AlignHCenter)
        return column(piece.rect.center().x()) - length / 2;
    return column(piece.rect.left());
}

QList<Piece> piecesOf(const ReportPage &page)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QList<Piece> pieces;
    for (const ReportPrimitive &primitive : page.primitives()) {
        if (primitive.kind() != ReportPrimitive::Kind::Text || primitive.text().trimmed().isEmpty())
            continue;
        // Line height is 1.2 times the point size in millimetres: 8 pt gives about 3.39 mm between
        // a box's lines.
        const qreal lineHeight = primitive.style().pointSize * MmPerPoint * 1.2;
        const QStringList lines = primitive.text().split(lineBreak);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const qreal top = primitive.rect().top() + i * lineHeight;
            pieces.append({top, primitive.rect(), primitive.style().alignment, lines.at(i)});
        }
    }
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const Piece &a, const Piece &b) { return a.top < b.top; });
    return pieces;
}

QString textOf(QList<Piece> line)
{
    std::stable_sort(line.begin(), line.end(),
                     [](const Piece &a, const Piece &b) { return a.rect.left() < b.rect.left(); });
    QString text;
    for (const Piece &piece : line) {
        // A later piece starts at least one space past the text so far, so overlapping pieces are
        // pushed right rather than overwriting: after "Name", a piece wanting column 3 starts at
        // 5.
        const int start = qMax(startColumn(piece), text.isEmpty() ? 0 : int(text.size()) + 1);
        text += QString(start - text.size(), u' ') + piece.text;
    }
    return text;
}

QString pageText(const ReportPage &page)
{
    const QList<Piece> pieces = piecesOf(page);
    QString text;
    for (qsizetype first = 0; first < pieces.size();) {
        qsizetype end = first + 1;
        // Tops are compared with the line's first piece, not the previous one, so pieces at 0, 1
        // and 2 mm make two lines, not one.
        while (end < pieces.size() && pieces.at(end).top < pieces.at(first).top + SameLineMm)
            ++end;
        text += textOf(pieces.mid(first, end - first)) + QStringLiteral("\r\n");
        first = end;
    }
    return text;
}

} // namespace

void ReportTextWriter::write(const ReportDocument &document, const QString &path)
{
    ReportOutputFile::write(path, [&](QIODevice &device) { write(document, device); });
}

void ReportTextWriter::write(const ReportDocument &document, QIODevice &device)
{
    ReportTextWriter writer(device);
    for (const ReportPage &page : document.pages())
        writer.addPage(page);
    writer.finish();
}

void ReportTextWriter::addPage(const ReportPage &page)
{
    if (!std::exchange(m_firstPage, false))
        m_device.write("\f\r\n");
    m_device.write(pageText(page).toUtf8());
}
