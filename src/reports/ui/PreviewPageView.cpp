#include "reports/ui/PreviewPageView.h"

#include <QPainter>

#include "reports/engine/ReportDocument.h"

PreviewPageView::PreviewPageView(const ReportDocument &document, QWidget *parent)
    : QWidget(parent), m_document(document)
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
    return m_document.pageSizeMm() * logicalDpiX() / 25.4;
}

QSize PreviewPageView::sizeHint() const
{
    const QSize paper = (m_document.pageSizeMm() * dotsPerMm()).toSize();
    return paper + QSize(2 * MarginPx, 2 * MarginPx);
}

void PreviewPageView::paintEvent(QPaintEvent *)
{
    if (m_pageIndex < 0 || m_pageIndex >= m_document.pageCount())
        return;
    QPainter painter(this);
    const qreal scale = dotsPerMm();
    painter.fillRect(QRectF(QPointF(MarginPx, MarginPx), m_document.pageSizeMm() * scale), Qt::white);
    painter.translate(MarginPx, MarginPx);
    m_painter.paint(painter, m_document.pages().at(m_pageIndex), scale);
}

qreal PreviewPageView::dotsPerMm() const
{
    return logicalDpiX() / 25.4 * m_zoom / 100;
}
