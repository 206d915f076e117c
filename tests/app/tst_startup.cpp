/*
 * Runs the program's start-up end to end against copies of data files in temporary folders, then
 * checks each outcome. The cases cover a missing or outdated file, a newer listed version, the
 * normal start, the menus, the window each entry opens, the closing questions, the notice and
 * error translation. ScriptedPrompter collects every message shown and supplies scripted answers.
 * ModalCloser records each modal window opened while it exists, as class name and title, and
 * closes it so the call that opened it returns. Each test builds its own Startup, while one local
 * HTTP server, started in initTestCase, serves the version list to all of them.
 */
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "plans/ContextoAdequacao.h"
#include "common/StartupMessages.h"
#include "data/TDmConexao.h"
#include "app/QelmApplication.h"
#include "app/Startup.h"
#include "app/TFrmSplach.h"
#include "app/TfrmPrincipal.h"
#include "platform/QelmError.h"
#include "support/LocalHttpServer.h"
#include "support/ModalCloser.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFiles.h"

namespace {

// Copies the source file into the temporary folder under the file name the start-up expects, and
// returns that folder for Startup.
QString dataFolderWith(QTemporaryDir &dir, const QString &source)
{
    TestFiles::copyInto(source, dir.path(), QStringLiteral("Requinfo.mdb"));
    return dir.path();
}

// The repository's demo data file. Tests always copy it first, so their changes never touch it.
QString demoFile()
{
    return TestFiles::repositoryRoot() + QStringLiteral("/resources/demo/Requinfo.mdb");
}

// True while any top-level widget is a splash window. The splash closes through the event loop,
// which is why the checks using this are QTRY_ ones.
bool splashExists()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<TFrmSplach *>(widget))
            return true;
    }
    return false;
}

// Changes a copied data file before any Startup reads it. The connection object is destroyed when
// the call returns.
void execOn(const QString &folder, const QString &sql)
{
    TDmConexao conexao(folder);
    conexao.ConectaBase();
    conexao.ExecutaComando(sql);
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void missingFileShowsOnlyItsMessage();
    void fileNotCurrentOffersTheReplaceAndEnds();
    void normalStartShowsTheOperator();
    void qtDialogsSpeakPortuguese();
    void menuEntriesFollowTheirState();
    void reportEntriesOpenTheirPreview_data();
    void reportEntriesOpenTheirPreview();
    void adaptationEntryOpensItsWindow();
    void hiddenClauseEntriesAreConnected();
    void baseUpdateEndsTheProgram();
    void closingAsksAboutUnfinishedWork_data();
    void closingAsksAboutUnfinishedWork();
    void noticeIsConsideredOncePerRun();
    void unhandledErrorsAreTranslated();
    void newerVersionEndsTheProgram_data();
    void newerVersionEndsTheProgram();

private:
    std::unique_ptr<LocalHttpServer> m_versionList;
};

void TestStartup::initTestCase()
{
    // The settings are read once per run: one local list serves every test, listing this version.
    m_versionList = std::make_unique<LocalHttpServer>(VersionList::build({{"Qelm", "2.0.1", "N"}}));
    // The local server's address is handed to the program through this environment variable.
    qputenv("QELM_VERSION_URL", m_versionList->url().toUtf8());
}

void TestStartup::missingFileShowsOnlyItsMessage()
{
    ScriptedPrompter prompter;
    QTemporaryDir dir;
    // An empty temporary folder has no data file in it.
    Startup startup(dir.path());
    QCOMPARE(startup.executa(), Startup::Desfecho::ArquivoAusente);

    QCOMPARE(prompter.messages.size(), 1);
    // The message names the folder in native separators, with a trailing separator, inside
    // parentheses.
    const QString shown = QDir::toNativeSeparators(dir.path() + QLatin1Char('/'));
    QCOMPARE(prompter.messages.first().text, StartupMessages::arquivoAusente(shown));
    QVERIFY(prompter.messages.first().text.contains(QLatin1Char('(') + shown + QLatin1Char(')')));
    QCOMPARE(prompter.messages.first().kind, Prompter::Kind::Error);
    // The start-up stops before it creates the splash or the main window.
    QVERIFY(!splashExists());
    QVERIFY(!startup.janelaPrincipal());
}

