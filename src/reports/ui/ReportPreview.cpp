/*
 * Opens report previews, or prints without one. The show overloads build a TfrmPreviewQR on the
 * stack and run it modally. print produces every page itself into a spool and hands the spool to
 * ReportPrinter.
 */
#include "reports/ui/ReportPreview.h"

#include <QApplication>
#include <QPrinter>
#include <QPrinterInfo>

#include "widgets/CursorEspera.h"
#include "platform/QelmError.h"
#include "reports/PreparedReport.h"
#include "reports/engine/ReportPageSpool.h"
#include "reports/engine/ReportProducer.h"
#include "reports/ui/ReportPrinter.h"

#include "reports/ui/TfrmPreviewQR.h"

void ReportPreview::show(const ReportDefinition &definition, ReportRowSource &rows, QWidget *parent)
{
    // Run with exec() on the stack, the dialog is destroyed as soon as the user closes it.
    TfrmPreviewQR preview(definition, rows, parent ? parent : QApplication::activeWindow());
    preview.exec();
}

void ReportPreview::show(const ReportDocument &document, QWidget *parent)
{
    TfrmPreviewQR preview(document, parent ? parent : QApplication::activeWindow());
    preview.exec();
}

void ReportPreview::show(const std::function<PreparedReport()> &prepare, QWidget *parent)
{
    // The wait cursor lives only inside this lambda, so it is gone before the preview window
    // opens.
    PreparedReport report = [&] {
        CursorEspera espera;
        return prepare();
    }();
    // report outlives the preview, which reads from its rows while producing pages.
    show(report.definition, *report.rows, parent);
}

void ReportPreview::print(const std::function<PreparedReport()> &prepare)
{
    // Checked before anything is prepared, so a missing printer fails fast without running the
    // report's query.
    const QPrinterInfo padrao = QPrinterInfo::defaultPrinter();
    if (padrao.isNull())
        throw QelmError(QStringLiteral("Nenhuma impressora padrão está instalada."));
    CursorEspera espera;
    PreparedReport report = prepare();
    QPrinter printer(padrao);
    ReportPageSpool pages(report.definition.title, report.definition.orientation);
    ReportProducer producer(report.definition, *report.rows);
    producer.streamPagesTo([&](const ReportPage &page) { pages.append(page); });
    // Each call produces one page into the spool, and the loop ends when none is left, so the
    // whole report exists before printing starts.
    while (producer.produceNextPage()) {
    }
    ReportPrinter::print(pages, printer);
}
