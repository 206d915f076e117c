/*
 * Paints one page of a page spool as white paper inside a fixed pixel margin. display stores the
 * page and zoom, resizes the widget to the paper plus margins and schedules a repaint.
 */
#include "reports/ui/PreviewPageView.h"

#include <QPainter>

#include "platform/QelmError.h"
#include "reports/engine/ReportPageSpool.h"

PreviewPageView::PreviewPageView(ReportPageSpool &pages, QWidget *parent)
    : QWidget(parent), m_pages(pages)
{
}

void PreviewPageView::display(int pageIndex, int zoomPercent)
{
    m_pageIndex = pageIndex;
    m_zoom = zoomPercent;
    resize(sizeHint());
    update();
}

QSizeF PreviewPageView::pageSizeAt100() const
{
    return m_pages.pageSizeMm() * logicalDpiX() / 25.4;
}

QSize PreviewPageView::sizeHint() const
{
    const QSize paper = (m_pages.pageSizeMm() * dotsPerMm()).toSize();
    return paper + QSize(2 * MarginPx, 2 * MarginPx);
}

void PreviewPageView::paintEvent(QPaintEvent *)
{
    // The spool may still be growing, so the index is checked against its current count at each
    // paint.
    if (m_pageIndex < 0 || m_pageIndex >= m_pages.pageCount())
        return;
    const ReportPage *page = nullptr;
    try {
        page = &m_pages.page(m_pageIndex);
    } catch (const QelmError &) {
        // The temporary file became unreadable: the paper stays blank rather than end the program.
        return;
    }
    QPainter painter(this);
    const qreal scale = dotsPerMm();
    painter.fillRect(QRectF(QPointF(MarginPx, MarginPx), m_pages.pageSizeMm() * scale), Qt::white);
    painter.translate(MarginPx, MarginPx);
    m_painter.paint(painter, *page, scale);
}

qreal PreviewPageView::dotsPerMm() const
{
    // Example: 96 dpi at 150 % gives about 5.67 px per mm, so a 210 mm width becomes about 1191
    // px.
    return logicalDpiX() / 25.4 * m_zoom / 100;
}
