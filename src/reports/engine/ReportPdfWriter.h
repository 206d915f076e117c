#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSizeF>

#include <memory>
#include <span>

#include "platform/Progress.h"
#include "reports/engine/ReportDocument.h"
#include "reports/engine/ReportPageSink.h"
#include "reports/engine/ReportPageQueue.h"
#include "reports/engine/ReportPdfFonts.h"

class QIODevice;
class QString;
class ReportPrimitive;

// Writes a report as PDF: A4 pages in the report's orientation, with real (selectable) text in the
// program's own fonts, embedded. Written here rather than through QPdfWriter, which takes seconds for the million
// text boxes of a long list: each page is one content stream deflated at a fast level.
class ReportPdfWriter : public ReportPageSink {
public:
    ReportPdfWriter(QIODevice &device, const QString &title, ReportDocument::Orientation orientation);
    void addPage(const ReportPage &page) override;
    void finish() override;

    // Throws QelmError when the file cannot be written.
    static void write(const ReportDocument &document, const QString &path,
                      const ProgressCallback &progress = {});
    static void write(const ReportDocument &document, QIODevice &device,
                      const ProgressCallback &progress = {});

private:
    // The drawing state of the page being written, so operators are repeated only on a change.
    struct PageState {
        QByteArray content;
        int font = -1;
        qreal pointSize = 0;
        QRgb fill = qRgb(0, 0, 0);
        QRgb stroke = qRgb(0, 0, 0);
        qreal lineWidth = -1;
    };

    void writePage(const ReportPage &page);
    void put(QByteArrayView bytes);
    int beginObject();
    void beginObject(int id);
    void writeStream(const QByteArray &dictionary, const QByteArray &data);
    void text(PageState &state, const ReportPrimitive &primitive);
    using GlyphLine = std::span<const ReportPdfFonts::Glyph>;
    static void wrappedLines(GlyphLine text, qreal pointSize, qreal width, QList<GlyphLine> &lines);
    void image(PageState &state, const ReportPrimitive &primitive);
    int imageObject(const QByteArray &png);
    qreal x(qreal mm) const;
    qreal y(qreal mm) const;

    QIODevice &m_device;
    QString m_title;
    QSizeF m_pageSizeMm;
    qint64 m_offset = 0;
    QList<qint64> m_objectOffsets;
    QList<int> m_pages;
    ReportPdfFonts m_fonts;
    QHash<QByteArray, int> m_images;
    // Of the text being written, kept to spare allocations per text.
    QList<ReportPdfFonts::Glyph> m_glyphs;
    QList<GlyphLine> m_lines;
    // Last, so its thread stops before anything it writes with goes.
    std::unique_ptr<ReportPageQueue> m_queue;
};
