/*
 * Exercises the report preview window and its state. PreviewState's zoom steps, fit-to-area zoom,
 * navigation flags and page-choice parsing are checked on their own. TfrmPreviewQR is then driven
 * through toolbar actions found by object name. Reports come from the listing definition fed with
 * generated name rows, so the row count fixes the page count: 60 rows give 3 pages and 200 give 8.
 * A ScriptedPrompter queues the file names and text answers the window asks for, and it records
 * the messages the window shows so the tests can compare them. Exported files are compared byte
 * for byte with the engine's own writers, and printing is checked through a PDF printer.
 */
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "platform/QelmError.h"
#include "reports/engine/MemoryRowSource.h"
#include "reports/engine/ReportCsvWriter.h"
#include "reports/engine/ReportDefinition.h"
#include "reports/engine/ReportFields.h"
#include "reports/engine/ReportFile.h"
#include "reports/engine/ReportPageSpool.h"
#include "reports/engine/ReportHtmlWriter.h"
#include "reports/engine/ReportProducer.h"
#include "reports/engine/ReportTextWriter.h"
#include "reports/ui/PreviewPageView.h"
#include "reports/ui/PreviewState.h"
#include "reports/ui/ReportPrinter.h"
#include "reports/ui/TfrmPreviewQR.h"
#include "support/ScriptedPrompter.h"

namespace {

using Writer = void (*)(const ReportDocument &, const QString &);

// A list of names, 26 rows to a page.
ReportDefinition listing(const QString &title = {},
                         ReportDocument::Orientation orientation = ReportDocument::Orientation::Portrait)
{
    ReportDefinition report;
    report.title = title;
    report.orientation = orientation;
    report.pageHeader = ReportBand(10);
    report.pageHeader.add(ReportItem::text({0, 0, 100, 10}, QStringLiteral("Relação de nomes")));
    report.detail = ReportBand(10);
    // The detail band prints the NOME column of each row, which is the only column that names()
    // provides.
    report.detail.add(ReportItem::field({0, 0, 100, 10}, ReportFields::text("NOME")));
    return report;
}

// Builds rows "Nome 1" to "Nome count" under the single column NOME; a count of 0 gives an empty
// source.
MemoryRowSource names(int count)
{
    MemoryRowSource rows({"NOME"});
    for (int i = 1; i <= count; ++i)
        rows.append({QStringLiteral("Nome %1").arg(i)});
    return rows;
}

// Runs the engine directly, without a window, so a test can open a preview on a finished document
// or compare a window's pages against it.
ReportDocument produced(int rowCount, const ReportDefinition &definition = listing())
{
    MemoryRowSource rows = names(rowCount);
    return ReportProducer::produce(definition, rows);
}

// Looks an action up by object name. qFatal aborts the whole run instead of returning null, so a
// renamed action fails with its name instead of crashing later on a null trigger.
QAction *button(const QWidget &window, const char *name)
{
    auto *action = window.findChild<QAction *>(QLatin1String(name));
    if (!action)
        qFatal("no button %s", name);
    return action;
}

QString panelText(const QWidget &window, const char *name)
{
    return window.findChild<QLabel *>(QLatin1String(name))->text();
}

// A file that cannot be opened reads as an empty array instead of raising an error.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The enabled buttons, in toolbar order.
QStringList enabledButtons(const QWidget &window)
{
    // Only actions named with the btn prefix are counted, so other actions never affect the
    // comparisons.
    QStringList names;
    for (const QAction *action : window.findChildren<QAction *>())
        if (action->objectName().startsWith(QLatin1String("btn")) && action->isEnabled())
            names.append(action->objectName());
    return names;
}

// While pages are still being produced, only fitting, zoom, loading and closing are enabled. A
// finished one-page report adds saving, the exports and printing, but no navigation, because there
// is no other page.
const QStringList WhileProducing{"btnPagina", "btnLargura", "btnZoom", "btnCarregar", "btnSair"};
const QStringList OnePageProduced{"btnPagina",   "btnLargura",    "btnZoom",     "btnSalvar",
                                  "btnCarregar", "btnHtml",       "btnTxt",      "btnCsv",
                                  "btnPdf",      "btnImpressora", "btnImprimir", "btnSair"};

} // namespace

