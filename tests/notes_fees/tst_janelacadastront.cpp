/*
 * Drives the technical-note register dialog TfrmCadastrarNT over the demo database, with a fixed
 * clock and a scripted prompter. Each test opens the dialog through Janela::abre, which queues its
 * steps on the event loop so they run inside AbreCadastro's modal loop. After it returns, the test
 * checks the result code, the prompter's messages and the row counts. The cases are refused
 * inclusions, a saved inclusion with its plan tie, browsing with edit and delete rules, and moving
 * to a note through the search dialog.
 */
#include <QtTest>

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "data/TDmConexao.h"
#include "data/modules/SqlRows.h"
#include "data/modules/TdmLookup.h"
#include "notes_fees/TDmPlanoNota.h"
#include "notes_fees/TextosMostrados.h"
#include "notes_fees/ui/PainelNotaTecnica.h"
#include "notes_fees/ui/TfrmCadastrarNT.h"
#include "platform/Relogio.h"
#include "support/DemoModules.h"
#include "support/ScriptedPrompter.h"
#include "widgets/TfrmConsulta.h"

namespace {

// The demo's notes by protocol: 1 a registration note, 2 tied to the sent plan 12, 3 and 4 fixed
// to plans 18 and 1 (all four received from the regulator), 5 entered here with a removable tie to
// plan 7. Plan 2 (452102999) is active and has no note.
struct Janela {
    // Declared first because the members below take its connection and modules, and C++
    // initialises members in declaration order.
    DemoModules modulos;
    TdmLookup lookup{modulos.demo.conexao()};
    ReportServices servicos{modulos.demo.conexao(), modulos.reqInfo, modulos.plano, lookup, modulos.info};
    TDmPlanoNota planoNota{modulos.demo.conexao(), modulos.reqInfo.Operadora(), modulos.plano};
    ScriptedPrompter prompter;
    // Created by cria or on the first abre. It is held in a unique_ptr so the dialog outlives abre
    // and its results, such as NotaGravada and NotaAtual, can be read after it closes.
    std::unique_ptr<TfrmCadastrarNT> janela;

    // The clock stays fixed at 30/06/2020 10:00 for the fixture's life; the destructor passes
    // std::nullopt to undo the fix.
    Janela() { Relogio::fixa(QDateTime(QDate(2020, 6, 30), QTime(10, 0))); }
    ~Janela() { Relogio::fixa(std::nullopt); }

    TfrmCadastrarNT &cria()
    {
        janela = std::make_unique<TfrmCadastrarNT>(servicos, planoNota);
        return *janela;
    }
    PainelNotaTecnica *painel() { return janela->painel(); }
    // Finds the action by object name; a wrong name gives null and crashes at the call, and rotulo
    // dereferences its label directly in the same way.
    QAction *acao(const char *nome) { return janela->findChild<QAction *>(QLatin1String(nome)); }
    QString rotulo(const char *nome) { return janela->findChild<QLabel *>(QLatin1String(nome))->text(); }
    // Runs the steps while the window is open; closes it when they leave it open.
    int abre(bool inclusao, const std::function<void()> &passos)
    {
        // Reuses a dialog already made by cria, so a test can set it up before opening.
        if (!janela)
            cria();
        // A zero-delay timer fires only once an event loop runs, which here is AbreCadastro's
        // modal loop, so the steps see the window open.
        QTimer::singleShot(0, janela.get(), [this, passos] {
            passos();
            // If the steps leave the window open, it is rejected so that AbreCadastro returns and
            // the test cannot hang on the modal loop.
            if (janela->isVisible())
                janela->done(QDialog::Rejected); // Escape would only end an edit
        });
        // Returns the dialog's result code, which is Accepted after a confirmed save.
        return janela->AbreCadastro(inclusao);
    }
    // A note for plan 2 that passes every check, but for the price coverage when left out.
    void preencheValida(bool comAbrangencia = true)
    {
        PainelNotaTecnica *p = painel();
        p->edtNrProtocolo->setText(QStringLiteral("339020009002008"));
        p->edtDtProtocolo->setText(QStringLiteral("20/09/2008"));
        p->edtNmArqv->setText(QStringLiteral("123455452102999200908101500.nta"));
        p->edtNrRegPlanoNta->setText(QStringLiteral("452102999"));
        p->rbUnica->setChecked(comAbrangencia);
    }
    int conta(const QString &sql)
    {
        // Runs a scalar query on the demo connection and reads its single value, such as a
        // COUNT(*), as an int.
        return SqlRows::value(modulos.demo.conexao().ADOConnection(), sql).toInt();
    }
};

} // namespace

class TestJanelaCadastroNT : public QObject {
    Q_OBJECT

private slots:
    void recusaPoeCursorNoCampo_data();
    void recusaPoeCursorNoCampo();
    void incluiNotaComVinculo();
    void alteraEExcluiSoNotasDoPrograma();
    void pesquisaMoveParaNota();
};

