#pragma once

#include <QList>
#include <QMarginsF>
#include <QString>
#include <QStringList>

#include "reports/engine/ReportBand.h"
#include "reports/engine/ReportDocument.h"
#include "reports/engine/ReportGroup.h"
#include "reports/engine/ReportSubList.h"

// A banded report. Items are placed in millimetres from the left margin; the printable width is the
// page width less the margins. On each page: page header, (first page) title band, column header,
// the rows, and the page footer at the bottom; the summary follows the last row. A report with no
// rows still prints its page header, title, column header, summary and footer.
struct ReportDefinition {
    QString title;
    ReportDocument::Orientation orientation = ReportDocument::Orientation::Portrait;
    QMarginsF marginsMm{10, 10, 10, 10};

    ReportBand pageHeader;
    ReportBand titleBand;
    ReportBand columnHeader;
    QList<ReportGroup> groups; // outermost first
    ReportBand detail;
    QList<ReportSubList> subLists; // after each detail row, in this order
    ReportBand detailFooter;       // after each row's sub-lists
    ReportBand summary;
    ReportBand pageFooter;
    // Fields that ReportContext::sum() totals over the rows.
    QStringList summedFields;

    qreal printableWidthMm() const;
    // The column header's texts over each field of the detail band, in the order of the detail
    // rows' fields (two-line titles joined by a space, empty where no title stands over a field);
    // empty when no field has a title.
    QStringList columnCaptions() const;
};
