#pragma once

#include <QWidget>

#include "reports/engine/ReportPagePainter.h"

class ReportDocument;

// The paper of one page of a report at a zoom, with a margin around it, for a scroll area.
class PreviewPageView : public QWidget {
    Q_OBJECT

public:
    static constexpr int MarginPx = 8;

    // The document must outlive the view; it may still be growing.
    explicit PreviewPageView(const ReportDocument &document, QWidget *parent = nullptr);

    // pageIndex counts from 0; an index with no page shows no paper.
    void display(int pageIndex, int zoomPercent);
    // The page's size in pixels at 100 %, real size on this screen.
    QSizeF pageSizeAt100() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal dotsPerMm() const;

    const ReportDocument &m_document;
    ReportPagePainter m_painter;
    int m_pageIndex = -1;
    int m_zoom = 100;
};
