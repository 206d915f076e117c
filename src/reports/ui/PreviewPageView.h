#pragma once

#include <QWidget>

#include "reports/engine/ReportPagePainter.h"

class ReportPageSpool;

// The paper of one page of a report at a zoom, with a margin around it, for a scroll area.
class PreviewPageView : public QWidget {
    Q_OBJECT

public:
    static constexpr int MarginPx = 8;

    // The pages must outlive the view; they may still be growing.
    explicit PreviewPageView(ReportPageSpool &pages, QWidget *parent = nullptr);

    // pageIndex counts from 0; an index with no page shows no paper.
    void display(int pageIndex, int zoomPercent);
    // The page's size in pixels at 100 %, real size on this screen.
    QSizeF pageSizeAt100() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal dotsPerMm() const;

    ReportPageSpool &m_pages;
    ReportPagePainter m_painter;
    int m_pageIndex = -1;
    int m_zoom = 100;
};
