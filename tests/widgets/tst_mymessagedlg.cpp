/*
 * Checks the message dialog's layout arithmetic and the window built from it. MessageDialogLayout
 * is a value built from the text, the kind, a button mask, an optional caption and an optional
 * line counter. It yields the window and panel sizes, button geometry, captions, result codes,
 * normalised text, title and colour, and TfrmMyMessageDlg copies these onto real widgets. Most
 * tests inspect the layout alone; a few show the window to check placement, key handling and the
 * lines really shown. The last test sends MyMessageDlg through a ScriptedPrompter, which records
 * each message and answers from a queue.
 */
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>
#include <QPushButton>
#include <QTest>

#include "common/MessageDialogLayout.h"
#include "common/MyMessageDlg.h"
#include "common/StartupMessages.h"
#include "widgets/TfrmMyMessageDlg.h"
#include "support/ScriptedPrompter.h"

using Layout = MessageDialogLayout;

namespace {

// Lines are joined with a bare CR, which the layout must still count as a line break; no break
// follows the last line.
QString linesOfText(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines.append(QStringLiteral("linha %1").arg(i));
    return lines.join(QLatin1Char('\r'));
}

} // namespace

class TestMyMessageDlg : public QObject {
    Q_OBJECT

private slots:
    void buttonRow_data();
    void buttonRow();
    void buttonsFollowTheFixedOrder_data();
    void buttonsFollowTheFixedOrder();
    void heightFollowsTheText_data();
    void heightFollowsTheText();
    void wrappedLinesGrowThenWiden_data();
    void wrappedLinesGrowThenWiden();
    void startupMessagesShowWhole_data();
    void startupMessagesShowWhole();
    void lineBreaksBecomeCrLf_data();
    void lineBreaksBecomeCrLf();
    void titleAndColour_data();
    void titleAndColour();

    void windowStandsWhereTheLayoutSays_data();
    void windowStandsWhereTheLayoutSays();
    void helpNeverCloses();
    void escapeGivesTheCancellingAnswer_data();
    void escapeGivesTheCancellingAnswer();

    void answersTheScriptedCode_data();
    void answersTheScriptedCode();
};

void TestMyMessageDlg::buttonRow_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("rowWidth");
    QTest::addColumn<int>("width");
    QTest::addColumn<QList<int>>("lefts");

    // (400 - 75) / 2 = 162.5 and (400 - 245) / 2 = 77.5: halves go to the even neighbour.
    QTest::newRow("ok alone") << int(Prompter::Ok) << 75 << 400 << QList<int>{162};
    // Each extra button widens the row by 85, a 75-pixel button plus 10 of gap, so the lefts step
    // by 85 from a centred start: (400 - 160) / 2 = 120, then 205.
    QTest::newRow("yes no") << (Prompter::Yes | Prompter::No) << 160 << 400 << QList<int>{120, 205};
    QTest::newRow("yes no cancel") << (Prompter::Yes | Prompter::No | Prompter::Cancel) << 245 << 400
                                   << QList<int>{78, 163, 248};
    QTest::newRow("four: 330 wide, 500 window")
        << (Prompter::Yes | Prompter::No | Prompter::Ok | Prompter::Cancel) << 330 << 500
        << QList<int>{85, 170, 255, 340};
    // (600 - 415) / 2 = 92.5 gives 92, then each left is 85 further on.
    QTest::newRow("five: 415 wide, 600 window")
        << (Prompter::Yes | Prompter::No | Prompter::Ok | Prompter::Cancel | Prompter::Abort) << 415 << 600
        << QList<int>{92, 177, 262, 347, 432};
    // A six-button row is 500 wide, and the expected window here is 790, so the row starts at (790
    // - 500) / 2 = 145.
    QTest::newRow("six: 500 wide, 790 window") << (Prompter::Yes | Prompter::No | Prompter::Ok |
                                                   Prompter::Cancel | Prompter::Abort | Prompter::Retry)
                                               << 500 << 790 << QList<int>{145, 230, 315, 400, 485, 570};
}