class TestPreview : public QObject {
    Q_OBJECT

private slots:
    void zoomCycle_data();
    void zoomCycle();
    void fittingZoom_data();
    void fittingZoom();
    void buttonsFollowPosition_data();
    void buttonsFollowPosition();
    void pageAnswer_data();
    void pageAnswer();

    void onePageReport();
    void longReportWhileProducing();
    void zoomButtonFromInitialZoom();
    void opensFittingThePageWidth();
    void fitButtonsFitTheArea();
    void choosePageMessages_data();
    void choosePageMessages();
    void saveThenLoadShowsTheSamePages();
    void damagedFileShowsItsError();
    void exportWritesTheFileChosen_data();
    void exportWritesTheFileChosen();
    void exportFailureShowsItsError();
    void printsEveryPageInTheReportsOrientation();
    void printingWithoutPrintersSaysSo();

private:
    // One temporary folder holds every saved, exported and printed file for all tests, and it is
    // removed with the test object.
    QTemporaryDir m_dir;
};

void TestPreview::zoomCycle_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("next");
    // The steps run 50, 75, 100, 150, 200 and back to 50. A value between two steps goes up to the
    // next one (74 goes to 75), while values outside 50 to 200 (49, 201, 1) come back unchanged.
    const int cases[][2] = {{49, 49},   {50, 75},   {74, 75},   {75, 100}, {99, 100},  {100, 150},
                            {149, 150}, {150, 200}, {199, 200}, {200, 50}, {201, 201}, {1, 1}};
    for (const auto &[zoom, next] : cases)
        QTest::addRow("%d", zoom) << zoom << next;
}

void TestPreview::zoomCycle()
{
    QFETCH(int, zoom);
    QFETCH(int, next);
    QCOMPARE(PreviewState::nextZoom(zoom), next);
}

void TestPreview::fittingZoom_data()
{
    QTest::addColumn<QSizeF>("area");
    QTest::addColumn<bool>("wholePage");
    QTest::addColumn<int>("zoom");
    // The page is 100 x 200 pixels at 100 %.
    QTest::newRow("whole page, height limits") << QSizeF(100, 100) << true << 50;
    QTest::newRow("width only, taller than the area") << QSizeF(100, 100) << false << 100;
    // For a 250 x 1000 area the width ratio is 250 % and the height ratio is 500 %, so width
    // decides.
    QTest::newRow("whole page, width limits") << QSizeF(250, 1000) << true << 250;
    // 99.9 / 100 gives 99.9 %, which is truncated to 99 so the page still fits; rounding would
    // give 100.
    QTest::newRow("rounded down so it still fits") << QSizeF(99.9, 1000) << false << 99;
    // An empty area gives 0 %, which is clamped up to 1.
    QTest::newRow("never below 1 %") << QSizeF(0, 0) << true << 1;
}

void TestPreview::fittingZoom()
{
    QFETCH(QSizeF, area);
    QFETCH(bool, wholePage);
    QFETCH(int, zoom);
    QCOMPARE(PreviewState::fittingZoom(QSizeF(100, 200), area, wholePage), zoom);
}

void TestPreview::buttonsFollowPosition_data()
{
    QTest::addColumn<int>("produced");
    QTest::addColumn<bool>("last");
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("position");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<bool>("choose");
    QTest::addColumn<bool>("back");
    QTest::addColumn<bool>("forward");

    QTest::newRow("one page") << 1 << true << 1 << "Página 1 de 1" << true << false << false << false;
    QTest::newRow("first of many, still producing")
        << 1 << false << 1 << "Página 1 de 1" << false << false << false << false;
    QTest::newRow("second page out, still producing")
        << 2 << false << 1 << "Página 1 de 2" << false << false << false << true;
    QTest::newRow("last of three") << 3 << true << 3 << "Página 3 de 3" << true << true << true << false;
    QTest::newRow("middle of three") << 3 << true << 2 << "Página 2 de 3" << true << true << true << true;
    // A goTo outside 1 to the produced count is ignored, so the position stays on page 1 with only
    // forward possible. Choosing a page is offered only on a complete report with more than one
    // page.
    QTest::newRow("past the end refused")
        << 3 << true << 4 << "Página 1 de 3" << true << true << false << true;
    QTest::newRow("page 0 refused") << 3 << true << 0 << "Página 1 de 3" << true << true << false << true;
}

