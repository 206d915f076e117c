/*
 * Checks the payment statement window against a small fixed scenario: the summary cells and their
 * hints, tab titles and status-bar counts, per-tab spreadsheet export, and reuse of one window
 * from the submission window. Each test builds a Janela, which rewrites four tables with the
 * scenario's rows and then shows the window. The statement is computed when the window is shown,
 * so a test that changes data hides and shows it again before checking. Exports are compared with
 * a whole-statement workbook written from the window's own Demonstrativo(). File prompts are
 * answered from a queue and messages and desktop opens are recorded, so the tests can assert on
 * them.
 */
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QtTest>

#include "TextosMostrados.h"
#include "data/TDmConexao.h"
#include "notes_fees/DemonstrativoPagamento.h"
#include "notes_fees/PlanilhaDemonstrativo.h"
#include "notes_fees/ui/PainelResumoDemonstrativo.h"
#include "notes_fees/ui/TfrmConsDemonstrativo.h"
#include "submission/TDmExportacao.h"
#include "submission/ui/TfrmEnviarArquivoKDV.h"
#include "support/DemoModules.h"
#include "support/LeitorXlsx.h"
#include "support/ModalCloser.h"
#include "support/UrlRecorder.h"

namespace {

// Two provisional plans, one on each side of the RDC 6/00 cut-off (the first one sent), one plan
// received by total transfer after it, and two old half fees: 1 fee unit against 3 plans.
void carregaCenario(DemoCopy &demo)
{
    // Emptying all four tables first makes every figure depend only on the rows inserted below,
    // not on what the demo copy already holds.
    for (const char *tabela : {"TB_PLANOS", "TB_TAXA", "TB_TAXA_ANTIGA", "RL_PLANOS_TAXA"})
        demo.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
    // Bound values, in order: SEQ_PLANO, NR_REG_PLANO, TP_TRANSFERENCIA, DT_REGISTRO,
    // CD_STATUS_ENVIO; the other columns are fixed for the three plans.
    const QString plano = QStringLiteral(
        "INSERT INTO TB_PLANOS (SEQ_PLANO, CD_OPER, NR_REG_PLANO, NM_PLANO, CD_SEGMENTACAO, "
        "CD_TIPO_CONTRATO, "
        "CD_ABRANGENCIA, CD_SITUACAO, TP_SITUACAO, TP_TRANSFERENCIA, DT_REGISTRO, CD_STATUS_ENVIO) "
        "VALUES (?, '123455', ?, 'Plano', 1, 1, 1, 1, 'N', ?, ?, ?)");
    demo.exec(plano, {1, QStringLiteral("452100991"), QVariant(), QStringLiteral("2000-02-22 00:00:00"), 1});
    demo.exec(plano, {2, QStringLiteral("452101999"), QVariant(), QStringLiteral("2000-02-23 00:00:00"), 0});
    // The 'T' in TP_TRANSFERENCIA is what places plan 3 on the total-transfer list, counted as "1
    // Plano" on plan sub-tab 2.
    demo.exec(plano, {3, QStringLiteral("452102997"), QStringLiteral("T"),
                      QStringLiteral("2001-01-01 00:00:00"), 0});
    // Two rows of 0.5 make the single fee unit; they also give the fees tab its "2 Taxas", which
    // drops to "1 Taxa" once one row is deleted.
    for (int seq : {1, 2})
        demo.exec(QStringLiteral("INSERT INTO TB_TAXA_ANTIGA (SEQ_TAXA, CD_OPER, ID_PAGAMENTO, DT_PAGAMENTO, "
                                 "QT_PRODUTOS) VALUES (?, '123455', ?, '2004-01-01 00:00:00', 0.5)"),
                  {seq, QStringLiteral("DOC%1").arg(seq)});
}

// Members are built in declaration order, so the prompter and demo copy exist before the window is
// constructed on the demo's connection, and outlive it on destruction.
struct Janela {
    ScriptedPrompter prompter;
    DemoCopy demo;
    TfrmConsDemonstrativo janela{demo.conexao()};