void TestStartup::fileNotCurrentOffersTheReplaceAndEnds()
{
    ScriptedPrompter prompter;
    QTemporaryDir dir;
    Startup startup(dataFolderWith(dir, TestFiles::fixture(QStringLiteral("jet/outdated/Requinfo.mdb"))));
    // Closes the update information window that the start-up opens after its message.
    ModalCloser closer;
    QCOMPARE(startup.executa(), Startup::Desfecho::BaseNaoAtualizada);

    QCOMPARE(prompter.messages.size(), 1);
    // The parts of this message are separated by lone CR characters, not CRLF.
    QVERIFY(prompter.messages.first().text.startsWith(QStringLiteral(
        "NÃO É POSSÍVEL EXECUTAR O SISTEMA Qelm\r\rO arquivo de dados do sistema Qelm (Requinfo.mdb) "
        "não está atualizado")));
    QCOMPARE(closer.shown, QStringList{QStringLiteral("TfrmDlgAtualizaBaseInf: Informação")});
    QVERIFY(!startup.janelaPrincipal());
    // The splash closes on its own timer, so this waits for it.
    QTRY_VERIFY(!splashExists());
}

// The buttons and labels Qt draws itself, as in the page box and the file and printer dialogs.
void TestStartup::qtDialogsSpeakPortuguese()
{
    // Skipped where Qt's Portuguese file is absent, since no translation can load then.
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_pt_BR.qm")))
        QSKIP("Qt's Portuguese translations are not installed");
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
    // Only checks that a file dialog label is translated, without fixing the wording.
    QVERIFY(QCoreApplication::translate("QFileDialog", "Look in:") != QStringLiteral("Look in:"));
}

void TestStartup::normalStartShowsTheOperator()
{
    ScriptedPrompter prompter;
    QTemporaryDir dir;
    Startup startup(dataFolderWith(dir, demoFile()));
    QCOMPARE(startup.executa(), Startup::Desfecho::JanelaPrincipal);
    // A normal start shows no message at all.
    QVERIFY(prompter.messages.isEmpty());

    TfrmPrincipal *principal = startup.janelaPrincipal();
    QVERIFY(principal && principal->isVisible());
    QCOMPARE(principal->windowTitle(), QStringLiteral("Sistema de Qelm"));
    QCOMPARE(principal->findChild<QLineEdit *>(QStringLiteral("edtRegistro"))->text(),
             QStringLiteral("12345-5"));
    QCOMPARE(principal->findChild<QLineEdit *>(QStringLiteral("edtRazaoSocial"))->text(),
             QStringLiteral("Saúde Integral Paulista Assistência Médica Ltda"));
    QCOMPARE(principal->findChild<QLineEdit *>(QStringLiteral("edtCnpj"))->text(),
             QStringLiteral("11.222.333/0001-81"));
    QCOMPARE(principal->findChild<QLabel *>(QStringLiteral("lblVersao"))->text(),
             QStringLiteral("versão 2.0.1"));
    // The start-up leaves this operator flag in the shared adaptation context; the demo data gives
    // N.
    QCOMPARE(ContextoAdequacao::atual().OperadoraAutogestao, QStringLiteral("N"));

    // The splash stays until its next tick after the bar is full, then goes away by itself.
    TFrmSplach *splash = nullptr;
    // Keeps the first splash found among the top-level widgets.
    for (QWidget *widget : QApplication::topLevelWidgets())
        splash = splash ? splash : qobject_cast<TFrmSplach *>(widget);
    QVERIFY(splash);
    QCOMPARE(splash->ProgressBar1()->value(), 100);
    // Waits at most one splash interval plus two seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!splashExists(), TFrmSplach::IntervaloMs + 2000);
}

