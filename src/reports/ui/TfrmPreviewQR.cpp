/*
 * Report preview window. Pages live in m_pages, either all at once from a ReportDocument or one at
 * a time from a ReportProducer driven by a zero-delay timer. Each arrival goes through
 * pageProduced, which updates m_state, the toolbar's enabled state, the window title and the
 * status bar. PreviewState holds position and zoom, and PreviewPageView draws the current page
 * from m_pages. Save, export, printer choice and print stay disabled until the report is complete,
 * and printing uses the window's own m_printer.
 */
#include "reports/ui/TfrmPreviewQR.h"

#include <functional>
#include <utility>

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QPrintDialog>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "common/Prompter.h"
#include "platform/QelmError.h"
#include "reports/engine/ReportFile.h"
#include "reports/engine/ReportOutputFile.h"
#include "reports/engine/ReportPageSinks.h"
#include "reports/engine/ReportProducer.h"
#include "reports/ui/PreviewPageView.h"
#include "reports/ui/ReportPreview.h"
#include "reports/ui/ReportPrinter.h"

namespace {

// Used by both Salvar and Carregar, so a saved report is found again under the same filter.
const QString SavedReportFilter = QStringLiteral("Relatório salvo (*.QRP)");

void showError(const QelmError &error)
{
    Prompter::current().message(error.text(), Prompter::Kind::Error, Prompter::Ok);
}

} // namespace

TfrmPreviewQR::TfrmPreviewQR(const ReportDocument &document, QWidget *parent)
    : QDialog(parent), m_pages(document)
{
    build();
    // Every page is already present, so one notification with last set marks the report complete
    // and shows page 1.
    pageProduced(int(m_pages.pageCount()), true);
}

TfrmPreviewQR::TfrmPreviewQR(const ReportDefinition &definition, ReportRowSource &rows, QWidget *parent)
    : QDialog(parent), m_pages(definition.title, definition.orientation),
      m_producer(std::make_unique<ReportProducer>(definition, rows))
{
    build();
    // Both callbacks are set before the first page is produced, so no page is missed.
    m_producer->streamPagesTo([this](const ReportPage &page) { m_pages.append(page); });
    m_producer->onPageProduced([this](int pageNumber, bool last) { pageProduced(pageNumber, last); });
    // Produces the first page now; the rest follow from the event loop once exec() runs it.
    produceNextPage();
}

TfrmPreviewQR::~TfrmPreviewQR() = default;

ReportDocument TfrmPreviewQR::document()
{
    return m_pages.document();
}