void TestMyMessageDlg::buttonRow()
{
    QFETCH(int, buttons);
    QFETCH(int, rowWidth);
    QFETCH(int, width);
    QFETCH(QList<int>, lefts);

    const Layout layout(QStringLiteral("texto"), Prompter::Kind::Confirmation, buttons);
    QCOMPARE(layout.rowWidth(), rowWidth);
    QCOMPARE(layout.width(), width);
    // The panel spans the whole window width.
    QCOMPARE(layout.panel().width(), width);
    QList<int> actual;
    for (const Layout::Button &button : layout.buttons()) {
        actual.append(button.geometry.left());
        // Button geometry is relative to the panel: every button is 75 by 27 and sits 4 pixels
        // below the panel's top.
        QCOMPARE(button.geometry.size(), QSize(75, 27));
        QCOMPARE(button.geometry.top(), 4);
    }
    QCOMPARE(actual, lefts);
}

void TestMyMessageDlg::buttonsFollowTheFixedOrder_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QList<int>>("results");
    QTest::addColumn<QList<int>>("icons");

    // The order in which bits are combined in the mask does not matter: Cancel|Ok|Yes comes out as
    // Sim, Ok, Cancelar with results 6, 1 and 2.
    QTest::newRow("cancel ok yes") << (Prompter::Cancel | Prompter::Ok | Prompter::Yes)
                                   << QStringList{"&Sim", "&Ok", "&Cancelar"} << QList<int>{6, 1, 2}
                                   << QList<int>{0, 0, 1};
    QTest::newRow("the rest") << (Prompter::Help | Prompter::YesToAll | Prompter::NoToAll | Prompter::All |
                                  Prompter::Ignore | Prompter::Retry | Prompter::Abort | Prompter::No)
                              << QStringList{"&Não",   "&Abortar", "&Refazer", "&Ignorar",
                                             "&Todos", "&Não",     "&Todos",   "&Ajuda"}
                              << QList<int>{7, 3, 4, 5, 8, 7, 8, 0} << QList<int>{2, 1, 3, 4, 0, 2, 0, 5};
}

void TestMyMessageDlg::buttonsFollowTheFixedOrder()
{
    QFETCH(int, buttons);
    QFETCH(QStringList, captions);
    QFETCH(QList<int>, results);
    QFETCH(QList<int>, icons);

    QStringList actualCaptions;
    QList<int> actualResults;
    QList<int> actualIcons;
    for (const Layout::Button &button :
         Layout(QStringLiteral("texto"), Prompter::Kind::Custom, buttons).buttons()) {
        actualCaptions.append(button.caption);
        actualResults.append(button.result);
        actualIcons.append(button.icon);
    }
    QCOMPARE(actualCaptions, captions);
    QCOMPARE(actualResults, results);
    QCOMPARE(actualIcons, icons);
}

void TestMyMessageDlg::heightFollowsTheText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("scrollBar");

    QTest::newRow("one line") << QStringLiteral("uma linha") << Layout::BaseHeight << false;
    // Up to eight lines fit the base height, and each line beyond that adds 17 pixels: 9 lines add
    // 17, and 12 lines add 4 * 17 = 68.
    QTest::newRow("8 lines") << linesOfText(8) << Layout::BaseHeight << false;
    QTest::newRow("9 lines") << linesOfText(9) << Layout::BaseHeight + 17 << false;
    QTest::newRow("12 lines") << linesOfText(12) << Layout::BaseHeight + 68 << false;
    // A trailing CR LF opens no thirteenth line, while the empty line in the next row does count:
    // 10 lines, one empty line and fim make 12.
    QTest::newRow("12 lines, final break")
        << linesOfText(12) + QStringLiteral("\r\n") << Layout::BaseHeight + 68 << false;
    QTest::newRow("12 lines with empty ones")
        << linesOfText(10) + QStringLiteral("\r\rfim") << Layout::BaseHeight + 68 << false;
    // 25 lines add 17 * 17 and stay below 500; one more line hits the 500 cap and turns the scroll
    // bar on.
    QTest::newRow("25 lines, still below 500") << linesOfText(25) << Layout::BaseHeight + 17 * 17 << false;
    QTest::newRow("26 lines, capped") << linesOfText(26) << 500 << true;
    QTest::newRow("40 lines, capped") << linesOfText(40) << 500 << true;
}

