#pragma once

#include <memory>

#include <QDialog>
#include <QPrinter>

#include "reports/engine/ReportDocument.h"
#include "reports/engine/ReportPageSpool.h"
#include "reports/ui/PreviewState.h"

class QAction;
class QLabel;
class QScrollArea;
class QToolBar;
class PreviewPageView;
class ReportProducer;
class ReportRowSource;
struct ReportDefinition;

// The preview of one report: pages it through, zooms, prints, saves, loads and exports it.
class TfrmPreviewQR : public QDialog {
    Q_OBJECT

public:
    // A report already prepared, such as one loaded from a file.
    explicit TfrmPreviewQR(const ReportDocument &document, QWidget *parent = nullptr);
    // A report laid out while it is shown: the first page at once, the others from the event loop.
    // The rows must outlive the window.
    TfrmPreviewQR(const ReportDefinition &definition, ReportRowSource &rows, QWidget *parent = nullptr);
    ~TfrmPreviewQR() override;

    // The whole report, read back from the temporary file the window keeps its pages in.
    ReportDocument document();
    const PreviewState &state() const { return m_state; }
    // Shows the page (from 1); a page not produced yet is refused.
    void goTo(int page);

protected:
    // The first showing fits the page's width to the window, so nothing is cut off on the right.
    void showEvent(QShowEvent *event) override;

private:
    void build();
    QToolBar *buildToolbar();
    void produceNextPage();
    void pageProduced(int pageNumber, bool last);
    void refreshPosition();
    void refreshPrinter();
    void showPage();

    void fit(bool wholePage);
    void cycleZoom();
    void writeTo(const QString &caption, const QString &filter, const QString &suffix, const QString &format);
    void load();
    void choosePage();
    void setUpPrinter();
    void print();

    // Only the pages near the one shown stay in memory, whatever the report's length.
    ReportPageSpool m_pages;
    std::unique_ptr<ReportProducer> m_producer;
    PreviewState m_state;
    QPrinter m_printer{QPrinter::HighResolution};

    QScrollArea *m_pageArea = nullptr;
    PreviewPageView *m_pageView = nullptr;
    QLabel *m_positionPanel = nullptr;
    QLabel *m_printerPanel = nullptr;
    QLabel *m_noticePanel = nullptr; // where a file written went
    // Enabled once the last page is out.
    QList<QAction *> m_wholeReportActions;
    QAction *m_choosePage = nullptr;
    QAction *m_previous = nullptr;
    QAction *m_next = nullptr;
    bool m_shown = false;
};
