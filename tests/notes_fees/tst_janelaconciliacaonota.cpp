/*
 * Tests the conciliation wizard TfrmConciliacaoNota, which ties technical notes to plans from
 * either side. Janela builds a submission-check fixture, adds note 20 with plan 2's registration
 * and shows the window. The tests move between the start page and the two option pages, add and
 * remove ties by plan and by note, check refused removals, and open the note register and the
 * print dialog from the pages. Each test checks grid contents, ties in RL_PLANOS_NOTA_TECNICA,
 * prompter messages and the errors of CriticaNotasTecnicas.
 */
#include <QtTest>

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include "data/modules/TdmLookup.h"
#include "notes_fees/TDmPlanoNota.h"
#include "notes_fees/TextosMostrados.h"
#include "notes_fees/ui/GradeVinculosNota.h"
#include "notes_fees/ui/PaginaNotaPlanos.h"
#include "notes_fees/ui/PaginaPlanoNotas.h"
#include "notes_fees/ui/PainelNotaTecnica.h"
#include "notes_fees/ui/TfrmCadastrarNT.h"
#include "notes_fees/ui/TfrmConciliacaoNota.h"
#include "submission/FixtureCritica.h"
#include "support/ModalCloser.h"
#include "widgets/GradePesquisa.h"

namespace {

const QString Operadora = QStringLiteral("123455");
// Used both as the search text in plan and note grids and as the registration of the inserted note
// 20.
const QString PlanoSemNota = QStringLiteral("452102999"); // plan 2, active, no note

// The demo with the checks of a submission run, a new note 20 of plan 2's registration that no
// plan has yet, and the conciliation window over them.
struct Janela {
    // Declared first: the members below bind to its demo and modules, and members initialise in
    // declaration order.
    FixtureCritica critica;
    DemoCopy &demo = critica.modulos.demo;
    TdmLookup lookup{demo.conexao()};
    ReportServices servicos{demo.conexao(), critica.modulos.reqInfo, critica.modulos.plano, lookup,
                            critica.modulos.info};
    TDmPlanoNota planoNota{demo.conexao(), critica.modulos.reqInfo.Operadora(), critica.modulos.plano};
    // Declared last because it takes servicos and planoNota, which must already exist.
    TfrmConciliacaoNota janela{servicos, planoNota};

    Janela()
    {
        // Note 20 is inserted before the window is shown, so every page's lists include it;
        // LG_NOVO 'S' marks it as entered here.
        demo.exec("INSERT INTO TB_NOTA_TECNICA (CD_OPER, CD_NOTA, NR_PROTOCOLO, DT_PROTOCOLO, NM_ARQV, "
                  "NR_REG_PLANO_NTA, ID_ABRG, LG_REGISTRO, LG_NOVO) VALUES (?, 20, '339020009002008', "
                  "'2008-09-20 00:00:00', '123455452102999200908101500.nta', ?, 'UNICA', 'N', 'S')",
                  {Operadora, PlanoSemNota});
        janela.show();
    }
    PaginaPlanoNotas &porPlano() { return *janela.paginaPlano(); }
    PaginaNotaPlanos &porNota() { return *janela.paginaNota(); }
    QPushButton *botao(const char *nome) { return janela.findChild<QPushButton *>(QLatin1String(nome)); }

    // Sorts by the column's title, as the user clicks it, then types the text and presses Enter.
    static void pesquisa(GradePesquisa *lista, int coluna, const QString &texto)
    {
        // Clicks 5 pixels inside the column's header, at half its height, which sorts by that
        // column and makes it the search column, as the label "Pesquisar por Registro do Plano"
        // shows.
        QHeaderView *titulos = lista->grade()->horizontalHeader();
        QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {},
                          QPoint(titulos->sectionViewportPosition(coluna) + 5, titulos->height() / 2));
        lista->pesquisa()->setText(texto);
        // Enter runs the search, which moves the grid's current row to the match.
        QTest::keyClick(lista->pesquisa(), Qt::Key_Return);
    }
    // Puts the cursor on the row whose campo holds valor, as the user would click it.
    static void vaiPara(GradePesquisa *lista, const char *campo, int valor)
    {
        QTableView *grade = lista->grade();
        for (int linha = 0; linha < grade->model()->rowCount(); ++linha) {
            // Each row is made current in turn and the grid's current values are read; the loop
            // stops at the first match.
            grade->setCurrentIndex(grade->model()->index(linha, 0));
            if (lista->linhaAtual().value(QLatin1String(campo)).toInt() == valor)
                return;
        }
        // Reached only when no row matches; the cursor is then left on the last row.
        QFAIL("no such row");
    }
    // The values of a field in the rows of a grid, top to bottom.
    static QStringList valores(QTableView *grade, int coluna)
    {
        QStringList lista;
        for (int linha = 0; linha < grade->model()->rowCount(); ++linha)
            lista << grade->model()->index(linha, coluna).data(Qt::EditRole).toString();
        return lista;
    }
    QStringList errosNotaPlano2()
    {
        // Clears earlier errors and restarts the fixture before running the note check with
        // context 2, so each call returns only this run's errors.
        critica.exportacao.LimpaErros();
        critica.inicia();
        critica.critica.CriticaNotasTecnicas(critica.contexto(2));
        return critica.erros();
    }
    int vinculos(const QString &condicao)
    {
        // The condition is appended to the SQL as it is, and the query counts the ties that match
        // it.
        return SqlRows::value(demo.conexao().ADOConnection(),
                              QStringLiteral("SELECT COUNT(*) FROM RL_PLANOS_NOTA_TECNICA WHERE ") + condicao)
            .toInt();
    }
};

} // namespace

