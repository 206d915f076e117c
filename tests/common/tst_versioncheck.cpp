/*
 * Runs the version checker against a local HTTP server that serves a built version list, and
 * checks the warning window it raises. Each test builds a Checker, which points the checker at the
 * server, a temporary folder and a program version, and routes its warning and busy-cursor calls
 * into lists. A ScriptedPrompter collects any message shown. Execute() is called once, and then
 * Atualizado, PermiteVersaoAntiga, DeveEncerrar and the recorded calls are compared with what the
 * list implies. The last test builds the warning window directly over a parent that is not shown,
 * and checks its texts, placement, link and OK button.
 */
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include "common/TKdvVerificaVersaoSis.h"
#include "widgets/TfrmKdvAvisoVersao.h"
#include "platform/DataPacket.h"
#include "support/LocalHttpServer.h"
#include "support/ScriptedPrompter.h"
#include "support/UrlRecorder.h"

namespace {

// One recorded call of the warning hook: the program key, the listed version, the download link
// and the PermiteVersaoAntiga value passed with them.
struct Warning {
    QString sigla;
    QString versao;
    QString link;
    bool permite;
};

// A checker over a temporary folder that records the warning window and the busy cursor.
struct Checker {
    // The program version defaults to 2.0.1, which the data rows compare against the listed one.
    explicit Checker(const QString &url, const QString &versao = QStringLiteral("2.0.1"))
    {
        verifica.setArquivoXmlWeb(url);
        verifica.setSistemaSigla(QStringLiteral("Qelm"));
        verifica.setSistemaVersao(versao);
        verifica.setDirectory(dir.path());
        // Each warning the checker raises is appended here, so tests can count them and compare
        // their fields.
        verifica.setWarningHook([this](const QString &s, const QString &v, const QString &l, bool p) {
            warnings.append({s, v, l, p});
        });
        // Records every busy switch in order. A complete run is expected to give true, then false.
        verifica.setBusyHook([this](bool busy) { busyCalls.append(busy); });
    }
    // Checks whether the downloaded list, saved as versis.xml, is still in the temporary folder
    // after Execute().
    bool fileStays() const { return QFile::exists(dir.filePath(QStringLiteral("versis.xml"))); }

    // Declared before verifica so it is destroyed after it: members are destroyed in reverse
    // order, so the folder outlives the checker.
    QTemporaryDir dir;
    TKdvVerificaVersaoSis verifica;
    QList<Warning> warnings;
    QList<bool> busyCalls;
};

} // namespace

class TestVersionCheck : public QObject {
    Q_OBJECT

private slots:
    void listedRow_data();
    void listedRow();
    void listWithoutRow();
    void unreadableList_data();
    void unreadableList();
    void notAPacketIsReportedAndIgnored();
    void unreachableServer_data();
    void unreachableServer();
    void warningWindow_data();
    void warningWindow();
};

// Columns are the program version, the list rows, and the expected Atualizado and
// PermiteVersaoAntiga.
void TestVersionCheck::listedRow_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QList<VersionList::Entry>>("entries");
    QTest::addColumn<bool>("atualizado");
    QTest::addColumn<bool>("permite");

    QTest::newRow("equal") << "2.0.1" << QList<VersionList::Entry>{{"Qelm", "2.0.1", "N"}} << true << false;
    QTest::newRow("newer program") << "2.0.2" << QList<VersionList::Entry>{{"Qelm", "2.0.1", "N"}} << true << false;
    // A row for another program comes first and must be skipped, so only the Qelm row decides.
    QTest::newRow("older, allowed") << "2.0.1"
                                    << QList<VersionList::Entry>{{"Outro", "9.9.9", "N"}, {"Qelm", "2.1.0", "S"}} << false
                                    << true;
    QTest::newRow("older, not allowed") << "2.0.1" << QList<VersionList::Entry>{{"Qelm", "2.1.0", "N"}} << false << false;
    // The allow flag is case-sensitive: a lower-case s still refuses, while the next row shows
    // that the key match ignores case.
    QTest::newRow("only S allows") << "2.0.1" << QList<VersionList::Entry>{{"Qelm", "2.1.0", "s"}} << false << false;
    QTest::newRow("key ignores case") << "2.0.1" << QList<VersionList::Entry>{{"qelm", "2.1.0", "S"}} << false << true;
    // Compared as text: "2.0.9" sorts after "2.0.10".
    QTest::newRow("text comparison") << "2.0.9" << QList<VersionList::Entry>{{"Qelm", "2.0.10", "N"}} << true << false;
}