void TestPreview::buttonsFollowPosition()
{
    QFETCH(int, produced);
    QFETCH(bool, last);
    QFETCH(int, target);
    QFETCH(QString, position);
    QFETCH(bool, complete);
    QFETCH(bool, choose);
    QFETCH(bool, back);
    QFETCH(bool, forward);

    PreviewState state;
    // Announces pages 1 to produced in order and flags only the final one as last, and only when
    // the row says the report is finished.
    for (int page = 1; page <= produced; ++page)
        state.pageProduced(page, last && page == produced);
    state.goTo(target);

    QCOMPARE(state.positionText(), position);
    QCOMPARE(state.isComplete(), complete);
    QCOMPARE(state.canChoosePage(), choose);
    QCOMPARE(state.canGoBack(), back);
    QCOMPARE(state.canGoForward(), forward);
}

void TestPreview::pageAnswer_data()
{
    QTest::addColumn<std::optional<QString>>("answer");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("message");

    // Against a finished 5-page report, whole numbers outside 1 to 5 get the range message.
    // Anything that is not a whole number gets the invalid message: letters, a comma fraction, a
    // value beyond int, empty text, or a cancelled prompt given as nullopt. Page 0 means that no
    // page was chosen.
    const QString outside = QStringLiteral("Digite um valor entre 1 e 5");
    const QString invalid = QStringLiteral("Valor inválido.");
    QTest::newRow("first") << std::optional<QString>("1") << 1 << QString();
    QTest::newRow("last") << std::optional<QString>("5") << 5 << QString();
    QTest::newRow("zero") << std::optional<QString>("0") << 0 << outside;
    QTest::newRow("beyond the count") << std::optional<QString>("6") << 0 << outside;
    QTest::newRow("negative") << std::optional<QString>("-2") << 0 << outside;
    QTest::newRow("letters") << std::optional<QString>("dois") << 0 << invalid;
    QTest::newRow("fraction") << std::optional<QString>("2,5") << 0 << invalid;
    QTest::newRow("too large for a whole number") << std::optional<QString>("99999999999") << 0 << invalid;
    QTest::newRow("empty") << std::optional<QString>("") << 0 << invalid;
    QTest::newRow("cancelled") << std::optional<QString>() << 0 << invalid;
}

void TestPreview::pageAnswer()
{
    QFETCH(std::optional<QString>, answer);
    QFETCH(int, page);
    QFETCH(QString, message);
    PreviewState state;
    // Announcing page 5 as last is enough to make the count 5 and the state complete.
    state.pageProduced(5, true);
    const PreviewState::PageChoice choice = state.choosePage(answer);
    QCOMPARE(choice.page, page);
    QCOMPARE(choice.message, message);
}

void TestPreview::onePageReport()
{
    MemoryRowSource rows = names(1);
    // One row fits on one page, so production finishes inside the constructor and every export and
    // print action is enabled at once.
    TfrmPreviewQR preview(listing(QStringLiteral("Planos")), rows);

    QCOMPARE(enabledButtons(preview), OnePageProduced);
    QCOMPARE(preview.windowTitle(), QStringLiteral("Planos"));
    QCOMPARE(panelText(preview, "pnlPagina"), QStringLiteral("Página 1 de 1"));
    // The printer panel follows the system default printer of the machine running the test.
    QCOMPARE(panelText(preview, "pnlImpressora"), "Impressora Atual: " + QPrinterInfo::defaultPrinterName());
    // A window that has not been shown stays at 150 %; opensFittingThePageWidth checks that
    // showing it changes the zoom.
    QCOMPARE(preview.state().zoom(), 150);
}