class TestJanelaConciliacaoNota : public QObject {
    Q_OBJECT

private slots:
    void paginasDoAssistente();
    void planoRecebeNotaEPassaNaCritica();
    void retiraRecusado_data();
    void retiraRecusado();
    void notaEscolheSeuPlano();
    void cadastrarNotaReleListas();
    void imprimirReleLista();
};

void TestJanelaConciliacaoNota::paginasDoAssistente()
{
    Janela j;
    // The window opens maximised, untitled and on the start page, with the back and print buttons
    // hidden.
    QVERIFY(j.janela.windowState() & Qt::WindowMaximized);
    QVERIFY(j.janela.windowTitle().isEmpty());
    QCOMPARE(j.janela.PaginaAtual(), TfrmModeloConciliacao::Inicial);
    QVERIFY(!j.botao("btnVoltar")->isVisible());
    QVERIFY(!j.botao("btnImprimir")->isVisible());
    QCOMPARE(j.botao("btnOpcao1")->text(), QStringLiteral("Escolher um Plano e definir quais são suas Notas Técnicas"));

    j.botao("btnOpcao2")->click();
    QCOMPARE(j.janela.PaginaAtual(), TfrmModeloConciliacao::Opcao2);
    QVERIFY(j.botao("btnVoltar")->isVisible());
    QVERIFY(j.botao("btnImprimir")->isVisible());
    // The option page has its own back button besides the wizard's btnVoltar; both return to the
    // start page.
    j.botao("btnVoltarNota")->click(); // the page's own back button
    QCOMPARE(j.janela.PaginaAtual(), TfrmModeloConciliacao::Inicial);
    QVERIFY(!j.botao("btnImprimir")->isVisible());

    j.botao("btnOpcao1")->click();
    QCOMPARE(j.janela.PaginaAtual(), TfrmModeloConciliacao::Opcao1);
    j.botao("btnVoltar")->click();
    QCOMPARE(j.janela.PaginaAtual(), TfrmModeloConciliacao::Inicial);
    j.botao("btnSair")->click();
    QVERIFY(!j.janela.isVisible());
}

