/*
 * Runs the end-to-end walk-through: builds a demo folder with the command-line tool, checks that
 * plan 14 fails for lack of a technical note, ties the note to it in the conciliation window,
 * opens the statement from the submission window and exports its summary, then checks the plan
 * again expecting success. The data modules connect to the same folder the tool uses, so the
 * second check sees the link made in the window. The window part runs in its own block, so modules
 * and windows are gone before that check runs. The exported file is then read back and its summary
 * rows compared.
 */
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include "app/ModulosDados.h"
#include "data/TDmConexao.h"
#include "notes_fees/ui/GradeVinculosNota.h"
#include "notes_fees/ui/PaginaPlanoNotas.h"
#include "notes_fees/ui/TfrmConciliacaoNota.h"
#include "notes_fees/ui/TfrmConsDemonstrativo.h"
#include "submission/ui/TfrmEnviarArquivoKDV.h"
#include "support/CliProcess.h"
#include "support/LeitorXlsx.h"
#include "support/ScriptedPrompter.h"
#include "support/UrlRecorder.h"
#include "widgets/GradePesquisa.h"

// The walk-through of the README on a demo made by qelm-cli: "Essencial Adesão" lacks only a
// technical note; the user ties the demo's registration note to it in the conciliation window, the
// plan passes the checks, and the statement opened from the submission window is exported.
class TestNotasPonta : public QObject {
    Q_OBJECT

private slots:
    void conciliaNotaEExportaDemonstrativo();
};

namespace {

// Exit code 1 means the check reported errors and 0 none, as the test expects before and after the
// link.
CliProcess::Run checaEssencialAdesao(const QString &pasta)
{
    return CliProcess::cli({QStringLiteral("--data-dir"), pasta, QStringLiteral("check"), QStringLiteral("--plan"),
                            QStringLiteral("14")});
}

// Sorts the list by the column's title as a click does, then types the text and presses Enter.
void pesquisa(GradePesquisa *lista, int coluna, const QString &texto)
{
    // Clicking 5 px into the column's header section, halfway down, lands on that section whatever
    // its width.
    QHeaderView *titulos = lista->grade()->horizontalHeader();
    QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {},
                      QPoint(titulos->sectionViewportPosition(coluna) + 5, titulos->height() / 2));
    lista->pesquisa()->setText(texto);
    QTest::keyClick(lista->pesquisa(), Qt::Key_Return);
}

} // namespace

void TestNotasPonta::conciliaNotaEExportaDemonstrativo()
{
    QTemporaryDir dir;
    const QString pasta = dir.filePath(QStringLiteral("demo"));
    QCOMPARE(CliProcess::cli({QStringLiteral("demo"), pasta}).exitCode, 0);
    // Before the link: one error, the missing technical note.
    const CliProcess::Run antes = checaEssencialAdesao(pasta);
    QCOMPARE(antes.exitCode, 1);
    QVERIFY2(antes.out.contains(QStringLiteral("Plano não possui Nota Técnica cadastrada.")), qPrintable(antes.out));
    QVERIFY2(antes.out.contains(QStringLiteral("1 erro(s)")), qPrintable(antes.out));

    // Made outside the block so it records the open triggered by the export and is still readable
    // after the windows are gone.
    UrlRecorder abertos(QStringLiteral("file"));
    QTemporaryDir pastaPlanilha;
    {
        ScriptedPrompter prompter;
        ModulosDados modulos;
        // Connected before criaModulos, which builds the modules the windows below are given.
        modulos.conexao = std::make_unique<TDmConexao>(pasta);
        QVERIFY(modulos.conexao->ConectaBase());
        modulos.criaModulos();

        TfrmConciliacaoNota conciliacao(modulos.servicos(), *modulos.planoNota);
        conciliacao.show();
        conciliacao.findChild<QPushButton *>(QStringLiteral("btnOpcao1"))->click();
        PaginaPlanoNotas &pagina = *conciliacao.paginaPlano();
        // Searches the plans' column 1; the registration number confirms the right plan is
        // current.
        pesquisa(pagina.planos(), 1, QStringLiteral("Essencial"));
        QCOMPARE(pagina.planos()->linhaAtual().value(QStringLiteral("NR_REG_PLANO")).toString(),
                 QStringLiteral("452114995"));
        // The available note is found by its code in column 0 and must have CD_NOTA 1.
        pesquisa(pagina.disponiveis(), 0, QStringLiteral("339020000012008"));
        QCOMPARE(pagina.disponiveis()->linhaAtual().value(QStringLiteral("CD_NOTA")).toInt(), 1);
        pagina.btnAdiciona->click();
        QCOMPARE(pagina.vinculos()->model()->rowCount(), 1);
        conciliacao.close();

        // The statement, from the submission window's button, exported from its summary tab.
        TfrmEnviarArquivoKDV envio(*modulos.conexao, *modulos.reqInfo, *modulos.plano, *modulos.infoPlano,
                                   *modulos.exportacao);
        // Answers the export's file prompt with a path in the temporary folder.
        prompter.files.enqueue(pastaPlanilha.filePath(QStringLiteral("resumo.xlsx")));
        // The 300 ms delay lets the statement window become the active modal; export and close
        // then run inside it, and any other modal is left alone.
        QTimer::singleShot(300, [] {
            auto *demonstrativo = qobject_cast<TfrmConsDemonstrativo *>(QApplication::activeModalWidget());
            if (!demonstrativo)
                return;
            demonstrativo->actExportar->trigger();
            demonstrativo->close();
        });
        envio.findChild<QPushButton *>(QStringLiteral("btnDemonstrativoPagto"))->click();
        // The only message is the save notice, so no warning came from the link or the export.
        QCOMPARE(prompter.messages.size(), 1);
        QVERIFY2(prompter.messages.first().text.startsWith(QStringLiteral("A planilha foi salva em ")),
                 qPrintable(prompter.messages.first().text));
    }

    const CliProcess::Run depois = checaEssencialAdesao(pasta);
    // After the link the check must pass with the plan counted as consistent.
    QVERIFY2(depois.exitCode == 0, qPrintable(depois.out + depois.err));
    QVERIFY2(depois.out.contains(QStringLiteral("1 consistente(s)")), qPrintable(depois.out));

    QCOMPARE(abertos.opened,
             QList<QUrl>{QUrl::fromLocalFile(pastaPlanilha.filePath(QStringLiteral("resumo.xlsx")))});
    const LeitorXlsx planilha(abertos.opened.first().toLocalFile());
    QVERIFY2(planilha.erro().isEmpty(), qPrintable(planilha.erro()));
    QCOMPARE(planilha.folhas().size(), 1);
    QCOMPARE(planilha.folhas().first().nome, QStringLiteral("Resumo do demonstrativo"));
    // The demo's summary: the first plans-grid row and the balance's last row.
    const QList<QVariantList> linhas = planilha.folhas().first().linhas;
    // Row 2 is the first plans-grid row; its third column is the sum of the first two: 4 + 15 =
    // 19.
    QCOMPARE(linhas.value(2), (QVariantList{QStringLiteral("(A) Planos com registro provisório"), 4.0, 15.0, 19.0}));
    QCOMPARE(linhas.last(),
             (QVariantList{QStringLiteral("SALDO atual em TRP para novo envio (A-B)"), 8.0, 12.0, 12.0}));
}

QTEST_MAIN(TestNotasPonta)
#include "tst_notasponta.moc"