void TestPreview::longReportWhileProducing()
{
    MemoryRowSource rows = names(200);
    TfrmPreviewQR preview(listing(), rows);

    // The first page at once, the second from the event loop.
    QCOMPARE(preview.document().pageCount(), 1);
    QCOMPARE(preview.windowTitle(), QStringLiteral("Preview de relatórios"));
    QCOMPARE(enabledButtons(preview), WhileProducing);
    // One pass of the event loop produces exactly one more page. Forward becomes available, while
    // back stays disabled on page 1.
    QCoreApplication::processEvents();
    QCOMPARE(preview.document().pageCount(), 2);
    QCOMPARE(panelText(preview, "pnlPagina"), QStringLiteral("Página 1 de 2"));
    QCOMPARE(enabledButtons(preview),
             QStringList({"btnPagina", "btnLargura", "btnZoom", "btnCarregar", "btnProxima", "btnSair"}));

    // QTRY_VERIFY keeps processing events until all pages are out: 200 rows at 26 a page round up
    // to 8 pages.
    QTRY_VERIFY(preview.state().isComplete());
    // The window must hold exactly the pages the engine produces without a window.
    QCOMPARE(preview.document(), produced(200));
    QCOMPARE(panelText(preview, "pnlPagina"), QStringLiteral("Página 1 de 8"));
    QStringList complete = OnePageProduced;
    // Navigation actions sit just before btnImpressora in toolbar order. Inserting each one at
    // that index leaves btnProxima, then btnIrPara, then btnImpressora.
    complete.insert(complete.indexOf("btnImpressora"), "btnProxima");
    complete.insert(complete.indexOf("btnImpressora"), "btnIrPara");
    QCOMPARE(enabledButtons(preview), complete);

    button(preview, "btnProxima")->trigger();
    QCOMPARE(panelText(preview, "pnlPagina"), QStringLiteral("Página 2 de 8"));
    QVERIFY(button(preview, "btnAnterior")->isEnabled());
}

void TestPreview::zoomButtonFromInitialZoom()
{
    TfrmPreviewQR preview(produced(1));
    const auto *view = preview.findChild<PreviewPageView *>();
    // The view is the paper plus MarginPx on each side, so removing both margins leaves the paper
    // width at the initial 150 %.
    const int widthAt150 = view->width() - 2 * PreviewPageView::MarginPx;

    // Starting from 150, five presses walk the whole cycle and return to 150.
    for (const int expected : {200, 50, 75, 100, 150}) {
        button(preview, "btnZoom")->trigger();
        QCOMPARE(preview.state().zoom(), expected);
        const int paperWidth = view->width() - 2 * PreviewPageView::MarginPx;
        // Paper width scales linearly with zoom: at 50 % it must be a third of the 150 % width,
        // within one pixel for integer rounding.
        QVERIFY(qAbs(paperWidth - widthAt150 * expected / 150) <= 1);
    }
}

void TestPreview::opensFittingThePageWidth()
{
    TfrmPreviewQR preview(produced(1));
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    const auto *area = preview.findChild<QScrollArea *>();
    const auto *view = preview.findChild<PreviewPageView *>();

    const int opened = preview.state().zoom();
    // Once shown, the window refits to the page width, so the zoom moves away from the default of
    // 150 used before showing.
    QVERIFY(opened != 150);
    // Retries while layout settles, until the paper fits the viewport horizontally.
    QTRY_VERIFY(view->width() <= area->viewport()->width());
    button(preview, "btnLargura")->trigger();
    // Pressing fit-width again changes nothing, which shows that the window opened at the
    // fit-width zoom.
    QCOMPARE(preview.state().zoom(), opened);
}

void TestPreview::fitButtonsFitTheArea()
{
    TfrmPreviewQR preview(produced(1));
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    const auto *area = preview.findChild<QScrollArea *>();
    const auto *view = preview.findChild<PreviewPageView *>();

    button(preview, "btnPagina")->trigger();
    const int wholePageZoom = preview.state().zoom();
    // Fitting a whole page into the on-screen area needs less than 150 %.
    QVERIFY(wholePageZoom < 150);
    // The scroll bars go once the area has laid itself out again.
    QTRY_VERIFY(view->width() <= area->viewport()->width() && view->height() <= area->viewport()->height());

    button(preview, "btnLargura")->trigger();
    QVERIFY(preview.state().zoom() > wholePageZoom);
    // Fit-width zooms further than whole page, so the paper now fits across but overflows the
    // viewport vertically.
    QTRY_VERIFY(view->width() <= area->viewport()->width() && view->height() > area->viewport()->height());
}