    Janela()
    {
        // The scenario is loaded before show(), since showing is what computes the statement.
        carregaCenario(demo);
        janela.show();
    }
    // Looks a summary cell up by name, e.g. "M1"; callers dereference the result without a check.
    QLabel *celula(const char *nome) { return janela.pnlResumo->Celula(QLatin1String(nome)); }
    // The plan sub-tab is set before the main tab; subAba only matters for main tab 2, whose
    // sub-tabs hold the plan lists.
    void abre(int aba, int subAba = 0)
    {
        janela.pgcPlanos->setCurrentIndex(subAba);
        janela.pgcDemonstrativo->setCurrentIndex(aba);
    }
};

} // namespace

class TestJanelaDemonstrativo : public QObject {
    Q_OBJECT

private slots:
    void celulas_data()
    {
        QTest::addColumn<QString>("celula");
        QTest::addColumn<QString>("texto");

        // Plans-grid figures not above 0 are empty and their total adds only what shows.
        QTest::newRow("A1") << "A1"
                            << "1";
        // Column 3 is the sum of columns 1 and 2, as E3's hint states; plans 1 and 2 lie one on
        // each side of the cut-off, so A1 = 1 and A3 = 1 + 1 = 2.
        QTest::newRow("A3") << "A3"
                            << "2";
        // A zero figure shows as empty text, yet its column-3 total still prints 0, as B3 shows.
        QTest::newRow("B1 empty") << "B1"
                                  << "";
        QTest::newRow("B3 of empties") << "B3"
                                       << "0";
        QTest::newRow("C1 empty") << "C1"
                                  << "";
        // Plan 3 arrived by total transfer after the cut-off, so it counts in C2 while C1 stays
        // empty.
        QTest::newRow("C2") << "C2"
                            << "1";
        QTest::newRow("F3") << "F3"
                            << "3";
        QTest::newRow("G1") << "G1"
                            << "1";
        QTest::newRow("L1") << "L1"
                            << "3";
        QTest::newRow("M1 negative") << "M1"
                                     << "-2";
        // The balance grid shows every figure as computed, negative ones too.
        QTest::newRow("N1 zero") << "N1"
                                 << "0";
        QTest::newRow("O1") << "O1"
                            << "1";
        QTest::newRow("P1 negative") << "P1"
                                     << "-1";
    }

    // Each data row builds a fresh Janela, so every cell is read from a newly loaded scenario.
    void celulas()
    {
        QFETCH(QString, celula);
        QFETCH(QString, texto);
        Janela j;
        QLabel *rotulo = j.janela.pnlResumo->Celula(celula);
        // Checked first so a misspelt cell name fails the row instead of crashing on the null
        // label.
        QVERIFY(rotulo);
        QCOMPARE(rotulo->text(), texto);
    }

    // The balance is red only when negative; every figure carries its hint for 5 seconds.
    void saldoEDicas()
    {
        Janela j;
        QCOMPARE(j.celula("M1")->palette().color(QPalette::WindowText), QColor(Qt::red));
        // P1 is negative too (-1) but not red: the red is kept for M1, not given to every negative
        // cell.
        QVERIFY(j.celula("P1")->palette().color(QPalette::WindowText) != QColor(Qt::red));
        QVERIFY(j.celula("G1")->palette().color(QPalette::WindowText) != QColor(Qt::red));

        QCOMPARE(j.celula("C1")->toolTip(),
                 QStringLiteral(
                     "C1\n=> Quantidade total de planos registrados até a RDC 6/00, \nda aba \"Planos\", "
                     "sub-aba \"Transferência total\"."));
        QCOMPARE(j.celula("E3")->toolTip(),
                 QStringLiteral("E3\n=> Resultado da soma de registros de (E1 + E2)."));
        QCOMPARE(j.celula("P2")->toolTip(), QStringLiteral("P2\n=> Resultado de (N2 - O2) - O1."));
        QCOMPARE(j.celula("H1")->toolTip(),
                 QStringLiteral(
                     "H1\n=> A quantidade de TRPs pagas pela operadora origem, é a soma dos valores da "
                     "coluna \n\"Quant.planos\", na aba \"Taxas\", somente dos registros que tem a coluna "
                     "\"Cód. Operadora Origem\"\n preenchida."));
        // The 5000 ms duration is sampled over cells from both grids.
        for (const char *nome : {"A1", "B2", "F1", "G1", "M1", "N3", "O2", "P3"})
            QCOMPARE(j.celula(nome)->toolTipDuration(), 5000);
    }

