#pragma once

#include <memory>

#include "reports/engine/ReportDocument.h"
#include "reports/engine/ReportPageSink.h"

class QIODevice;
class QString;

// The writer of each export format, by its name as the command line takes it: "pdf", "html",
// "txt", "csv" or "qrp" (the saved report). path is the file the device writes, from which HTML
// names the further files of a long report.
class ReportPageSinks {
public:
    // Throws QelmError for a format it does not know.
    static std::unique_ptr<ReportPageSink> create(const QString &format, QIODevice &device, const QString &path,
                                                  const QString &title, ReportDocument::Orientation orientation);
};
