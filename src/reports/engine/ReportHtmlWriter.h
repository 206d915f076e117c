#pragma once

#include <QByteArray>

#include "reports/engine/ReportDocument.h"
#include "reports/engine/ReportPageSink.h"
#include "reports/engine/ReportTextStyle.h"
#include "reports/engine/ValueTable.h"

class QIODevice;
class QString;

// Writes a report as one HTML page (UTF-8): its pages one below the other, each drawn at its size
// in millimetres with its text as text.
class ReportHtmlWriter : public ReportPageSink {
public:
    ReportHtmlWriter(QIODevice &device, const QString &title, ReportDocument::Orientation orientation);
    void addPage(const ReportPage &page) override;
    void finish() override;

    // Throws QelmError when the file cannot be written.
    static void write(const ReportDocument &document, const QString &path);
    static void write(const ReportDocument &document, QIODevice &device);

private:
    QString declarationsFor(const ReportPage &page);

    QIODevice &m_device;
    QSizeF m_pageSizeMm;
    // Each text style and each image is declared once, before the first page that uses it, and
    // referred to from the pages: a long report repeats a handful of styles and its logo.
    ValueTable<ReportTextStyle> m_styles;
    ValueTable<QByteArray> m_images;
};