// The user picks plan 2, adds the note of its registration, and the plan then passes the note
// check of a submission run; removing the note brings the check's error back.
void TestJanelaConciliacaoNota::planoRecebeNotaEPassaNaCritica()
{
    Janela j;
    // Each error reads "area|message"; plan 2 starts without a note, so the check reports this one
    // error.
    const QStringList semNota{"Nota Técnica|Plano não possui Nota Técnica cadastrada."};
    QCOMPARE(j.errosNotaPlano2(), semNota);

    j.botao("btnOpcao1")->click();
    PaginaPlanoNotas &p = j.porPlano();
    QCOMPARE(p.planos()->rotulo()->text(), QStringLiteral("Pesquisar por..."));
    // First sorted by name: "Básico Ambulatorial" is the first plan.
    QCOMPARE(p.planos()->linhaAtual().value("SEQ_PLANO").toInt(), 5);
    // Searching by registration moves the plan grid from plan 5 to plan 2, which has no ties yet,
    // so Retira is off.
    Janela::pesquisa(p.planos(), 0, PlanoSemNota);
    QCOMPARE(p.planos()->rotulo()->text(), QStringLiteral("Pesquisar por Registro do Plano"));
    QCOMPARE(p.planos()->linhaAtual().value("SEQ_PLANO").toInt(), 2);
    QCOMPARE(p.nomePlano()->text(), QStringLiteral("Integral Apartamento"));
    QCOMPARE(p.vinculos()->model()->rowCount(), 0);
    QVERIFY(!p.btnRetira->isEnabled());
    // The untied registration note 1 and the new note of the plan's registration, by protocol.
    QCOMPARE(Janela::valores(p.disponiveis()->grade(), 0), QStringList({"339020000012008", "339020009002008"}));

    // Searches the available notes by their registration column (2) to land on note 20.
    Janela::pesquisa(p.disponiveis(), 2, PlanoSemNota);
    QCOMPARE(p.disponiveis()->linhaAtual().value("CD_NOTA").toInt(), 20);
    QVERIFY(p.btnAdiciona->isEnabled());
    p.btnAdiciona->click();
    QVERIFY(j.critica.prompter.messages.isEmpty());
    QCOMPARE(Janela::valores(p.vinculos(), 0), QStringList{"339020009002008"});
    QVERIFY(p.btnRetira->isEnabled());
    QCOMPARE(Janela::valores(p.disponiveis()->grade(), 0), QStringList{"339020000012008"});
    // Adding writes exactly one tie, with LG_ALTERA 'S', and leaves no transaction open.
    QCOMPARE(j.vinculos("SEQ_PLANO = 2 AND CD_NOTA = 20 AND LG_ALTERA = 'S'"), 1);
    QVERIFY(!j.demo.conexao().EmTransacao());

    QCOMPARE(j.errosNotaPlano2(), QStringList());
    // With the tie saved, the check reports no error and returns true.
    QVERIFY(j.critica.critica.CriticaNotasTecnicas(j.critica.contexto(2)));

    p.btnRetira->click();
    QCOMPARE(p.vinculos()->model()->rowCount(), 0);
    QCOMPARE(j.vinculos("SEQ_PLANO = 2"), 0);
    // Removing the tie puts note 20 back among the two available notes, and the check's error
    // returns.
    QCOMPARE(p.disponiveis()->quantidade(), 2);
    QCOMPARE(j.errosNotaPlano2(), semNota);
}

void TestJanelaConciliacaoNota::retiraRecusado_data()
{
    QTest::addColumn<int>("seqPlano");
    // Fixed ties are drawn in blue, and removable ties have no foreground colour.
    QTest::addColumn<bool>("fixo"); // drawn in blue
    QTest::addColumn<QString>("mensagem");

    // Plan 1 has the fixed tie to note 4; plan 7 the removable one to note 5, and is sent here.
    QTest::newRow("fixed tie") << 1 << true << "Vinculo não poderá ser desfeito";
    QTest::newRow("sent plan") << 7 << false << "Este Plano já foi enviado para a KDV.";
}

void TestJanelaConciliacaoNota::retiraRecusado()
{
    QFETCH(int, seqPlano);
    QFETCH(bool, fixo);
    QFETCH(QString, mensagem);

    Janela j;
    // Plan 7 is marked sent before the page opens, so removing its otherwise removable tie is
    // refused for that reason.
    j.demo.exec("UPDATE TB_PLANOS SET CD_STATUS_ENVIO = 1 WHERE SEQ_PLANO = 7");
    j.botao("btnOpcao1")->click();
    PaginaPlanoNotas &p = j.porPlano();
    Janela::vaiPara(p.planos(), "SEQ_PLANO", seqPlano);
    QCOMPARE(p.vinculos()->model()->rowCount(), 1);
    const QVariant cor = p.vinculos()->model()->index(0, 0).data(Qt::ForegroundRole);
    // An invalid ForegroundRole means no colour, which counts as not fixed.
    QCOMPARE(cor.isValid() && cor.value<QColor>() == QColor(Qt::blue), fixo);
    // The tie count is taken before the click and compared after it, to prove the refused removal
    // deleted nothing.
    const int vinculos = j.vinculos("SEQ_PLANO = " + QString::number(seqPlano));

    p.btnRetira->click();
    QCOMPARE(textos(j.critica.prompter.messages), QStringList{mensagem});
    QCOMPARE(p.vinculos()->model()->rowCount(), 1);
    QCOMPARE(j.vinculos("SEQ_PLANO = " + QString::number(seqPlano)), vinculos);
    QVERIFY(!j.demo.conexao().EmTransacao());
}