void TestPreview::choosePageMessages_data()
{
    QTest::addColumn<std::optional<QString>>("answer");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("position");

    // 60 rows make 3 pages. A valid answer moves to that page; any other answer leaves the window
    // on page 1 and shows exactly one message.
    QTest::newRow("a page") << std::optional<QString>("3") << QString() << "Página 3 de 3";
    QTest::newRow("page 0") << std::optional<QString>("0") << "Digite um valor entre 1 e 3"
                            << "Página 1 de 3";
    QTest::newRow("beyond") << std::optional<QString>("4") << "Digite um valor entre 1 e 3"
                            << "Página 1 de 3";
    QTest::newRow("letters") << std::optional<QString>("abc") << "Valor inválido."
                             << "Página 1 de 3";
    QTest::newRow("cancelled") << std::optional<QString>() << "Valor inválido."
                               << "Página 1 de 3";
}

void TestPreview::choosePageMessages()
{
    QFETCH(std::optional<QString>, answer);
    QFETCH(QString, message);
    QFETCH(QString, position);
    ScriptedPrompter prompter;
    // The go-to prompt receives the queued answer, and nullopt stands for a cancelled prompt.
    prompter.texts.enqueue(answer);
    TfrmPreviewQR preview(produced(60));
    QCOMPARE(preview.document().pageCount(), 3);

    button(preview, "btnIrPara")->trigger();

    QCOMPARE(panelText(preview, "pnlPagina"), position);
    if (message.isEmpty()) {
        QVERIFY(prompter.messages.isEmpty());
        // The last page has nothing after it, so forward is disabled.
        QVERIFY(!button(preview, "btnProxima")->isEnabled());
    } else {
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages.first().text, message);
        // Range and parse complaints use the Custom kind, unlike the load and export failures
        // below, which use Error.
        QCOMPARE(prompter.messages.first().kind, Prompter::Kind::Custom);
    }
}

void TestPreview::saveThenLoadShowsTheSamePages()
{
    ScriptedPrompter prompter;
    const QString path = m_dir.filePath("salvo.QRP");
    MemoryRowSource rows = names(60);
    TfrmPreviewQR preview(listing(QStringLiteral("Salvo")), rows);
    // Saving is enabled only once production is complete, so the test waits for it first.
    QTRY_VERIFY(preview.state().isComplete());

    // Each file dialog consumes one queued path: this entry goes to the save, and the second one
    // below goes to the load.
    prompter.files.enqueue(path);
    button(preview, "btnSalvar")->trigger();
    QVERIFY(QFile::exists(path));

    // The loaded report opens in a modal preview of its own.
    ReportDocument shown;
    QString caption;
    bool printEnabled = false;
    // trigger() below blocks inside the modal preview's event loop. This zero-delay timer runs in
    // that loop, captures what is shown and closes the window so that trigger() can return.
    QTimer::singleShot(0, [&] {
        if (auto *loaded = qobject_cast<TfrmPreviewQR *>(QApplication::activeModalWidget())) {
            shown = loaded->document();
            caption = loaded->windowTitle();
            printEnabled = button(*loaded, "btnImprimir")->isEnabled();
            loaded->close();
        }
    });
    prompter.files.enqueue(path);
    button(preview, "btnCarregar")->trigger();

    QCOMPARE(caption, QStringLiteral("Salvo"));
    // Printing is available on a report loaded from a file.
    QVERIFY(printEnabled);
    QCOMPARE(shown.pageCount(), 3);
    QCOMPARE(shown, preview.document());
    QVERIFY(prompter.messages.isEmpty());
}

void TestPreview::damagedFileShowsItsError()
{
    const QString path = m_dir.filePath("danificado.QRP");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("não é um relatório");
    file.close();
    QString expected;
    // The expected text is whatever ReportFile::load throws for this content, so the test does not
    // depend on its exact wording.
    try {
        ReportFile::load(path);
    } catch (const QelmError &error) {
        expected = error.text();
    }
    // load must fail with a non-empty message for the comparison below to mean anything.
    QVERIFY(!expected.isEmpty());

    ScriptedPrompter prompter;
    prompter.files.enqueue(path);
    TfrmPreviewQR preview(produced(1));
    button(preview, "btnCarregar")->trigger();

    QCOMPARE(prompter.messages.size(), 1);
    QCOMPARE(prompter.messages.first().text, expected);
    QCOMPARE(prompter.messages.first().kind, Prompter::Kind::Error);
}

