/*
 * Drives the two update windows as a user would. TfrmDlgAtualizaBase takes a package path from the
 * browse button or its field and runs the update when actIniciar is triggered;
 * TfrmDlgAtualizaBaseInf explains the chosen mode and on OK opens the update window modally as its
 * child. Widgets are looked up by object name, and a ScriptedPrompter answers the file choices
 * from its files list and records each message shown. Each test checks deveEncerrar, which is
 * expected true exactly when the update completed.
 */
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "baseupdate/ui/TfrmDlgAtualizaBase.h"
#include "baseupdate/ui/TfrmDlgAtualizaBaseInf.h"
#include "data/TDmConexao.h"
#include "support/DemoCopy.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFiles.h"

using Modo = TdmAtualizaBase::Modo;
// Lets Modo serve as a QTest data column.
Q_DECLARE_METATYPE(TdmAtualizaBase::Modo)

namespace {

const QString kConcluida = QStringLiteral(
    "Atualização concluída com sucesso!!\r\rATENÇÃO\rO sistema Qelm precisa ser reiniciado!\rApós clicar em "
    "\"OK\", o sistema será finalizado.\rPosteriormente você poderá utilizar o sistema normalmente.");

// Looks a child up by object name and stops the run with qFatal when none exists, so a renamed
// widget fails loudly instead of being dereferenced as null.
template <typename T> T *filho(const QWidget &window, const char *name)
{
    auto *child = window.findChild<T *>(QLatin1String(name));
    if (!child)
        qFatal("no %s", name);
    return child;
}

// The texts of all messages shown, in the order they appeared.
QStringList textos(const ScriptedPrompter &prompter)
{
    QStringList texts;
    for (const auto &shown : prompter.messages)
        texts << shown.text;
    return texts;
}

} // namespace

class TestDlgAtualizaBase : public QObject {
    Q_OBJECT

private slots:
    void updateWindowRunsTheChosenPackage_data();
    void updateWindowRunsTheChosenPackage();
    void informationWindowTellsTheMode_data();
    void informationWindowTellsTheMode();
    void informationWindowOpensTheUpdateAndPassesTheEnd();
};

// Both fixtures in both modes; only the operator's own package completes and ends the window,
// while another operator's package is refused with the same message in either mode.
void TestDlgAtualizaBase::updateWindowRunsTheChosenPackage_data()
{
    QTest::addColumn<Modo>("modo");
    QTest::addColumn<QString>("pacote");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<bool>("encerra");

    const QString outraOperadora =
        QStringLiteral("Registro da KDV do arquivo recebido (31234-7) - difere do registro da operadora.");
    QTest::newRow("replacing with the operator's package")
        << Modo::Substituicao << "jet/package/RequinfoKDV.mdb" << kConcluida << true;
    QTest::newRow("replacing with another operator's package")
        << Modo::Substituicao << "jet/package-other-operator/RequinfoKDV.mdb" << outraOperadora << false;
    QTest::newRow("merging the operator's package")
        << Modo::Mesclagem << "jet/package/RequinfoKDV.mdb" << kConcluida << true;
    QTest::newRow("merging another operator's package")
        << Modo::Mesclagem << "jet/package-other-operator/RequinfoKDV.mdb" << outraOperadora << false;
}

void TestDlgAtualizaBase::updateWindowRunsTheChosenPackage()
{
    QFETCH(Modo, modo);
    QFETCH(QString, pacote);
    QFETCH(QString, mensagem);
    QFETCH(bool, encerra);
    DemoCopy demo;
    QTemporaryDir recebidos;
    const QString caminho =
        TestFiles::copyInto(TestFiles::fixture(pacote), recebidos.path(), QStringLiteral("RequinfoKDV.mdb"));
    ScriptedPrompter prompter;
    TfrmDlgAtualizaBase janela(demo.conexao(), modo);
    janela.show();
    QCOMPARE(janela.windowTitle(), QStringLiteral("Atualização de base"));
    auto *iniciar = filho<QAction>(janela, "actIniciar");
    auto *fleCaminho = filho<QLineEdit>(janela, "fleCaminho");
    // Before a path is chosen, the start action is disabled and the progress panel hidden.
    QVERIFY(!iniciar->isEnabled());
    QVERIFY(!filho<QWidget>(janela, "pnlProgresso")->isVisible());

    // A cancelled choice keeps the field as it was.
    prompter.files << QString() << caminho;
    // The prompter hands out its queued files in order: the first click gets an empty choice,
    // taken as a cancel, and the second gets the package path.
    filho<QToolButton>(janela, "btnProcurar")->click();
    QVERIFY(fleCaminho->text().isEmpty());
    filho<QToolButton>(janela, "btnProcurar")->click();
    // The field shows the chosen path in native separators, and a non-empty path enables the start
    // action.
    QCOMPARE(fleCaminho->text(), QDir::toNativeSeparators(caminho));
    QVERIFY(iniciar->isEnabled());

    // The checks below run right after trigger returns and expect the update to have ended by
    // then.
    iniciar->trigger();
    QCOMPARE(textos(prompter), QStringList{mensagem});
    QCOMPARE(janela.deveEncerrar(), encerra);
    // No override cursor is left behind, after success or refusal.
    QVERIFY(!QApplication::overrideCursor());
    // A refused package leaves the window open for another choice.
    QCOMPARE(janela.isVisible(), !encerra);
    if (encerra) {
        QCOMPARE(janela.result(), int(QDialog::Accepted));
        // The total bar ends at totalPassos.
        QCOMPARE(filho<QProgressBar>(janela, "pbTotal")->value(), TdmAtualizaBase::totalPassos);
        if (modo == Modo::Mesclagem) {
            // The last table merged, all of its rows done.
            QCOMPARE(filho<QLabel>(janela, "lblArquivo")->text(),
                     QStringLiteral("Processando arquivo de Relacionamento Plano x Município"));
            // That table's row bar is full.
            const auto *linhas = filho<QProgressBar>(janela, "pbArquivo");
            QCOMPARE(linhas->value(), linhas->maximum());
        }
    } else {
        // After a refusal the user can start again: the action stays enabled and the progress
        // panel hidden.
        QVERIFY(iniciar->isEnabled());
        QVERIFY(!filho<QWidget>(janela, "pnlProgresso")->isVisible());
    }
}