void TestJanelaConciliacaoNota::notaEscolheSeuPlano()
{
    Janela j;
    j.botao("btnOpcao2")->click();
    PaginaNotaPlanos &p = j.porNota();
    // Six notes: the demo's five plus note 20.
    QCOMPARE(Janela::valores(p.notas()->grade(), 0).size(), 6);
    QCOMPARE(p.notas()->linhaAtual().value("CD_NOTA").toInt(), 1); // the lowest protocol first
    // A partial protocol is enough for the search to reach note 20.
    Janela::pesquisa(p.notas(), 0, QStringLiteral("339020009"));
    QCOMPARE(p.notas()->linhaAtual().value("CD_NOTA").toInt(), 20);
    QCOMPARE(p.vinculos()->model()->rowCount(), 0);
    QCOMPARE(Janela::valores(p.disponiveis()->grade(), 0), QStringList{PlanoSemNota});

    p.btnAdiciona->click();
    QCOMPARE(Janela::valores(p.vinculos(), 0), QStringList{PlanoSemNota});
    QCOMPARE(p.vinculos()->model()->index(0, 1).data().toString(), QStringLiteral("Integral Apartamento"));
    QVERIFY(!p.vinculos()->model()->index(0, 0).data(Qt::ForegroundRole).isValid()); // removable: not blue
    // Once plan 2 is tied, no plan is left available, so Adiciona turns off.
    QCOMPARE(p.disponiveis()->quantidade(), 0);
    QVERIFY(!p.btnAdiciona->isEnabled());
    QCOMPARE(j.vinculos("SEQ_PLANO = 2 AND CD_NOTA = 20"), 1);

    p.btnRetira->click();
    QCOMPARE(p.vinculos()->model()->rowCount(), 0);
    // Removing the tie makes plan 2 available again, with no prompt shown.
    QCOMPARE(Janela::valores(p.disponiveis()->grade(), 0), QStringList{PlanoSemNota});
    QVERIFY(j.critica.prompter.messages.isEmpty());
}

// The register opens on a new note; once it is saved, its tie and the note show without a reload.
void TestJanelaConciliacaoNota::cadastrarNotaReleListas()
{
    Janela j;
    j.botao("btnOpcao1")->click();
    PaginaPlanoNotas &p = j.porPlano();
    Janela::pesquisa(p.planos(), 0, PlanoSemNota);
    QStringList estados;
    // Queued before the button is clicked, so it fills and confirms the register while it is
    // modal.
    QTimer::singleShot(0, [&] {
        auto *cadastro = qobject_cast<TfrmCadastrarNT *>(QApplication::activeModalWidget());
        QVERIFY(cadastro);
        estados << cadastro->windowTitle();
        PainelNotaTecnica *painel = cadastro->painel();
        painel->edtNrProtocolo->setText(QStringLiteral("339020009502008"));
        painel->edtDtProtocolo->setText(QStringLiteral("25/09/2008"));
        painel->edtNmArqv->setText(QStringLiteral("123455452102999250908101500.nta"));
        painel->edtNrRegPlanoNta->setText(PlanoSemNota);
        painel->rbRegionalizada->setChecked(true);
        cadastro->findChild<QPushButton *>(QStringLiteral("btnConfirmar"))->click();
    });
    p.btnCadastrarNota->click();
    QCOMPARE(estados, QStringList{" Cadastro de Nota Técnica [Inclusão]"});
    // The new note shows as plan 2's tie without reopening the page.
    QCOMPARE(Janela::valores(p.vinculos(), 0), QStringList{"339020009502008"});

    j.botao("btnVoltar")->click();
    j.botao("btnOpcao2")->click();
    const int notas = j.porNota().notas()->quantidade();
    {
        // ModalCloser closes the register without saving, so the note count must stay the same.
        ModalCloser fecha; // the register closed without saving: nothing to read again
        j.porNota().btnCadastrarNota->click();
        QCOMPARE(fecha.shown, QStringList{"TfrmCadastrarNT: Cadastro de Nota Técnica [Inclusão]"});
    }
    QCOMPARE(j.porNota().notas()->quantidade(), notas);
    QVERIFY(j.critica.prompter.messages.isEmpty());
}

void TestJanelaConciliacaoNota::imprimirReleLista()
{
    Janela j;
    j.botao("btnOpcao2")->click();
    const int notas = j.porNota().notas()->quantidade();
    // Note 21 is inserted after the list was counted; the count being one higher after printing
    // shows that printing reloads the list.
    j.demo.exec("INSERT INTO TB_NOTA_TECNICA (CD_OPER, CD_NOTA, NR_PROTOCOLO, NR_REG_PLANO_NTA, ID_ABRG) "
                "VALUES ('123455', 21, '339020009902008', '452102999', 'UNICA')");
    ModalCloser fecha;
    j.botao("btnImprimir")->click();
    // Only one modal opened, and it was the note print dialog.
    QCOMPARE(fecha.shown.size(), 1);
    QVERIFY(fecha.shown.first().startsWith(QStringLiteral("TfrmPrintDlgNota:")));
    QCOMPARE(j.porNota().notas()->quantidade(), notas + 1);
}

QTEST_MAIN(TestJanelaConciliacaoNota)
#include "tst_janelaconciliacaonota.moc"