void TestMyMessageDlg::heightFollowsTheText()
{
    QFETCH(QString, text);
    QFETCH(int, height);
    QFETCH(bool, scrollBar);

    const Layout layout(text, Prompter::Kind::Information, Prompter::Ok);
    QCOMPARE(layout.height(), height);
    QCOMPARE(layout.needsScrollBar(), scrollBar);
    // A QRect's bottom() is top + height - 1, so the panel ends on the window's last pixel row,
    // and the text area lies wholly above it.
    QCOMPARE(layout.panel().bottom(), height - 1);
    QVERIFY(layout.textArea().bottom() < layout.panel().top());
}

// A counter standing for the window's: the lines a text shows at each text-area width.
void TestMyMessageDlg::wrappedLinesGrowThenWiden_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QList<int>>("linesAt400500600790");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("scrollBar");

    const int three = Prompter::Yes | Prompter::No | Prompter::Cancel;
    QTest::newRow("wrapped lines grow the window") << int(Prompter::Ok) << QList<int>{12, 9, 8, 6} << 400
                                                   << Layout::BaseHeight + 68 << false;
    // With three buttons, 30 lines at 400 would pass the 25-line limit, so the width steps to 500,
    // where 22 lines add 14 * 17.
    QTest::newRow("too tall: the next width") << three << QList<int>{30, 22, 18, 12} << 500
                                              << Layout::BaseHeight + 17 * 14 << false;
    // 60 and 40 lines are too tall, and 25 at 600 is the most that fits, adding 17 * 17.
    QTest::newRow("two widths on") << int(Prompter::Ok) << QList<int>{60, 40, 25, 16} << 600
                                   << Layout::BaseHeight + 17 * 17 << false;
    // No width brings the count down to 25, so the widest window is kept at the 500 cap with a
    // scroll bar.
    QTest::newRow("too tall even at 790: scroll") << int(Prompter::Ok) << QList<int>{90, 80, 70, 60} << 790 << 500
                                                  << true;
    const int six = Prompter::Yes | Prompter::No | Prompter::Ok | Prompter::Cancel | Prompter::Abort | Prompter::Retry;
    // The six-button row already makes the window 790 wide, so the one-line counts at narrower
    // widths do not shrink it; 9 lines at 790 add 17.
    QTest::newRow("a wide button row is never narrowed") << six << QList<int>{1, 1, 1, 9} << 790
                                                         << Layout::BaseHeight + 17 << false;
}

void TestMyMessageDlg::wrappedLinesGrowThenWiden()
{
    QFETCH(int, buttons);
    QFETCH(QList<int>, linesAt400500600790);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, scrollBar);

    QList<int> widthsAsked;
    const Layout layout(QStringLiteral("texto"), Prompter::Kind::Warning, buttons, {},
                        [&](const QString &, int textAreaWidth) {
                            widthsAsked << textAreaWidth;
                            // The text area is 76 pixels narrower than the window, so adding 76
                            // maps the width back to one of the four window widths; any other
                            // width answers -1000.
                            const int index = QList<int>{400, 500, 600, 790}.indexOf(textAreaWidth + 76);
                            return linesAt400500600790.value(index, -1000);
                        });
    QCOMPARE(layout.width(), width);
    QCOMPARE(layout.height(), height);
    QCOMPARE(layout.needsScrollBar(), scrollBar);
    // The last width measured must be the text area finally used, so the count behind the height
    // matches the width shown.
    QCOMPARE(widthsAsked.last(), layout.textArea().width());
    // lineCount counts the text's own lines, one for texto, whatever the wrapping.
    QCOMPARE(layout.lineCount(), 1);
    // Buttons are placed relative to the panel, so they must lie inside it once moved by its
    // top-left corner.
    for (const Layout::Button &button : layout.buttons())
        QVERIFY(layout.panel().contains(button.geometry.translated(layout.panel().topLeft())));
}

