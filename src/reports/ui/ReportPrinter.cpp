/*
 * Prints a spooled report: sets up the printer from the spool's title and orientation, opens a
 * painter on it and paints each page in turn with ReportPagePainter.
 */
#include "reports/ui/ReportPrinter.h"

#include <QPainter>
#include <QPrinter>

#include "platform/QelmError.h"
#include "reports/engine/ReportPagePainter.h"
#include "reports/engine/ReportPageSpool.h"

void ReportPrinter::print(ReportPageSpool &pages, QPrinter &printer)
{
    printer.setDocName(pages.title());
    // Full page puts the painter's origin at the paper's corner rather than inside the printer's
    // margins.
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(pages.orientation() == ReportDocument::Orientation::Landscape
                                   ? QPageLayout::Landscape
                                   : QPageLayout::Portrait);
    // The pages are the prepared report, whatever range the set-up dialog was left with.
    printer.setPrintRange(QPrinter::AllPages);

    QPainter painter;
    if (!painter.begin(&printer)) {
        // An empty printer name tells the no-printer case apart from a named printer that refused
        // to start.
        if (printer.printerName().isEmpty())
            throw QelmError(QStringLiteral("Não foi possível imprimir o relatório: nenhuma impressora está instalada."));
        throw QelmError(QStringLiteral("Não foi possível imprimir o relatório na impressora \"%1\".")
                            .arg(printer.printerName()));
    }
    ReportPagePainter pagePainter;
    // The scale from millimetres to printer dots; at 600 dpi it is about 23.6 dots per millimetre.
    const qreal dotsPerMm = printer.resolution() / 25.4;
    for (qsizetype i = 0; i < pages.pageCount(); ++i) {
        // A new page is started only between pages, so no blank sheet comes first.
        if (i > 0)
            printer.newPage();
        pagePainter.paint(painter, pages.page(i), dotsPerMm);
    }
}