void TestStartup::menuEntriesFollowTheirState()
{
    ScriptedPrompter prompter;
    QTemporaryDir dir;
    Startup startup(dataFolderWith(dir, demoFile()));
    QCOMPARE(startup.executa(), Startup::Desfecho::JanelaPrincipal);
    TfrmPrincipal &principal = *startup.janelaPrincipal();

    // Hidden entries must be both invisible and disabled. Working entries must be both visible and
    // enabled.
    const QStringList hidden{"mnuImportarClausulaVtd", "actDispositivosPublicados", "actCadTipoContrat",
                             "actRelEstabSaudeSemTpContr", "actRelConciliaTaxa"};
    const QStringList working{"actSair",
                              "actGerarArqKDV",
                              "actAdequacaoPlano",
                              "actManutencaoPlanos",
                              "mnuLiberarRetificacao",
                              "actConsTransfCancel",
                              "actCadHospital",
                              "mnuImportarEstabSaudeVtd",
                              "actMenutencaoRede",
                              "actImportarHospitais",
                              "actAtualizaBase",
                              "actRelacaoEstabSaude",
                              "actRelPlanoNaoAdequado",
                              "actRelTaxasSemBenef",
                              "actCadastroNotaTecnica",
                              "actCadastroTaxa",
                              "actConciliarNotaTecnica",
                              "actConsDemostrativoPagamento",
                              "actRelConciliaNota",
                              "actCadastroClausula",
                              "actRelDispContratuais",
                              "actSobre"};
    for (const QString &name : hidden) {
        QAction *action = principal.acao(name);
        // QVERIFY2 reports the failing entry by name.
        QVERIFY2(action && !action->isVisible() && !action->isEnabled(), qPrintable(name));
    }
    for (const QString &name : working) {
        QAction *action = principal.acao(name);
        QVERIFY2(action && action->isVisible() && action->isEnabled(), qPrintable(name));
    }
    QCOMPARE(principal.acao(QStringLiteral("actCadastroTaxa"))->statusTip(),
             QStringLiteral("Manutenção de dados de taxas cadastradas pela operadora"));

    QStringList menus;
    for (QAction *action : principal.menuBar()->actions())
        menus << action->text();
    // Only the top-level menus' captions and order are compared.
    QCOMPARE(menus, (QStringList{"&Arquivo", "&Cadastro", "&Manutenção", "C&onsultas", "&Relatórios", "&Sobre"}));
}

void TestStartup::reportEntriesOpenTheirPreview_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("window");
    // Builds the expected "class:title" string. For example, preview("Relação de Planos enviados
    // para KDV") gives "TfrmPreviewQR:Relação de Planos enviados para KDV".
    const auto preview = [](const char *title) {
        return QStringLiteral("TfrmPreviewQR:") + QString::fromUtf8(title);
    };
    QTest::newRow("establishments and plans")
        << "actRelEstabComPlanos" << preview("Relação de Planos Vinculados aos Estabelecimentos de Saúde");
    QTest::newRow("not adequate") << "actRelPlanoNaoAdequado" << preview("Relação de planos não adequados");
    QTest::newRow("not sent") << "actRelPlanosNaoExportados"
                              << preview("Relação de Planos não enviados para KDV");
    QTest::newRow("sent") << "actRelPlanosExportados" << preview("Relação de Planos enviados para KDV");
    QTest::newRow("establishment dialog") << "actRelacaoEstabSaude"
                                          << "TfrmDlgPrintEstabSaude:Relação de estabelecimentos de saúde";
    QTest::newRow("fee dialog") << "actRelTaxasSemBenef"
                                << "TfrmDlgPrintTaxa:Relação de Taxas";
    QTest::newRow("about") << "actSobre"
                           << "TFrmSobre:Sistema de Qelm";
    QTest::newRow("plan maintenance") << "actManutencaoPlanos" << "TfrmManutencaoPlano:  Manutenção dos Planos";
    QTest::newRow("release") << "mnuLiberarRetificacao"
                             << "TfrmLiberaRetifPlano: Liberar Planos de Saúde para Retificação";
    QTest::newRow("transferred and cancelled")
        << "actConsTransfCancel" << "TfrmConsPlanoTransfCancel:Consulta de Planos Transferidos e Cancelados";
    QTest::newRow("base update") << "actAtualizaBase"
                                 << "TfrmDlgAtualizaBaseInf: Informação";
    QTest::newRow("note register") << "actCadastroNotaTecnica" << "TfrmCadastrarNT: Cadastro de Nota Técnica [Consulta]";
    QTest::newRow("fee register") << "actCadastroTaxa" << "TfrmCadastrarTaxa: Cadastro de Pagamento de Taxa [Consulta]";
    // Nothing follows the colon, so this window is expected to open with an empty title.
    QTest::newRow("note conciliation") << "actConciliarNotaTecnica" << "TfrmConciliacaoNota:";
    QTest::newRow("payment statement") << "actConsDemostrativoPagamento"
                                       << "TfrmConsDemonstrativo:Demonstrativo de pagamentos efetuados";
    QTest::newRow("note conciliation report") << "actRelConciliaNota"
                                              << "TfrmPrintDlgNota:Relatório de conciliação";
    QTest::newRow("clause register") << "actCadastroClausula" << "TfrmCadClausula:Cadastro de Cláusula [Consulta]";
    QTest::newRow("clause list") << "actRelDispContratuais"
                                 << "TfrmDlgPrintClausula:Relação de Dispositivos Contratuais";
}