// The last texts a user reads before the program ends: every wrapped line shows without scrolling.
void TestMyMessageDlg::startupMessagesShowWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("missing data file") << StartupMessages::arquivoAusente(QStringLiteral("/opt/qelm/"));
    QTest::newRow("data file not current") << StartupMessages::arquivoNaoAtualizado(QStringLiteral("/opt/qelm/"));
}

void TestMyMessageDlg::startupMessagesShowWhole()
{
    QFETCH(QString, text);
    // The layout comes from layoutFor, and its displayed line count must exceed the text's own
    // lines, showing that wrapping was measured.
    const Layout layout = TfrmMyMessageDlg::layoutFor(text, Prompter::Kind::Error, Prompter::Ok);
    QVERIFY(layout.displayedLineCount() > layout.lineCount()); // long paragraphs wrap
    TfrmMyMessageDlg window(layout);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *area = window.findChild<QPlainTextEdit *>(QStringLiteral("text"));
    // A maximum of 0 means the whole text shows without scrolling at the size the layout chose.
    QCOMPARE(area->verticalScrollBar()->maximum(), 0);
}

void TestMyMessageDlg::lineBreaksBecomeCrLf_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    // Each lone CR, lone LF or CR LF pair becomes one CR LF; an LF followed by a CR is not a pair,
    // so it makes two breaks.
    QTest::newRow("cr") << QStringLiteral("a\rb") << QStringLiteral("a\r\nb");
    QTest::newRow("lf") << QStringLiteral("a\nb") << QStringLiteral("a\r\nb");
    QTest::newRow("cr lf stays one break") << QStringLiteral("a\r\nb") << QStringLiteral("a\r\nb");
    QTest::newRow("cr cr is an empty line") << QStringLiteral("a\r\rb") << QStringLiteral("a\r\n\r\nb");
    QTest::newRow("lf cr is two breaks") << QStringLiteral("a\n\rb") << QStringLiteral("a\r\n\r\nb");
}

void TestMyMessageDlg::lineBreaksBecomeCrLf()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);

    QCOMPARE(Layout(text, Prompter::Kind::Warning, Prompter::Ok).text(), shown);
}

void TestMyMessageDlg::titleAndColour_data()
{
    QTest::addColumn<Prompter::Kind>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("title");
    QTest::addColumn<Qt::GlobalColor>("colour");

    // Each kind has its own default title and only Error is red; Custom has no title at all.
    QTest::newRow("warning") << Prompter::Kind::Warning << QString() << QStringLiteral("CUIDADO")
                             << Qt::black;
    QTest::newRow("error") << Prompter::Kind::Error << QString() << QStringLiteral("E R R O") << Qt::red;
    QTest::newRow("information") << Prompter::Kind::Information << QString() << QStringLiteral("Informação")
                                 << Qt::black;
    QTest::newRow("confirmation") << Prompter::Kind::Confirmation << QString() << QStringLiteral("Confirme")
                                  << Qt::black;
    QTest::newRow("custom") << Prompter::Kind::Custom << QString() << QString() << Qt::black;
    // A caption replaces the default title but leaves the colour to the kind.
    QTest::newRow("caption over error keeps red")
        << Prompter::Kind::Error << QStringLiteral("Falha") << QStringLiteral("Falha") << Qt::red;
    QTest::newRow("caption over warning")
        << Prompter::Kind::Warning << QStringLiteral("Atenção") << QStringLiteral("Atenção") << Qt::black;
}