void TestJanelaCadastroNT::recusaPoeCursorNoCampo_data()
{
    // The wrong value typed into that field; it is unused for rbUnica, where the coverage is left
    // unselected instead.
    QTest::addColumn<QString>("campo"); // the field typed wrong, where the cursor must go
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("mensagem");

    QTest::newRow("no protocol") << "edtNrProtocolo" << "" << "Número do Protocolo não encontra-se preenchido.";
    QTest::newRow("half a date") << "edtDtProtocolo" << "20/09" << "Data do Protocolo da Nota Técnica inválida.";
    QTest::newRow("file of another operator") << "edtNmArqv" << "999999452102999200908101500.nta"
                                              << "Nome do Arquivo não corresponde à Operadora atual.";
    QTest::newRow("no registration") << "edtNrRegPlanoNta" << "" << "Digite o Registro do Plano.";
    QTest::newRow("no price coverage") << "rbUnica" << "" << "Abrangência de Preço não encontra-se selecionada.";
}

// A refused save keeps the new note on screen, writes nothing and puts the cursor on the field.
void TestJanelaCadastroNT::recusaPoeCursorNoCampo()
{
    QFETCH(QString, campo);
    QFETCH(QString, valor);
    QFETCH(QString, mensagem);

    Janela j;
    // Counted before opening, so the comparison after the dialog closes proves that the refused
    // save wrote no row.
    const int notas = j.conta(QStringLiteral("SELECT COUNT(*) FROM TB_NOTA_TECNICA"));
    j.abre(true, [&] {
        // The coverage buttons have no text to set, so that case is produced through
        // preencheValida's flag instead.
        const bool semAbrangencia = campo == QLatin1String("rbUnica");
        j.preencheValida(!semAbrangencia);
        if (!semAbrangencia)
            j.janela->findChild<QLineEdit *>(campo)->setText(valor);
        j.janela->findChild<QPushButton *>(QStringLiteral("btnConfirmar"))->click();
        // Checked inside the steps, while the dialog is still open. A failed check returns from
        // the lambda only, and abre then rejects the window.
        QVERIFY(j.janela->isVisible());
        QCOMPARE(j.janela->EstadoCadastro(), TfrmModeloCadastro::Estado::Inclusao);
        QCOMPARE(j.janela->focusWidget()->objectName(), campo);
    });
    // Exactly one message is shown, and it is the one for the wrong field.
    QCOMPARE(textos(j.prompter.messages), QStringList{mensagem});
    QCOMPARE(j.conta(QStringLiteral("SELECT COUNT(*) FROM TB_NOTA_TECNICA")), notas);
    QVERIFY(!j.janela->NotaGravada());
}

void TestJanelaCadastroNT::incluiNotaComVinculo()
{
    Janela j;
    // The steps confirm the save, which closes the dialog with Accepted, so abre has nothing left
    // to reject.
    const int resultado = j.abre(true, [&] {
        QCOMPARE(j.janela->EstadoCadastro(), TfrmModeloCadastro::Estado::Inclusao);
        QCOMPARE(j.janela->windowTitle(), QStringLiteral(" Cadastro de Nota Técnica [Inclusão]"));
        QVERIFY(j.painel()->edtNrProtocolo->text().isEmpty());
        // A new note starts with no coverage chosen and the plan name field disabled.
        QVERIFY(!j.painel()->rbUnica->isChecked() && !j.painel()->rbRegionalizada->isChecked());
        QVERIFY(!j.painel()->edtNmPlanoNta->isEnabled());
        j.preencheValida();
        j.janela->findChild<QPushButton *>(QStringLiteral("btnConfirmar"))->click();
    });
    QCOMPARE(resultado, int(QDialog::Accepted));
    QVERIFY(j.prompter.messages.isEmpty());
    QVERIFY(j.janela->NotaGravada());
    // The demo holds notes 1 to 5, so the saved note is 6.
    QCOMPARE(j.janela->NotaAtual(), 6);
    const QList<QVariantMap> vinculos = j.planoNota.AbrePlanoNotaPorNota(QStringLiteral("123455"), 6);
    QCOMPARE(vinculos.size(), 1);
    QCOMPARE(vinculos.first().value("SEQ_PLANO").toInt(), 2);
    QCOMPARE(vinculos.first().value("LG_ALTERA").toString(), QStringLiteral("S"));
    // The tie keeps the note's file name and links it to plan 2, whose registration was typed.
    QCOMPARE(vinculos.first().value("NM_ARQV").toString(), QStringLiteral("123455452102999200908101500.nta"));
}