void TestVersionCheck::listedRow()
{
    QFETCH(QString, program);
    QFETCH(QList<VersionList::Entry>, entries);
    QFETCH(bool, atualizado);
    QFETCH(bool, permite);
    ScriptedPrompter prompter;
    LocalHttpServer server(VersionList::build(entries));
    Checker checker(server.url(), program);

    QVERIFY(checker.verifica.Execute());
    QCOMPARE(checker.verifica.Atualizado(), atualizado);
    QCOMPARE(checker.verifica.PermiteVersaoAntiga(), permite);
    // DeveEncerrar follows from the other two. For example, the "older, not allowed" row expects
    // false and false, so the checker must ask to close.
    QCOMPARE(checker.verifica.DeveEncerrar(), !atualizado && !permite);
    QCOMPARE(checker.verifica.downloadLink(), VersionList::link);
    // A warning is raised once, and only when the program is out of date.
    QCOMPARE(checker.warnings.size(), atualizado ? 0 : 1);
    if (!atualizado) {
        const Warning &warning = checker.warnings.first();
        QCOMPARE(warning.sigla, QStringLiteral("Qelm"));
        // The warning carries the version the checker read from the list, not the program's own.
        QCOMPARE(warning.versao, checker.verifica.listedVersion());
        QCOMPARE(warning.link, VersionList::link);
        QCOMPARE(warning.permite, permite);
    }
    // Once a row for the program is found, versis.xml is removed, whether the program is up to
    // date or not.
    QVERIFY(!checker.fileStays());
    // The busy cursor is switched on and back off exactly once.
    QCOMPARE(checker.busyCalls, (QList<bool>{true, false}));
    QVERIFY(prompter.messages.isEmpty());
}

// A list with no row for the program counts as up to date and allowed. It raises nothing and
// leaves versis.xml in the folder.
void TestVersionCheck::listWithoutRow()
{
    ScriptedPrompter prompter;
    LocalHttpServer server(VersionList::build({{"Outro", "9.9.9", "N"}}));
    Checker checker(server.url());

    QVERIFY(checker.verifica.Execute());
    QVERIFY(checker.verifica.Atualizado());
    QVERIFY(checker.verifica.PermiteVersaoAntiga());
    QVERIFY(!checker.verifica.DeveEncerrar());
    QVERIFY(checker.warnings.isEmpty());
    QVERIFY(checker.fileStays());
    QVERIFY(prompter.messages.isEmpty());
}

void TestVersionCheck::unreadableList_data()
{
    QTest::addColumn<QByteArray>("body");
    // Passing false builds the row without one of its fields.
    QTest::newRow("row lacks a field") << VersionList::build({{"Qelm", "2.1.0", "N"}}, false);
    QTest::newRow("not XML") << QByteArray("<html><body>erro</body>");
    QTest::newRow("empty answer") << QByteArray();
}

// An unreadable list makes Execute return false, yet the checker still reports up to date and does
// not ask to close. No message is shown, and the busy cursor is still switched back off.
void TestVersionCheck::unreadableList()
{
    QFETCH(QByteArray, body);
    ScriptedPrompter prompter;
    LocalHttpServer server(body);
    Checker checker(server.url());

    QVERIFY(!checker.verifica.Execute());
    QVERIFY(checker.verifica.Atualizado());
    QVERIFY(!checker.verifica.DeveEncerrar());
    QVERIFY(checker.warnings.isEmpty());
    QVERIFY(prompter.messages.isEmpty());
    QCOMPARE(checker.busyCalls, (QList<bool>{true, false}));
}

// This is XML that parses but is not a data packet. Execute still succeeds and reports up to date,
// but one custom message naming DATAPACKET is shown, and the file stays.
void TestVersionCheck::notAPacketIsReportedAndIgnored()
{
    ScriptedPrompter prompter;
    LocalHttpServer server("<?xml version=\"1.0\"?><versoes><Qelm>9.9.9</Qelm></versoes>");
    Checker checker(server.url());

    QVERIFY(checker.verifica.Execute());
    QVERIFY(checker.verifica.Atualizado());
    QVERIFY(checker.warnings.isEmpty());
    QCOMPARE(prompter.messages.size(), 1);
    QCOMPARE(prompter.messages.first().kind, Prompter::Kind::Custom);
    QVERIFY(prompter.messages.first().text.contains(QStringLiteral("DATAPACKET")));
    QVERIFY(checker.fileStays());
}