void TestPreview::exportWritesTheFileChosen_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("fileName");
    // The engine's own writer, whose output the file must equal; none for PDF, which is dated.
    QTest::addColumn<Writer>("writer");

    QTest::newRow("csv") << "btnCsv"
                         << "lista.csv" << Writer(&ReportCsvWriter::write);
    QTest::newRow("html") << "btnHtml"
                          << "lista.htm" << Writer(&ReportHtmlWriter::write);
    QTest::newRow("text") << "btnTxt"
                          << "lista.txt" << Writer(&ReportTextWriter::write);
    QTest::newRow("saved report") << "btnSalvar"
                                  << "lista.QRP" << Writer(&ReportFile::save);
    QTest::newRow("pdf") << "btnPdf"
                         << "lista.pdf" << Writer(nullptr);
}

void TestPreview::exportWritesTheFileChosen()
{
    QFETCH(QString, button);
    QFETCH(QString, fileName);
    QFETCH(Writer, writer);
    const QString path = m_dir.filePath(fileName);
    ScriptedPrompter prompter;
    prompter.files.enqueue(path);
    TfrmPreviewQR preview(produced(30));

    ::button(preview, qPrintable(button))->trigger();

    QVERIFY(prompter.messages.isEmpty());
    // Success is reported in the notice panel with native separators, not through the prompter.
    QCOMPARE(panelText(preview, "pnlAviso"),
             QStringLiteral("Relatório salvo em ") + QDir::toNativeSeparators(path));
    if (writer) {
        const QString reference = m_dir.filePath("referencia");
        // The engine writer receives the same document the window holds, so the two files must
        // match byte for byte.
        writer(preview.document(), reference);
        QCOMPARE(contents(path), contents(reference));
    } else {
        QVERIFY(contents(path).startsWith("%PDF-"));
    }
}

void TestPreview::exportFailureShowsItsError()
{
    // The parent folder does not exist, so writing there must fail.
    const QString path = m_dir.filePath("pasta-que-nao-existe/lista.csv");
    ScriptedPrompter prompter;
    prompter.files.enqueue(path);
    TfrmPreviewQR preview(produced(1));

    button(preview, "btnCsv")->trigger();

    QCOMPARE(prompter.messages.size(), 1);
    QCOMPARE(prompter.messages.first().kind, Prompter::Kind::Error);
    QVERIFY(prompter.messages.first().text.contains(QDir::toNativeSeparators(path)));
    // A failed export leaves no file behind and leaves the notice panel empty.
    QVERIFY(!QFile::exists(path));
    QCOMPARE(panelText(preview, "pnlAviso"), QString());
}

void TestPreview::printsEveryPageInTheReportsOrientation()
{
    // Fewer rows fit on a landscape page than the 26 on a portrait one, so 40 rows give 3 pages
    // instead of 2.
    const ReportDocument document = produced(40, listing({}, ReportDocument::Orientation::Landscape));
    QCOMPARE(document.pageCount(), 3);
    QPrinter printer;
    // Printing to a PDF file lets the test count pages without a real printer.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(m_dir.filePath("impresso.pdf"));

    ReportPageSpool pages(document);
    ReportPrinter::print(pages, printer);

    // print() sets the printer's orientation from the document.
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
    const QByteArray pdf = contents(printer.outputFileName());
    // Each page object in the written PDF has one "/Type /Page" entry followed by a newline; the
    // trailing newline keeps "/Type /Pages" from matching.
    QCOMPARE(pdf.count("/Type /Page\n"), 3);
}

// Without any printer the message names the situation, not an empty printer name.
void TestPreview::printingWithoutPrintersSaysSo()
{
    // The test runs only on machines with no printer installed.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        QSKIP("this machine has printers");
    QPrinter printer;
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(QString());
    ReportPageSpool pages(produced(3, listing({}, ReportDocument::Orientation::Portrait)));
    try {
        ReportPrinter::print(pages, printer);
        // Reaching this line means print returned normally, which the test rejects.
        QFAIL("printed without a printer");
    } catch (const QelmError &error) {
        QCOMPARE(error.text(),
                 QStringLiteral("Não foi possível imprimir o relatório: nenhuma impressora está instalada."));
    }
}

// Creates the application object the widgets need and runs every private slot in turn.
QTEST_MAIN(TestPreview)
#include "tst_preview.moc"
