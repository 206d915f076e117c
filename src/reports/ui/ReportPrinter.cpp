#include "reports/ui/ReportPrinter.h"

#include <QPainter>
#include <QPrinter>

#include "platform/QelmError.h"
#include "reports/engine/ReportDocument.h"
#include "reports/engine/ReportPagePainter.h"

void ReportPrinter::print(const ReportDocument &document, QPrinter &printer)
{
    printer.setDocName(document.title());
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(document.orientation() == ReportDocument::Orientation::Landscape
                                   ? QPageLayout::Landscape
                                   : QPageLayout::Portrait);
    // The pages are the prepared report, whatever range the set-up dialog was left with.
    printer.setPrintRange(QPrinter::AllPages);

    QPainter painter;
    if (!painter.begin(&printer)) {
        if (printer.printerName().isEmpty())
            throw QelmError(QStringLiteral("Não foi possível imprimir o relatório: nenhuma impressora está instalada."));
        throw QelmError(QStringLiteral("Não foi possível imprimir o relatório na impressora \"%1\".")
                            .arg(printer.printerName()));
    }
    ReportPagePainter pagePainter;
    const qreal dotsPerMm = printer.resolution() / 25.4;
    for (qsizetype i = 0; i < document.pageCount(); ++i) {
        if (i > 0)
            printer.newPage();
        pagePainter.paint(painter, document.pages().at(i), dotsPerMm);
    }
}