void TestStartup::reportEntriesOpenTheirPreview()
{
    QFETCH(QString, action);
    QFETCH(QString, window);
    ScriptedPrompter prompter;
    QTemporaryDir dir;
    Startup startup(dataFolderWith(dir, demoFile()));
    QCOMPARE(startup.executa(), Startup::Desfecho::JanelaPrincipal);

    ModalCloser closer;
    // The entry opens a modal window, ModalCloser closes it, and only then does trigger return.
    startup.janelaPrincipal()->acao(action)->trigger();
    // Exactly one window opens per entry, with exactly this class and title.
    QCOMPARE(closer.shown, QStringList{window});
    // Any wait cursor the entry set must be restored by the time it returns.
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(prompter.messages.isEmpty());
}

// Leaving the adaptation list warns while the demo's plans still await their adaptation.
void TestStartup::adaptationEntryOpensItsWindow()
{
    ScriptedPrompter prompter;
    QTemporaryDir dir;
    Startup startup(dataFolderWith(dir, demoFile()));
    QCOMPARE(startup.executa(), Startup::Desfecho::JanelaPrincipal);

    ModalCloser closer;
    startup.janelaPrincipal()->acao(QStringLiteral("actAdequacaoPlano"))->trigger();
    QCOMPARE(closer.shown, QStringList{QStringLiteral("TfrmAdequePlano:  Adequação de Planos de Saúde")});
    // The single message is the warning shown when the adaptation list is left.
    QCOMPARE(prompter.messages.size(), 1);
    QVERIFY(prompter.messages.first().text.startsWith(QStringLiteral("Informação Incompleta.")));
}

// Hidden, the two clause imports still open their dialogs once shown; without their files beside
// the data file, each asks for one first.
void TestStartup::hiddenClauseEntriesAreConnected()
{
    ScriptedPrompter prompter;
    QTemporaryDir dir;
    Startup startup(dataFolderWith(dir, demoFile()));
    QCOMPARE(startup.executa(), Startup::Desfecho::JanelaPrincipal);

    ModalCloser closer;
    for (const char *name : {"mnuImportarClausulaVtd", "actDispositivosPublicados"}) {
        QAction *action = startup.janelaPrincipal()->acao(QLatin1String(name));
        // Hidden entries are also disabled, and a disabled QAction ignores trigger.
        action->setEnabled(true);
        action->trigger();
    }
    QCOMPARE(closer.shown,
             (QStringList{QStringLiteral("TfrmDlgImportClausulaSistema:Importar as Cláusulas de Instrumento Jurídico do "
                                         "Sistema VTD."),
                          QStringLiteral("TfrmDlgDispPublicado:Dispositivos Publicados pela KDV")}));
    // Two messages, one per import, each asking for a missing file.
    QCOMPARE(prompter.messages.size(), 2);
    QCOMPARE(prompter.messages.first().text, QStringLiteral("Informe o Caminho do Banco de Dados do Sistema VTD."));
    QVERIFY(prompter.messages.last().text.startsWith(QStringLiteral("O arquivo \"dispositivos_publicados.txt\"")));
}