void TfrmPreviewQR::build()
{
    setWindowTitle(QStringLiteral("Preview de relatórios"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(1000, 750);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // As the layout's menu bar, the toolbar stays above the page area.
    layout->setMenuBar(buildToolbar());

    // The view draws straight from m_pages, which is filled after this point.
    m_pageView = new PreviewPageView(m_pages);
    m_pageArea = new QScrollArea;
    m_pageArea->setAlignment(Qt::AlignCenter);
    m_pageArea->setBackgroundRole(QPalette::Dark);
    m_pageArea->setWidget(m_pageView);
    layout->addWidget(m_pageArea, 1);

    auto *statusBar = new QStatusBar;
    statusBar->setSizeGripEnabled(false);
    m_positionPanel = new QLabel;
    m_positionPanel->setObjectName("pnlPagina");
    m_printerPanel = new QLabel;
    m_printerPanel->setObjectName("pnlImpressora");
    statusBar->addWidget(m_positionPanel);
    statusBar->addWidget(m_printerPanel);
    m_noticePanel = new QLabel;
    m_noticePanel->setObjectName("pnlAviso");
    statusBar->addWidget(m_noticePanel, 1);
    layout->addWidget(statusBar);

    refreshPrinter();
    // Before any page arrives these read "Página 0 de 0" and leave Anterior and Próxima disabled.
    refreshPosition();
}

QToolBar *TfrmPreviewQR::buildToolbar()
{
    auto *toolbar = new QToolBar(this);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    const auto add = [&](const char *name, const QString &text, const QString &hint, const char *icon,
                         const std::function<void()> &effect) {
        auto *action = new QAction(QIcon::fromTheme(QLatin1String(icon)), text, this);
        action->setObjectName(QLatin1String(name));
        action->setToolTip(hint);
        // effect is copied into the connection, so temporary lambdas can be passed in.
        connect(action, &QAction::triggered, this, effect);
        toolbar->addAction(action);
        toolbar->widgetForAction(action)->setCursor(Qt::PointingHandCursor);
        return action;
    };
    const auto addExport = [&](const char *name, const QString &text, const QString &hint, const char *icon,
                               const QString &filter, const QString &suffix, const QString &format) {
        m_wholeReportActions.append(
            add(name, text, hint, icon, [=, this] { writeTo(hint, filter, suffix, format); }));
    };

    // Página fits the whole page, and Largura fits only its width.
    add("btnPagina", "Página", "Visualizar em formato retrato", "zoom-fit-best", [this] { fit(true); });
    add("btnLargura", "Largura", "Visualizar em formato paisagem", "zoom-fit-width", [this] { fit(false); });
    add("btnZoom", "Zoom", "Zoom", "zoom-in", [this] { cycleZoom(); });
    toolbar->addSeparator();
    addExport("btnSalvar", "Salvar", "Salvar o relatório atual", "document-save", SavedReportFilter,
              QStringLiteral("QRP"), QStringLiteral("qrp"));
    add("btnCarregar", "Carregar", "Carregar relatório", "document-open", [this] { load(); });
    addExport("btnHtml", "HTML", "Exporta o relatório atual para o formato HTML", "text-html",
              QStringLiteral("Arquivo html (*.htm)"), QStringLiteral("htm"), QStringLiteral("html"));
    addExport("btnTxt", "TXT", "Exporta o relatório atual para o formato TXT", "text-plain",
              QStringLiteral("Arquivo texto (*.txt)"), QStringLiteral("txt"), QStringLiteral("txt"));
    addExport("btnCsv", "CSV", "Exporta o relatório atual para o formato CVS", "x-office-spreadsheet",
              QStringLiteral("Arquivo texto separado por vírgulas (*.csv)"), QStringLiteral("csv"),
              QStringLiteral("csv"));
    addExport("btnPdf", "PDF", "Exporta o relatório atual para o formato PDF", "application-pdf",
              QStringLiteral("Arquivo pdf (*.pdf)"), QStringLiteral("pdf"), QStringLiteral("pdf"));
    toolbar->addSeparator();
    m_previous = add("btnAnterior", "Anterior", "Página anterior", "go-previous",
                     [this] { goTo(m_state.currentPage() - 1); });
    m_next = add("btnProxima", "Próxima", "Próxima página", "go-next",
                 [this] { goTo(m_state.currentPage() + 1); });
    m_choosePage = add("btnIrPara", "Ir para", "Escolher página", "go-jump", [this] { choosePage(); });
    toolbar->addSeparator();
    // Choosing the printer and printing also wait for the whole report.
    m_wholeReportActions.append(
        add("btnImpressora", "Impressora", "Escolher impressora", "printer", [this] { setUpPrinter(); }));
    m_wholeReportActions.append(
        add("btnImprimir", "Imprimir", "Emitir relatório", "document-print", [this] { print(); }));
    add("btnSair", "Sair", "Sair", "application-exit", [this] { close(); });
    return toolbar;
}

void TfrmPreviewQR::produceNextPage()
{
    try {
        // One page per call; while more remain, the next call is queued behind pending events, so
        // the window repaints and answers input between pages.
        if (m_producer->produceNextPage())
            QTimer::singleShot(0, this, &TfrmPreviewQR::produceNextPage);
    } catch (const QelmError &error) {
        // Production stops at the first error, and the pages already produced stay viewable.
        showError(error);
    }
}

void TfrmPreviewQR::pageProduced(int pageNumber, bool last)
{
    // Read before the update, so only the first page's arrival draws; later arrivals leave the
    // view alone.
    const bool firstPage = m_state.currentPage() == 0;
    m_state.pageProduced(pageNumber, last);
    for (QAction *action : std::as_const(m_wholeReportActions))
        action->setEnabled(m_state.isComplete());
    m_choosePage->setEnabled(m_state.canChoosePage());
    // An empty spool title keeps the window's default title.
    if (!m_pages.title().isEmpty())
        setWindowTitle(m_pages.title());
    refreshPrinter();
    refreshPosition();
    if (firstPage)
        showPage();
}

void TfrmPreviewQR::refreshPosition()
{
    m_positionPanel->setText(m_state.positionText());
    m_previous->setEnabled(m_state.canGoBack());
    m_next->setEnabled(m_state.canGoForward());
}

void TfrmPreviewQR::refreshPrinter()
{
    m_printerPanel->setText(QStringLiteral("Impressora Atual: ") + m_printer.printerName());
}

void TfrmPreviewQR::showPage()
{
    // PreviewState counts pages from 1, while the view indexes them from 0.
    m_pageView->display(m_state.currentPage() - 1, m_state.zoom());
}

void TfrmPreviewQR::fit(bool wholePage)
{
    // maximumViewportSize is the viewport's size when no scroll bars are shown.
    QSizeF area = m_pageArea->maximumViewportSize();
    // Fitting the width leaves the page taller than the area, so the vertical scroll bar shows.
    if (!wholePage)
        area.rwidth() -= m_pageArea->verticalScrollBar()->sizeHint().width();
    // Removes the view's margin from both sides of each dimension.
    area -= QSizeF(2 * PreviewPageView::MarginPx, 2 * PreviewPageView::MarginPx);
    m_state.setZoom(PreviewState::fittingZoom(m_pageView->pageSizeAt100(), area, wholePage));
    showPage();
}

void TfrmPreviewQR::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The width is fitted only on the first show, so a later re-show keeps the chosen zoom.
    if (!m_shown) {
        m_shown = true;
        fit(false);
    }
}

void TfrmPreviewQR::cycleZoom()
{
    m_state.cycleZoom();
    showPage();
}

void TfrmPreviewQR::writeTo(const QString &caption, const QString &filter, const QString &suffix,
                            const QString &format)
{
    // An empty path means the user cancelled.
    const QString path = Prompter::current().chooseFileToSave(caption, filter, suffix);
    if (path.isEmpty())
        return;
    try {
        ReportOutputFile::write(path, [&](QIODevice &device) {
            // The sink for the chosen format receives every page; ReportOutputFile supplies the
            // device for path.
            m_pages.writeTo(*ReportPageSinks::create(format, device, path, m_pages.title(), m_pages.orientation()));
        });
    } catch (const QelmError &error) {
        showError(error);
        return;
    }
    // Reached only when writing succeeded.
    m_noticePanel->setText(QStringLiteral("Relatório salvo em ") + QDir::toNativeSeparators(path));
}

void TfrmPreviewQR::load()
{
    const QString path =
        Prompter::current().chooseFileToOpen(QStringLiteral("Carregar relatório"), SavedReportFilter);
    if (path.isEmpty())
        return;
    ReportDocument loaded;
    try {
        loaded = ReportFile::load(path);
    } catch (const QelmError &error) {
        showError(error);
        return;
    }
    // The loaded report opens in another modal preview over this one, and this window keeps its
    // own report.
    ReportPreview::show(loaded, this);
}

void TfrmPreviewQR::goTo(int page)
{
    // A refused move leaves the panel and the page untouched.
    if (!m_state.goTo(page))
        return;
    refreshPosition();
    showPage();
}

void TfrmPreviewQR::choosePage()
{
    const PreviewState::PageChoice choice = m_state.choosePage(Prompter::current().askText(
        QStringLiteral("ir para"), QStringLiteral("informe o número da página:"), {}));
    // An empty message means a valid page; otherwise the message is shown and the position stays.
    if (choice.message.isEmpty())
        goTo(choice.page);
    else
        Prompter::current().message(choice.message, Prompter::Kind::Custom, Prompter::Ok);
}

void TfrmPreviewQR::setUpPrinter()
{
    // The dialog edits m_printer in place, and the panel updates only when the user accepts.
    QPrintDialog dialog(&m_printer, this);
    if (dialog.exec() == QDialog::Accepted)
        refreshPrinter();
}

void TfrmPreviewQR::print()
{
    try {
        // ReportPrinter sets A4, the report's orientation and all pages on m_printer, overriding
        // whatever range the dialog left.
        ReportPrinter::print(m_pages, m_printer);
    } catch (const QelmError &error) {
        // Printing errors become a message box instead of leaving the action.
        showError(error);
    }
}
