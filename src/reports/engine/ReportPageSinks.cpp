/*
 * Maps an export format name, compared case-sensitively, to a new page sink writing to the given
 * device. Only the HTML writer receives the path, and the txt and csv writers take no title or
 * orientation.
 */
#include "reports/engine/ReportPageSinks.h"

#include "platform/QelmError.h"
#include "reports/engine/ReportCsvWriter.h"
#include "reports/engine/ReportFileWriter.h"
#include "reports/engine/ReportHtmlWriter.h"
#include "reports/engine/ReportPdfWriter.h"
#include "reports/engine/ReportTextWriter.h"

std::unique_ptr<ReportPageSink> ReportPageSinks::create(const QString &format, QIODevice &device,
                                                        const QString &path, const QString &title,
                                                        ReportDocument::Orientation orientation)
{
    if (format == QLatin1String("pdf"))
        return std::make_unique<ReportPdfWriter>(device, title, orientation);
    if (format == QLatin1String("html"))
        return std::make_unique<ReportHtmlWriter>(device, path, title, orientation);
    if (format == QLatin1String("txt"))
        return std::make_unique<ReportTextWriter>(device);
    if (format == QLatin1String("csv"))
        return std::make_unique<ReportCsvWriter>(device);
    if (format == QLatin1String("qrp"))
        return std::make_unique<ReportFileWriter>(device, title, orientation);
    // Any other name throws with the name in the message, including an upper-case one such as
    // "PDF".
    throw QelmError(QStringLiteral("Formato de relatório desconhecido: %1").arg(format));
}
