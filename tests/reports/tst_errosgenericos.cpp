/*
 * Checks the generic error-list form through its public calls and its named child widgets and
 * actions. Each test builds a form on a fresh TOperadora, sets a title and adds messages, shows
 * it, and then reads the title label, status label, grid model and actions by object name. The
 * tests cover the status text, row navigation, spreadsheet export through a scripted prompter and
 * URL recorder, and the modal print preview. The preview test has to close the modal dialog
 * itself, or triggering the action would never return.
 */
#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "data/TOperadora.h"
#include "reports/ui/TfrmErrosGenericos.h"
#include "support/ScriptedPrompter.h"
#include "support/UrlRecorder.h"

namespace {

// Finds an action by its object name; qFatal stops the run and names the missing action, so a
// renamed action fails here and not at a later null dereference.
QAction *acao(const QWidget &janela, const char *nome)
{
    auto *a = janela.findChild<QAction *>(QLatin1String(nome));
    if (!a)
        qFatal("no action %s", nome);
    return a;
}

} // namespace

class TestErrosGenericos : public QObject {
    Q_OBJECT

private slots:
    void status_data();
    void status();
    void navegacao();
    void exporta();
    void relatorio();
};

// Each row gives a number of messages and the status text the form must show for it; 1234 expects
// a dot as the thousands separator and the plural word.
void TestErrosGenericos::status_data()
{
    QTest::addColumn<int>("erros");
    QTest::addColumn<QString>("texto");

    QTest::newRow("none") << 0 << "Nenhum erro encontrado";
    QTest::newRow("one") << 1 << "1 erro";
    QTest::newRow("thousands") << 1234 << "1.234 erros";
}

void TestErrosGenericos::status()
{
    QFETCH(int, erros);
    QFETCH(QString, texto);
    TOperadora operadora;
    TfrmErrosGenericos janela(operadora);
    // The padded title is expected on the label with the trailing space removed and one leading
    // space kept.
    janela.DefineTitulo(QStringLiteral("  Erros na Importação "));
    // Messages are padded too; the grid is expected to show them trimmed, so row erros-1 reads
    // "Erro <erros>".
    for (int i = 1; i <= erros; ++i)
        janela.AdicionaErro(QStringLiteral(" Erro %1 ").arg(i));
    // TemErros already answers before the form is shown, straight from the added messages.
    QCOMPARE(janela.TemErros(), erros > 0);

    janela.show();

    // The title goes only to the pnlTitulo label; the window caption stays empty.
    QCOMPARE(janela.windowTitle(), QString());
    QCOMPARE(janela.findChild<QLabel *>(QStringLiteral("pnlTitulo"))->text(),
             QStringLiteral(" Erros na Importação"));
    QCOMPARE(janela.findChild<QLabel *>(QStringLiteral("lblStatus"))->text(), texto);
    const QAbstractItemModel *grade = janela.findChild<QTableView *>(QStringLiteral("grdErros"))->model();
    QCOMPARE(grade->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Sequencial"));
    QCOMPARE(grade->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Mensagem de erro"));
    QCOMPARE(grade->rowCount(), erros);
    if (erros > 0)
        QCOMPARE(grade->index(erros - 1, 1).data().toString(), QStringLiteral("Erro %1").arg(erros));

    janela.close();
    // Closing the form is expected to clear its messages, so TemErros turns false afterwards.
    QVERIFY(!janela.TemErros());
}

void TestErrosGenericos::navegacao()
{
    TOperadora operadora;
    TfrmErrosGenericos janela(operadora);
    for (const char *erro : {"a", "b", "c"})
        janela.AdicionaErro(QLatin1String(erro));
    janela.show();
    auto *grade = janela.findChild<QTableView *>(QStringLiteral("grdErros"));

    // Showing the form selects row 0, and the previous-row action is disabled there.
    QCOMPARE(grade->currentIndex().row(), 0);
    QVERIFY(!acao(janela, "actAnterior")->isEnabled());
    acao(janela, "actUltimo")->trigger();
    QCOMPARE(grade->currentIndex().row(), 2);
    // On the last of the three rows the next-row action is disabled.
    QVERIFY(!acao(janela, "actProximo")->isEnabled());
    acao(janela, "actAnterior")->trigger();
    QCOMPARE(grade->currentIndex().row(), 1);
    acao(janela, "actPrimeiro")->trigger();
    QCOMPARE(grade->currentIndex().row(), 0);
}

void TestErrosGenericos::exporta()
{
    // The prompter answers file dialogs from its files queue and records the proposed file names
    // and the messages shown.
    ScriptedPrompter prompter;
    TOperadora operadora;
    TfrmErrosGenericos janela(operadora);
    janela.DefineTitulo(QStringLiteral("Erros na Importação"));
    janela.AdicionaErro(QStringLiteral("Campo não informado."));
    janela.show();
    QCOMPARE(acao(janela, "actExportar")->toolTip(),
             QStringLiteral("Exportar o conteúdo da lista para uma planilha excel"));

    // Collects the file URLs the form asks to open; the test expects exactly one, for the chosen
    // file.
    UrlRecorder recorder(QStringLiteral("file"));
    QTemporaryDir pasta;
    const QString escolhido = pasta.filePath(QStringLiteral("erros.xlsx"));
    prompter.files.enqueue(escolhido);
    acao(janela, "actExportar")->trigger();

    // The proposed name is the form title plus the .xlsx extension; only the file name is
    // compared, because the folder depends on the machine.
    QCOMPARE(QFileInfo(prompter.proposedFiles.value(0)).fileName(),
             QStringLiteral("Erros na Importação.xlsx"));
    QCOMPARE(recorder.opened, QList<QUrl>{QUrl::fromLocalFile(escolhido)});
    QVERIFY(QFileInfo(escolhido).size() > 0);
    // One confirmation message is expected, and it gives the chosen path with the platform's
    // native separators.
    QCOMPARE(prompter.messages.size(), 1);
    QCOMPARE(prompter.messages.first().text,
             QStringLiteral("A planilha foi salva em %1.").arg(QDir::toNativeSeparators(escolhido)));
}

void TestErrosGenericos::relatorio()
{
    TOperadora operadora;
    TfrmErrosGenericos janela(operadora);
    janela.DefineTitulo(QStringLiteral("Erros na Importação"));
    janela.AdicionaErro(QStringLiteral("Campo não informado."));
    janela.show();

    QString tituloDaVisualizacao;
    // The preview runs its own modal loop, so trigger() below blocks; this timer fires inside that
    // loop, reads the active modal widget's title and closes it so that trigger() returns. If no
    // modal is open, the title stays empty and the comparison fails.
    QTimer::singleShot(200, &janela, [&] {
        if (QWidget *visualizacao = QApplication::activeModalWidget()) {
            tituloDaVisualizacao = visualizacao->windowTitle();
            visualizacao->close();
        }
    });
    acao(janela, "actRelatorio")->trigger();

    QCOMPARE(tituloDaVisualizacao, QStringLiteral("Erros na Importação"));
}

QTEST_MAIN(TestErrosGenericos)
#include "tst_errosgenericos.moc"
