/*
 * Holds a prepared report's title, orientation and pages, and gives A4 page sizes in millimetres.
 */
#include "reports/engine/ReportDocument.h"

ReportDocument::ReportDocument(const QString &title, Orientation orientation)
    : m_title(title), m_orientation(orientation)
{
}

QSizeF ReportDocument::pageSizeMm(Orientation orientation)
{
    return orientation == Orientation::Landscape ? QSizeF(297, 210) : QSizeF(210, 297);
}