    // Opens on "Resumo" with the first plan sub-tab chosen; the status bar counts the list in view.
    void barraDeStatus()
    {
        Janela j;
        QCOMPARE(j.janela.windowTitle(), QStringLiteral("Demonstrativo de pagamentos efetuados"));
        QCOMPARE(j.janela.pgcDemonstrativo->currentIndex(), 0);
        QCOMPARE(j.janela.pgcPlanos->currentIndex(), 0);
        // The summary tab holds no list, so the status bar starts empty.
        QCOMPARE(j.janela.stbStatus->currentMessage(), QString());
        QCOMPARE(j.janela.actSair->toolTip(), QStringLiteral("Sair."));
        QStringList titulos;
        // Six titles are gathered: the fees tab's and one for each of the five plan sub-tabs.
        titulos
            << j.janela.pgcDemonstrativo->widget(1)->findChild<QLabel *>(QStringLiteral("lblTitulo"))->text();
        for (int i = 0; i < j.janela.pgcPlanos->count(); ++i)
            titulos
                << j.janela.pgcPlanos->widget(i)->findChild<QLabel *>(QStringLiteral("lblTitulo"))->text();
        QCOMPARE(titulos,
                 (QStringList{
                     " Demonstrativo de taxas pagas até 10/06/2005",
                     " Demonstrativo de planos com registro provisório",
                     " Demonstrativo de planos com registro provisório, cancelados antes de 01/01/2000",
                     " Demonstrativo de planos (recebidos) oriundos de transferência total de carteira",
                     " Demonstrativo de planos oriundos de transferência parcial de beneficiários",
                     " Demonstrativo de planos (recebidos) oriundos de transferência parcial de carteira"}));
        QStringList textos;
        // Ends on (0, 0) to check that returning to the summary clears the count again.
        for (const auto &[aba, subAba] : QList<std::pair<int, int>>{{1, 0}, {2, 0}, {2, 1}, {2, 2}, {0, 0}}) {
            j.abre(aba, subAba);
            textos << j.janela.stbStatus->currentMessage();
        }
        // Wording follows the count: "Nenhum" for zero, singular for one, plural above.
        QCOMPARE(textos, (QStringList{"2 Taxas", "2 Planos", "Nenhum Plano", "1 Plano", ""}));

        // Shown again, it is computed again and opens on "Resumo".
        j.abre(2, 3);
        j.janela.hide();
        // Changed while hidden; only the fresh computation on show() can yield "1 Taxa".
        j.demo.exec(QStringLiteral("DELETE FROM TB_TAXA_ANTIGA WHERE SEQ_TAXA = 2"));
        j.janela.show();
        QCOMPARE(j.janela.pgcDemonstrativo->currentIndex(), 0);
        QCOMPARE(j.janela.pgcPlanos->currentIndex(), 0);
        j.abre(1);
        QCOMPARE(j.janela.stbStatus->currentMessage(), QStringLiteral("1 Taxa"));
    }