// A refused connection must end within 2000 ms even with the default timeout. A server that
// accepts but never answers is cut off by a 500 ms timeout and must end within 3000 ms.
void TestVersionCheck::unreachableServer_data()
{
    QTest::addColumn<bool>("listening");
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<int>("atMostMs");
    QTest::newRow("connection refused") << false << TKdvVerificaVersaoSis::DefaultFetchTimeoutMs << 2000;
    QTest::newRow("never answers") << true << 500 << 3000;
}

void TestVersionCheck::unreachableServer()
{
    QFETCH(bool, listening);
    QFETCH(int, timeoutMs);
    QFETCH(int, atMostMs);
    ScriptedPrompter prompter;
    // Built in both rows, but its URL is used only when listening is true.
    LocalHttpServer silent(QByteArray(), true);
    Checker checker(listening ? silent.url() : LocalHttpServer::refusedUrl());
    // Confirms that the constructor kept the URL, so a failure below comes from the network and
    // not from an empty address.
    QVERIFY(!checker.verifica.ArquivoXmlWeb().isEmpty());
    checker.verifica.setFetchTimeoutMs(timeoutMs);

    QElapsedTimer clock;
    clock.start();
    QVERIFY(!checker.verifica.Execute());
    // The elapsed time goes into the failure message, so a slow run shows by how much it missed.
    QVERIFY2(clock.elapsed() < atMostMs, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(checker.warnings.isEmpty());
    QVERIFY(prompter.messages.isEmpty());
    // Nothing was downloaded, so no versis.xml is left behind.
    QVERIFY(!checker.fileStays());
}

void TestVersionCheck::warningWindow_data()
{
    QTest::addColumn<bool>("permite");
    QTest::newRow("older allowed") << true;
    QTest::newRow("older not allowed") << false;
}

void TestVersionCheck::warningWindow()
{
    QFETCH(bool, permite);
    // Over a main window not shown yet, as at start-up.
    QWidget principal;
    // The parent sits at 0,0 with a size of 300 by 200, so a window centred on it would not pass
    // the screen-centre check below.
    principal.setGeometry(0, 0, 300, 200);
    TfrmKdvAvisoVersao window(QStringLiteral("Qelm"), QStringLiteral("2.1.0"), VersionList::link, permite, &principal);

    QCOMPARE(window.windowTitle(), QStringLiteral("Atualização da versão do sistema"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The frame's centre must lie within 4 pixels, in Manhattan distance, of the centre of the
    // primary screen's available area.
    QVERIFY((window.frameGeometry().center() - QGuiApplication::primaryScreen()->availableGeometry().center())
                .manhattanLength() <= 4);
    QCOMPARE(window.palette().color(QPalette::Window), QColor(Qt::white));
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("pnlTitulo"))->text(),
             QStringLiteral("  Atualização do sistema Qelm"));
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("mmoTexto"))->text(),
             QStringLiteral("Caro usuário, sua versão do sistema Qelm esta desatualizada.\n"
                            "A nova versão 2.1.0 já esta disponivel no site da KDV no endereço: "));
    auto *finaliza = window.findChild<QLabel *>(QStringLiteral("mmoFinaliza"));
    // The closing notice is hidden when the older version is allowed and visible otherwise. Its
    // text and red colour are checked in both rows.
    QCOMPARE(finaliza->isHidden(), permite);
    QCOMPARE(finaliza->palette().color(QPalette::WindowText), QColor(Qt::red));
    QCOMPARE(
        finaliza->text(),
        QStringLiteral("A versão atual da sua aplicação não deve mais ser utilizada, por isso, a mesma \n"
                       "será finalizada. Por favor, atualize a versão do seu aplicativo."));

    auto *link = window.findChild<QLabel *>(QStringLiteral("lblLink"));
    QVERIFY(link->text().contains(VersionList::link));
    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
    // Records the URLs handed over for the http scheme, so the link's target can be checked.
    UrlRecorder recorder(QStringLiteral("http"));
    // The string passed with the signal is not the one expected below: the window opens the link
    // it was built with, whatever the label reports.
    emit link->linkActivated(QStringLiteral("link"));
    QCOMPARE(recorder.opened, (QList<QUrl>{QUrl(VersionList::link)}));

    window.findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
    // The OK button closes the dialog as accepted.
    QCOMPARE(window.result(), int(QDialog::Accepted));
}

QTEST_MAIN(TestVersionCheck)
#include "tst_versioncheck.moc"