void TestMyMessageDlg::titleAndColour()
{
    QFETCH(Prompter::Kind, kind);
    QFETCH(QString, caption);
    QFETCH(QString, title);
    QFETCH(Qt::GlobalColor, colour);

    const Layout layout(QStringLiteral("texto"), kind, Prompter::Ok, caption);
    QCOMPARE(layout.title(), title);
    QCOMPARE(layout.textColour(), colour);
}

void TestMyMessageDlg::windowStandsWhereTheLayoutSays_data()
{
    QTest::addColumn<Prompter::Kind>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("buttons");

    QTest::newRow("error, ok") << Prompter::Kind::Error << QStringLiteral("falhou") << int(Prompter::Ok);
    QTest::newRow("yes no cancel, 12 lines") << Prompter::Kind::Confirmation << linesOfText(12)
                                             << (Prompter::Yes | Prompter::No | Prompter::Cancel);
    QTest::newRow("six, 40 lines") << Prompter::Kind::Warning << linesOfText(40)
                                   << (Prompter::Yes | Prompter::No | Prompter::Ok | Prompter::Cancel |
                                       Prompter::Abort | Prompter::Help);
}

void TestMyMessageDlg::windowStandsWhereTheLayoutSays()
{
    QFETCH(Prompter::Kind, kind);
    QFETCH(QString, text);
    QFETCH(int, buttons);

    const Layout layout(text, kind, buttons);
    TfrmMyMessageDlg window(layout);
    // The window takes the layout's size, and its minimum equals its maximum, so it cannot be
    // resized.
    QCOMPARE(window.size(), QSize(layout.width(), layout.height()));
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QCOMPARE(window.windowTitle(), layout.title());

    // Widgets are found by object name, so the names panel, print and text are part of what the
    // window must keep.
    const auto *panel = window.findChild<QWidget *>(QStringLiteral("panel"));
    QVERIFY(panel);
    QCOMPARE(panel->geometry(), layout.panel());
    for (const Layout::Button &expected : layout.buttons()) {
        const QPushButton *button = window.button(expected.button);
        QVERIFY(button);
        // Buttons are children of the panel, so their geometry is in panel coordinates, the same
        // as in the layout.
        QCOMPARE(button->parentWidget(), panel);
        QCOMPARE(button->geometry(), expected.geometry);
        QCOMPARE(button->text(), expected.caption);
        QVERIFY(button->font().bold());
        QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
    }
    QCOMPARE(window.findChild<QPushButton *>(QStringLiteral("print"))->toolTip(),
             QStringLiteral("Imprime a tela"));

    const auto *area = window.findChild<QPlainTextEdit *>(QStringLiteral("text"));
    QVERIFY(area);
    QVERIFY(area->isReadOnly());
    QCOMPARE(area->geometry(), layout.textArea());
    // The scroll bar is forced on only when the height was capped; otherwise it appears as needed.
    QCOMPARE(area->verticalScrollBarPolicy(),
             layout.needsScrollBar() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    QCOMPARE(area->palette().color(QPalette::Text), QColor(layout.textColour()));
    // The document has exactly lineCount blocks, one per line of the normalised text.
    QCOMPARE(area->document()->blockCount(), layout.lineCount());
}

void TestMyMessageDlg::helpNeverCloses()
{
    TfrmMyMessageDlg window(
        Layout(QStringLiteral("texto"), Prompter::Kind::Information, Prompter::Ok | Prompter::Help));
    window.show();
    // Help leaves the dialog open; only the Ok press afterwards closes it and sets both the result
    // and the pressed button.
    QTest::mouseClick(window.button(Prompter::Help), Qt::LeftButton);
    QVERIFY(window.isVisible());

    QTest::mouseClick(window.button(Prompter::Ok), Qt::LeftButton);
    QVERIFY(!window.isVisible());
    QCOMPARE(window.result(), int(Prompter::ResultOk));
    QCOMPARE(window.pressedButton(), Prompter::Ok);
}

void TestMyMessageDlg::escapeGivesTheCancellingAnswer_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("pressed");
    QTest::addColumn<int>("result");

    // Escape answers with the cancelling button that is present: Ok when alone, then No, and
    // Cancel over No when both are offered; Abort in the abort set.
    QTest::newRow("ok alone") << int(Prompter::Ok) << true << int(Prompter::Ok) << int(Prompter::ResultOk);
    QTest::newRow("yes no: no") << (Prompter::Yes | Prompter::No) << true << int(Prompter::No)
                                << int(Prompter::ResultNo);
    QTest::newRow("yes no cancel: cancel") << (Prompter::Yes | Prompter::No | Prompter::Cancel) << true
                                           << int(Prompter::Cancel) << int(Prompter::ResultCancel);
    QTest::newRow("ok cancel: cancel") << (Prompter::Ok | Prompter::Cancel) << true << int(Prompter::Cancel)
                                       << int(Prompter::ResultCancel);
    QTest::newRow("abort retry ignore: abort") << (Prompter::Abort | Prompter::Retry | Prompter::Ignore) << true
                                               << int(Prompter::Abort) << int(Prompter::ResultAbort);
    // Retry alone offers nothing to cancel with, so Escape leaves the dialog open.
    QTest::newRow("retry alone: must choose") << int(Prompter::Retry) << false << 0 << 0;
}