    // Each tab exports its list to the file the user chooses, opened with the desktop: the same
    // sheet the whole statement's workbook holds for it. Each empty plan list is refused with a
    // warning, asks for no file and opens nothing.
    void exportacao()
    {
        Janela j;
        UrlRecorder abertos(QStringLiteral("file"));
        const QString todas =
            QDir(j.demo.conexao().DiretorioAplicacao()).filePath(QStringLiteral("todas.xlsx"));
        // The reference workbook comes from the window's own statement, so it and the per-tab
        // exports share the same figures.
        PlanilhaDemonstrativo::Grava(todas, PlanilhaDemonstrativo::Todas(*j.janela.Demonstrativo()));
        const LeitorXlsx completa(todas);
        QVERIFY2(completa.erro().isEmpty(), qPrintable(completa.erro()));

        QStringList exportadas;
        QStringList avisos;
        // All seven positions: summary, fees, and the five plan sub-tabs.
        for (const auto &[aba, subAba] :
             QList<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}}) {
            j.abre(aba, subAba);
            const QString caminho = QDir(j.demo.conexao().DiretorioAplicacao())
                                        .filePath(QStringLiteral("aba%1%2.xlsx").arg(aba).arg(subAba));
            // Exactly one path is queued; if it is still queued after the trigger, no file was
            // asked for, which is the empty-list case handled below.
            j.prompter.files.clear();
            j.prompter.files.enqueue(caminho);
            j.prompter.messages.clear();
            j.janela.actExportar->trigger();
            avisos << textos(j.prompter.messages);
            if (!j.prompter.files.isEmpty()) {
                QVERIFY(!QFile::exists(caminho));
                continue;
            }
            QCOMPARE(abertos.opened.last(), QUrl::fromLocalFile(caminho));
            const LeitorXlsx planilha(caminho);
            QCOMPARE(planilha.folhas().size(), 1);
            const LeitorXlsx::Folha folha = planilha.folhas().first();
            exportadas << folha.nome;
            // Rows and formats must match the same-named sheet of the full workbook, so a
            // single-tab export is that sheet unchanged.
            QCOMPARE(folha.linhas, completa.folha(folha.nome).linhas);
            QCOMPARE(folha.formatos, completa.folha(folha.nome).formatos);
            QCOMPARE(QFileInfo(j.prompter.proposedFiles.last()).fileName(),
                     folha.nome + QStringLiteral(".xlsx"));
        }
        // Four exports succeed: summary, fees, and plan sub-tabs 0 and 2; sub-tabs 1, 3 and 4 are
        // empty and give the three warnings counted below.
        QCOMPARE(exportadas, (QStringList{"Resumo do demonstrativo", "Taxas pagas",
                                          "Planos com registro provisório", "Planos tranferência total"}));
        QCOMPARE(abertos.opened.size(), 4);
        const QString vazia = QStringLiteral("Não existem dados a ser exportados.");
        QCOMPARE(avisos.count(vazia), 3);
        // Each successful export reports where it saved, one message per opened file.
        QCOMPARE(avisos.filter(QStringLiteral("A planilha foi salva em ")).size(), 4);
    }

    // The submission window keeps one statement window and shows it at each request.
    void janelaDeEnvio()
    {
        ScriptedPrompter prompter;
        DemoModules modulos;
        TDmExportacao exportacao{modulos.demo.conexao()};
        TfrmEnviarArquivoKDV envio(modulos.demo.conexao(), modulos.reqInfo, modulos.plano, modulos.info,
                                   exportacao);
        auto *botao = envio.findChild<QPushButton *>(QStringLiteral("btnDemonstrativoPagto"));
        QVERIFY(botao->isEnabled());
        QList<QWidget *> mostradas;
        {
            // While in scope, each modal shown is closed and recorded as class name and title, so
            // the clicks return.
            ModalCloser fecha;
            // Two clicks: the same child both times, and a single child afterwards, show the
            // window is kept and reshown, not rebuilt.
            for (int vez = 0; vez < 2; ++vez) {
                botao->click();
                mostradas << envio.findChild<TfrmConsDemonstrativo *>();
            }
            QCOMPARE(fecha.shown,
                     QStringList(2, QStringLiteral("TfrmConsDemonstrativo:Demonstrativo de pagamentos "
                                                   "efetuados")));
        }
        QCOMPARE(envio.findChildren<TfrmConsDemonstrativo *>().size(), 1);
        QVERIFY(mostradas.first());
        QCOMPARE(mostradas.first(), mostradas.last());
        // Neither showing produced any prompt message.
        QVERIFY(prompter.messages.isEmpty());
    }
};

QTEST_MAIN(TestJanelaDemonstrativo)
#include "tst_janelademonstrativo.moc"