void TestJanelaCadastroNT::alteraEExcluiSoNotasDoPrograma()
{
    Janela j;
    // Note 2 as if entered here: still tied to the sent plan 12.
    j.modulos.demo.exec("UPDATE TB_NOTA_TECNICA SET LG_NOVO = 'S' WHERE CD_NOTA = 2");
    j.abre(false, [&] {
        QCOMPARE(j.janela->windowTitle(), QStringLiteral(" Cadastro de Nota Técnica [Consulta]"));
        QCOMPARE(j.rotulo("lblQuantidade"), QStringLiteral("5 Registro(s)"));
        // Opens in browse mode on the first of the five notes. It is a received note, so edit and
        // delete are off, and being first turns Anterior off.
        QCOMPARE(j.janela->NotaAtual(), 1);
        QCOMPARE(j.rotulo("lblOrigem"), QStringLiteral("Enviado pela KDV"));
        // The registration is shown with its display mask, not as stored.
        QCOMPARE(j.painel()->edtNrRegPlanoNta->text(), QStringLiteral("999.999/99-9"));
        QCOMPARE(j.painel()->edtDtProtocolo->text(), QStringLiteral("15/08/2008"));
        QVERIFY(j.painel()->rbUnica->isChecked());
        QVERIFY(!j.acao("actAlterar")->isEnabled());
        QVERIFY(!j.acao("actExcluir")->isEnabled());
        QVERIFY(!j.acao("actAnterior")->isEnabled());

        j.acao("actProximo")->trigger();
        QCOMPARE(j.janela->NotaAtual(), 2);
        QVERIFY(j.acao("actAlterar")->isEnabled());
        // Editing is refused with one message and the dialog stays in browse mode.
        j.acao("actAlterar")->trigger();
        QCOMPARE(textos(j.prompter.messages),
                 QStringList{"Esta Nota está conciliada a um plano que já foi enviado para a KDV."});
        QCOMPARE(j.janela->EstadoCadastro(), TfrmModeloCadastro::Estado::Consulta);

        // Three steps go from note 2 to note 5, the last one, so Proximo turns off.
        for (int i = 0; i < 3; ++i)
            j.acao("actProximo")->trigger();
        QCOMPARE(j.janela->NotaAtual(), 5);
        QVERIFY(!j.acao("actProximo")->isEnabled());
        QCOMPARE(j.rotulo("lblOrigem"), QStringLiteral("Cadastrado pelo Qelm"));
        j.acao("actAlterar")->trigger();
        QCOMPARE(j.janela->EstadoCadastro(), TfrmModeloCadastro::Estado::Alteracao);
        // Tied: only the protocol, its date and the file may change.
        QVERIFY(j.painel()->edtNrProtocolo->isEnabled());
        QVERIFY(!j.painel()->edtNrRegPlanoNta->isEnabled());
        QVERIFY(!j.painel()->rdgAbrangencia->isEnabled());
        j.painel()->edtDtProtocolo->setText(QStringLiteral("06/09/2008"));
        j.acao("actCadastrar")->trigger();
        QCOMPARE(j.janela->EstadoCadastro(), TfrmModeloCadastro::Estado::Consulta);
        // isEnabledTo the panel shows the field's own lock was lifted after the save, whatever the
        // state of the panel's parents.
        QVERIFY(j.painel()->edtNrRegPlanoNta->isEnabledTo(j.painel())); // ready for the next edit
        QCOMPARE(j.janela->NotaAtual(), 5);
        QCOMPARE(j.painel()->edtDtProtocolo->text(), QStringLiteral("06/09/2008"));

        j.prompter.messages.clear();
        j.prompter.answers << Prompter::Yes << Prompter::Yes;
        j.acao("actExcluir")->trigger();
        QCOMPARE(j.rotulo("lblQuantidade"), QStringLiteral("4 Registro(s)"));
        // After deleting note 5, the last one, the window moves back to note 4 and the count drops
        // to four.
        QCOMPARE(j.janela->NotaAtual(), 4);
    });
    QCOMPARE(j.prompter.messages.size(), 2);
    // Both the note and its tie to plan 7 are gone from the database.
    QCOMPARE(j.conta("SELECT COUNT(*) FROM TB_NOTA_TECNICA WHERE CD_NOTA = 5"), 0);
    QCOMPARE(j.conta("SELECT COUNT(*) FROM RL_PLANOS_NOTA_TECNICA WHERE CD_NOTA = 5"), 0);
}

void TestJanelaCadastroNT::pesquisaMoveParaNota()
{
    Janela j;
    QStringList titulos;
    j.abre(false, [&] {
        // Queued before the search is triggered, so it runs inside the search dialog's own modal
        // loop, where activeModalWidget is that dialog.
        QTimer::singleShot(0, [&] {
            auto *consulta = qobject_cast<TfrmConsulta *>(QApplication::activeModalWidget());
            QVERIFY(consulta);
            titulos << consulta->windowTitle();
            QCOMPARE(consulta->valor(QStringLiteral("CD_NOTA")).toInt(), 1); // opened on the current note
            // Posiciona moves the search grid to note 4; accepting sends that choice back to the
            // register.
            QVERIFY(consulta->Posiciona(QStringLiteral("CD_NOTA"), 4));
            consulta->accept();
        });
        j.acao("actPesquisar")->trigger();
        QCOMPARE(j.janela->NotaAtual(), 4);
        QCOMPARE(j.painel()->edtNmArqv->text(), QStringLiteral("123455452101991250708170501.nta"));
    });
    // Filled only by the inner lambda, so this proves the search dialog really opened once.
    QCOMPARE(titulos, QStringList{"Consulta de Notas Técnicas"});
}

QTEST_MAIN(TestJanelaCadastroNT)
#include "tst_janelacadastront.moc"
