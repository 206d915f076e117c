#pragma once

#include <memory>

#include <QByteArray>
#include <QString>

#include "reports/engine/ReportDocument.h"
#include "reports/engine/ReportPageSink.h"
#include "reports/engine/ReportTextStyle.h"
#include "reports/engine/ValueTable.h"

class QIODevice;
class ReportOutputFile;

// Writes a report as HTML (UTF-8): its pages one below the other, each drawn at its size in
// millimetres with its text as text, wrapping where the report wraps it. A browser lays out a
// long list slowly, so a report written to a file is split at page boundaries into files of about
// partBytes each, linked to one another: the file asked for holds the first pages, "NAME-2.htm"
// the next ones, and so on.
class ReportHtmlWriter : public ReportPageSink {
public:
    static constexpr qint64 PartBytes = 2 * 1024 * 1024;

    // device receives the first file; path is its name, from which the later files are named
    // (an empty path keeps the whole report on the device).
    ReportHtmlWriter(QIODevice &device, const QString &path, const QString &title,
                     ReportDocument::Orientation orientation, qint64 partBytes = PartBytes);
    ~ReportHtmlWriter() override;
    void addPage(const ReportPage &page) override;
    void finish() override;

    // Throws QelmError when a file cannot be written.
    static void write(const ReportDocument &document, const QString &path);
    static void write(const ReportDocument &document, QIODevice &device);
    // The name of the part-th file (from 1) of the report written at path.
    static QString partPath(const QString &path, int part);

private:
    void beginPart();
    void endPart(bool another);
    void put(const QString &text);
    QString declarationsFor(const ReportPage &page);

    QIODevice *m_device;
    std::unique_ptr<ReportOutputFile> m_partFile;
    QString m_path;
    QString m_title;
    qint64 m_partBytes;
    qint64 m_written = 0;
    int m_part = 1;
    int m_pagesInPart = 0;
    QSizeF m_pageSizeMm;
    // Each text style and each image is declared once in a file, before the first page that uses
    // it, and referred to from the pages: a long report repeats a handful of styles and its logo.
    ValueTable<ReportTextStyle> m_styles;
    ValueTable<QByteArray> m_images;
};
