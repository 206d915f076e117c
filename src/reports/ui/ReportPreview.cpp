#include "reports/ui/ReportPreview.h"

#include <QApplication>

#include "reports/ui/TfrmPreviewQR.h"

void ReportPreview::show(const ReportDefinition &definition, ReportRowSource &rows, QWidget *parent)
{
    TfrmPreviewQR preview(definition, rows, parent ? parent : QApplication::activeWindow());
    preview.exec();
}

void ReportPreview::show(const ReportDocument &document, QWidget *parent)
{
    TfrmPreviewQR preview(document, parent ? parent : QApplication::activeWindow());
    preview.exec();
}