void TestMyMessageDlg::escapeGivesTheCancellingAnswer()
{
    QFETCH(int, buttons);
    QFETCH(bool, closes);
    QFETCH(int, pressed);
    QFETCH(int, result);

    TfrmMyMessageDlg dialog(Layout(QStringLiteral("?"), Prompter::Kind::Confirmation, buttons));
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QCOMPARE(!dialog.isVisible(), closes);
    // The pressed button and the result are checked only when Escape closed the dialog.
    if (closes) {
        QCOMPARE(int(dialog.pressedButton()), pressed);
        QCOMPARE(dialog.result(), result);
    }
}

void TestMyMessageDlg::answersTheScriptedCode_data()
{
    QTest::addColumn<Prompter::Button>("answer");
    QTest::addColumn<int>("code");

    QTest::newRow("yes") << Prompter::Yes << 6;
    QTest::newRow("no") << Prompter::No << 7;
    QTest::newRow("cancel") << Prompter::Cancel << 2;
    QTest::newRow("ok") << Prompter::Ok << 1;
    // NoToAll answers with No's code, as in the fixed button table, even though it is not in the
    // offered mask.
    QTest::newRow("no to all") << Prompter::NoToAll << 7;
    QTest::newRow("yes to all") << Prompter::YesToAll << 8;
}

void TestMyMessageDlg::answersTheScriptedCode()
{
    QFETCH(Prompter::Button, answer);
    QFETCH(int, code);

    // The test expects MyMessageDlg to reach this prompter: exactly one recorded message carrying
    // the text, kind, buttons and caption, and the queued answer turned into the returned code.
    ScriptedPrompter prompter;
    prompter.answers.enqueue(answer);
    const int buttons = Prompter::Yes | Prompter::No | Prompter::Cancel;
    QCOMPARE(MyMessageDlg(QStringLiteral("Continua?"), Prompter::Kind::Confirmation, buttons,
                          QStringLiteral("Título")),
             code);
    QCOMPARE(prompter.messages.size(), 1);
    QCOMPARE(prompter.messages.first().text, QStringLiteral("Continua?"));
    QCOMPARE(prompter.messages.first().kind, Prompter::Kind::Confirmation);
    QCOMPARE(prompter.messages.first().buttons, buttons);
    QCOMPARE(prompter.messages.first().caption, QStringLiteral("Título"));
}

QTEST_MAIN(TestMyMessageDlg)
#include "tst_mymessagedlg.moc"