// A merged package ends the program at once, without the closing questions: it must start again
// on the new data.
void TestStartup::baseUpdateEndsTheProgram()
{
    ScriptedPrompter prompter;
    QTemporaryDir dir;
    Startup startup(dataFolderWith(dir, demoFile()));
    QCOMPARE(startup.executa(), Startup::Desfecho::JanelaPrincipal);
    // The package goes into a folder of its own, which is then given to the update window.
    QTemporaryDir recebidos;
    TestFiles::copyInto(TestFiles::fixture(QStringLiteral("jet/package/RequinfoKDV.mdb")), recebidos.path(),
                        QStringLiteral("RequinfoKDV.mdb"));

    // Answers the information window, then gives the update window the package's folder; each
    // click comes after the timer's turn, since a modal window it opens runs a loop of its own.
    QTimer conduz;
    QObject::connect(&conduz, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        // A visible btnOk marks the information window, so it is clicked. Otherwise a window with
        // an empty fleCaminho is the update window: it gets the folder and is started. A path
        // already filled is left alone, so the update starts only once.
        if (auto *ok = modal->findChild<QAbstractButton *>(QStringLiteral("btnOk")); ok && ok->isVisible()) {
            QTimer::singleShot(0, ok, &QAbstractButton::click);
        } else if (auto *caminho = modal->findChild<QLineEdit *>(QStringLiteral("fleCaminho"));
                   caminho && caminho->text().isEmpty()) {
            caminho->setText(recebidos.path());
            QTimer::singleShot(0, modal->findChild<QAction *>(QStringLiteral("actIniciar")), &QAction::trigger);
        }
    });
    // Polls every 20 ms while the modal windows run their own loops.
    conduz.start(20);
    TfrmPrincipal &principal = *startup.janelaPrincipal();
    principal.acao(QStringLiteral("actAtualizaBase"))->trigger();
    QVERIFY(!principal.isVisible()); // the last window: the program ends with it
    // The only message expected is the success message.
    QCOMPARE(prompter.messages.size(), 1);
    QVERIFY(prompter.messages.first().text.startsWith(QStringLiteral("Atualização concluída com sucesso!!")));
}

void TestStartup::closingAsksAboutUnfinishedWork_data()
{
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<QStringList>("questions");
    // Asked when some plan is linked to no health establishment.
    const QString semRede =
        QStringLiteral("Existem planos que não foram vinculados a nenhum Estabelecimento de Saúde.\r\r"
                       "Deseja ver a relação de planos não vinculados?");
    // The demo row expects two questions, about the 8 pending plans and the unlinked ones. The
    // second row marks every plan but one as unchanged and links every plan to establishment 1. It
    // therefore expects only the singular question about one pending plan.
    QTest::newRow("demo data") << QStringList()
                               << QStringList{
                                      QStringLiteral("Existem 8 planos com pendências de adequação.\r\r"
                                                     "Deseja ver a relação de planos não adequados?"),
                                      semRede};
    // One plan left to adapt, and every plan linked to an establishment (changes the start-up's
    // corrections leave as they are).
    QTest::newRow("one pending, every network linked")
        << QStringList{QStringLiteral(
                           "UPDATE TA_CONTROLE_LOTE SET LG_SEM_ALT = 'S' WHERE SEQ_PLANO <> "
                           "(SELECT MIN(SEQ_PLANO) FROM TA_CONTROLE_LOTE WHERE LG_SEM_ALT = 'N' AND "
                           "CD_LOTE <> 99 AND (LG_REG_PROC IS NULL OR TRIM(LG_REG_PROC) = ''))"),
                       QStringLiteral(
                           "INSERT INTO RL_PLANOS_ESTAB_SAUDE (CD_OPER, SEQ_PLANO, NR_REG_PLANO, "
                           "ID_ESTB_SAUD) SELECT CD_OPER, SEQ_PLANO, NR_REG_PLANO, 1 FROM TA_CONTROLE_LOTE")}
        << QStringList{QStringLiteral(
               "Existe 1 plano com pendências de adequação.\r\rDeseja ver o plano não adequado?")};
}

void TestStartup::closingAsksAboutUnfinishedWork()
{
    QFETCH(QStringList, changes);
    QFETCH(QStringList, questions);
    ScriptedPrompter prompter;
    QTemporaryDir dir;
    const QString folder = dataFolderWith(dir, demoFile());
    // Changes are applied to the copy before Startup opens it.
    for (const QString &change : changes)
        execOn(folder, change);
    Startup startup(folder);
    QCOMPARE(startup.executa(), Startup::Desfecho::JanelaPrincipal);

    // Yes to the first question opens its list; the window closes whatever the answers.
    prompter.answers << Prompter::Yes << Prompter::No;
    ModalCloser closer;
    // close() returns true whatever the answers, so the window really closes.
    QVERIFY(startup.janelaPrincipal()->close());
    QStringList asked;
    for (const auto &message : prompter.messages) {
        // Every closing question must be a confirmation.
        QCOMPARE(message.kind, Prompter::Kind::Confirmation);
        asked << message.text;
    }
    QCOMPARE(asked, questions);
    // Only the first answer, yes, opens a list. In the second row only one question is asked, so
    // the scripted No is never used.
    QCOMPARE(closer.shown, QStringList{QStringLiteral("TfrmPreviewQR:Relação de planos não adequados")});
}

