#include "reports/engine/ReportPdfWriter.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include "platform/QelmError.h"
#include "reports/engine/ReportDocument.h"
#include "reports/engine/ReportOutputFile.h"
#include "reports/engine/ReportPagePainter.h"

void ReportPdfWriter::write(const ReportDocument &document, const QString &path,
                            const ProgressCallback &progress)
{
    ReportOutputFile::write(path, [&](QIODevice &device) { write(document, device, progress); });
}

void ReportPdfWriter::write(const ReportDocument &document, QIODevice &device,
                            const ProgressCallback &progress)
{
    QPdfWriter writer(&device);
    writer.setTitle(document.title());
    writer.setCreator(QStringLiteral("Qelm"));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                     document.orientation() == ReportDocument::Orientation::Landscape
                                         ? QPageLayout::Landscape
                                         : QPageLayout::Portrait,
                                     QMarginsF()));
    QPainter painter;
    if (!painter.begin(&writer))
        throw QelmError(QStringLiteral("Não foi possível gerar o arquivo PDF do relatório."));

    ReportPagePainter pagePainter;
    const qreal dotsPerMm = writer.resolution() / 25.4;
    const qsizetype count = document.pageCount();
    for (qsizetype i = 0; i < count; ++i) {
        if (i > 0)
            writer.newPage();
        pagePainter.paint(painter, document.pages().at(i), dotsPerMm);
        reportProgress(progress, int((i + 1) * 100 / count));
    }
    painter.end();
}