// The replace mode's explanation is bold and blue; the merge mode's is plain.
void TestDlgAtualizaBase::informationWindowTellsTheMode_data()
{
    QTest::addColumn<Modo>("modo");
    QTest::addColumn<QString>("explicacao");
    QTest::addColumn<bool>("destacada");

    QTest::newRow("replace")
        << Modo::Substituicao
        << "Ao iniciar este processo, será gerada uma cópia de segu-\nrança da base de dados "
           "atual e, ocorrerá a atualização da base, onde não serão mantidas as atualizações "
           "realizadas após o último envio da base de dados para a KDV."
        << true;
    QTest::newRow("merge")
        << Modo::Mesclagem
        << "Ao iniciar este processo a base atual de dados, será atualizada com as\ninformações "
           "contidas no arquivo enviado pela KDV, sem que ocorram\nperdas das informações "
           "existentes."
        << false;
}

void TestDlgAtualizaBase::informationWindowTellsTheMode()
{
    QFETCH(Modo, modo);
    QFETCH(QString, explicacao);
    QFETCH(bool, destacada);
    DemoCopy demo;
    TfrmDlgAtualizaBaseInf janela(demo.conexao(), modo);

    QCOMPARE(janela.windowTitle(), QStringLiteral(" Informação"));
    const auto *label = filho<QLabel>(janela, "lblExplicacao");
    QCOMPARE(label->text(), explicacao);
    QCOMPARE(label->font().bold(), destacada);
    // Both the colour and the bold check must agree with destacada.
    QCOMPARE(label->palette().color(QPalette::WindowText) == QColor(Qt::blue), destacada);
    QVERIFY(filho<QPushButton>(janela, "btnOk")->isEnabled());
}

void TestDlgAtualizaBase::informationWindowOpensTheUpdateAndPassesTheEnd()
{
    DemoCopy demo;
    QTemporaryDir recebidos;
    TestFiles::copyInto(TestFiles::fixture(QStringLiteral("jet/package/RequinfoKDV.mdb")), recebidos.path(),
                        QStringLiteral("RequinfoKDV.mdb"));
    ScriptedPrompter prompter;
    TfrmDlgAtualizaBaseInf janela(demo.conexao(), Modo::Substituicao);
    janela.show();

    bool abriu = false;
    // Queued before OK is clicked, so it runs once an event loop turns while the update window
    // opened by the click is showing; there it records whether that window is modal and visible,
    // then starts an update on the received folder.
    QTimer::singleShot(0, &janela, [&] {
        auto *atualizacao = janela.findChild<TfrmDlgAtualizaBase *>();
        abriu = atualizacao && atualizacao->isModal() && atualizacao->isVisible();
        if (!atualizacao)
            return;
        // The folder is typed straight into the field, skipping the browse button.
        filho<QLineEdit>(*atualizacao, "fleCaminho")->setText(recebidos.path());
        filho<QAction>(*atualizacao, "actIniciar")->trigger();
        atualizacao->close(); // no effect once the update has ended it
    });
    filho<QPushButton>(janela, "btnOk")->click();

    QVERIFY(abriu);
    QCOMPARE(textos(prompter), QStringList{kConcluida});
    // The update's end reaches the information window, which reports deveEncerrar itself and is no
    // longer visible.
    QVERIFY(janela.deveEncerrar());
    QVERIFY(!janela.isVisible());
}

QTEST_MAIN(TestDlgAtualizaBase)
#include "tst_dlgatualizabase.moc"
