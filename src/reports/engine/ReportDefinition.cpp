#include "reports/engine/ReportDefinition.h"

qreal ReportDefinition::printableWidthMm() const
{
    return ReportDocument::pageSizeMm(orientation).width() - marginsMm.left() - marginsMm.right();
}