void TestStartup::noticeIsConsideredOncePerRun()
{
    ScriptedPrompter prompter;
    QTemporaryDir dir;
    const QString folder = dataFolderWith(dir, demoFile());
    // Changes plan 3 in the copy before the start-up reads it.
    execOn(folder, QStringLiteral("UPDATE TB_PLANOS SET LG_ALTERA_DADOS = 'S' WHERE SEQ_PLANO = 3"));
    Startup startup(folder);
    QCOMPARE(startup.executa(), Startup::Desfecho::JanelaPrincipal);
    TfrmPrincipal &principal = *startup.janelaPrincipal();
    // Right after start, the notice has not yet been checked.
    QVERIFY(!principal.AvisoVerificado());

    ModalCloser closer;
    principal.VerificaAviso();
    // The second call opens nothing, so closer records a single window.
    principal.VerificaAviso();
    QCOMPARE(closer.shown, QStringList{QStringLiteral("TfrmDlgAviso:Atenção")});
    QVERIFY(principal.AvisoVerificado());
}

void TestStartup::unhandledErrorsAreTranslated()
{
    ScriptedPrompter prompter;
    QTemporaryDir dir;
    Startup startup(dataFolderWith(dir, demoFile()));
    QCOMPARE(startup.executa(), Startup::Desfecho::JanelaPrincipal);

    // An error thrown inside an event reaches the main window's translation, not the caller.
    QTimer::singleShot(0, [] { throw DatabaseError(QStringLiteral("'32/13/2005' is not a valid date")); });
    // The timer fires only in the event loop, hence the waiting comparison.
    QTRY_COMPARE(prompter.messages.size(), 1);
    QCOMPARE(prompter.messages.first().text, QStringLiteral("'32/13/2005'  não é uma data válida."));
    QCOMPARE(prompter.messages.first().kind, Prompter::Kind::Error);

    QTimer::singleShot(0, [] { throw QelmError(QStringLiteral("Key violation.")); });
    QTRY_COMPARE(prompter.messages.size(), 2);
    QCOMPARE(prompter.messages.last().text, QStringLiteral("Registro já cadastrado."));
    // After both errors the main window is still shown.
    QVERIFY(startup.janelaPrincipal()->isVisible());
}

void TestStartup::newerVersionEndsTheProgram_data()
{
    QTest::addColumn<QString>("permite");
    // The column gives the listed version's flag for whether older versions may still run.
    QTest::newRow("older versions not allowed") << "N";
    QTest::newRow("older versions allowed") << "S";
}

// Whether or not older versions may run, a newer listed version ends the program after the warning.
void TestStartup::newerVersionEndsTheProgram()
{
    QFETCH(QString, permite);
    ScriptedPrompter prompter;
    QTemporaryDir dir;
    Startup startup(dataFolderWith(dir, demoFile()));
    // Lists 2.1.0, newer than the 2.0.1 the other tests expect.
    m_versionList->setBody(VersionList::build({{"Qelm", "2.1.0", permite}}));
    ModalCloser closer;
    const Startup::Desfecho desfecho = startup.executa();
    // Restored right after executa and before any check, so a failing comparison cannot leave the
    // newer version in place for later tests.
    m_versionList->setBody(VersionList::build({{"Qelm", "2.0.1", "N"}}));

    QCOMPARE(desfecho, Startup::Desfecho::VersaoDesatualizada);
    QCOMPARE(closer.shown,
             QStringList{QStringLiteral("TfrmKdvAvisoVersao:Atualização da versão do sistema")});
    QVERIFY(!startup.janelaPrincipal());
    // The warning comes as its own window, so no prompter message is shown.
    QVERIFY(prompter.messages.isEmpty());
    QTRY_VERIFY(!splashExists());
}

int main(int argc, char **argv)
{
    // The tests run under the program's own application class, not a plain QApplication.
    QelmApplication app(argc, argv);
    TestStartup test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup.moc"
