/*
 * Exercises the establishment register window through its actions, widgets and keyboard against a
 * demo database that starts with 30 establishments. Janela assembles the modules the window needs
 * and counts the calls to the import callback passed to it; abre queues the test's steps and then
 * opens the window. Data-driven rows pair key sequences or typed text with scripted answers to the
 * prompts and with the expected visibility, state, focus and messages. Each test checks the
 * database after the window has closed, so that only saved data is compared.
 */
#include <QtTest>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "data/TDmConexao.h"
#include "data/modules/SqlRows.h"
#include "data/modules/TDmMunicipio.h"
#include "data/modules/TdmLookup.h"
#include "network/TDmHospital.h"
#include "network/ui/PainelEstabelecimento.h"
#include "network/ui/TfrmCadHosp.h"
#include "support/DemoModules.h"
#include "support/ScriptedPrompter.h"
#include "support/Teclado.h"
#include "support/UrlRecorder.h"
#include "widgets/RecusaCaracteres.h"

namespace {

// Members initialise in declaration order: modulos first, because lookup, servicos, hospital and
// municipios take its connection, and importacoes before janela, whose callback increments it.
struct Janela {
    DemoModules modulos;
    TdmLookup lookup{modulos.demo.conexao()};
    ReportServices servicos{modulos.demo.conexao(), modulos.reqInfo, modulos.plano, lookup, modulos.info};
    TDmHospital hospital{modulos.demo.conexao()};
    TDmMunicipio municipios{modulos.demo.conexao()};
    int importacoes = 0;
    // Each call of the fourth argument increments importacoes; navegaEMostraOrigem expects exactly
    // one call after triggering actImportarVTD.
    TfrmCadHosp janela{servicos, hospital, municipios, [this](QWidget *) { ++importacoes; }};

    QAction *acao(const char *nome) { return janela.findChild<QAction *>(QLatin1String(nome)); }
    QLabel *rotulo(const char *nome) { return janela.findChild<QLabel *>(QLatin1String(nome)); }
    // Runs the steps while the window is open, then closes it.
    void abre(const std::function<void()> &passos)
    {
        // A zero delay runs the steps when an event loop next processes timers; with janela as the
        // context object the call is dropped if the window is destroyed first.
        QTimer::singleShot(0, &janela, [this, passos] {
            passos();
            // Some steps, such as Escape while browsing, close the window themselves, so done is
            // only called while it is still visible.
            if (janela.isVisible())
                janela.done(QDialog::Rejected); // Escape would only end an edit
        });
        janela.AbreCadastro(false);
    }
    // findText returns -1 for a missing text, which clears the selection instead of failing.
    static void escolhe(QComboBox *lista, const QString &texto)
    {
        lista->setCurrentIndex(lista->findText(texto));
        // setCurrentIndex does not emit activated, which Qt emits only for user choices, so it is
        // emitted by hand for the window to react as it would to a click.
        emit lista->activated(lista->currentIndex());
    }
};

} // namespace

class TestJanelaCadHosp : public QObject {
    Q_OBJECT

private slots:
    void navegaEMostraOrigem();
    void incluiPelaJanela();
    void recusaMantemEdicao();
    void regrasDosCampos();
    void jornadasDeTeclado_data();
    void jornadasDeTeclado();
    void digitacaoRecusadaAparece_data();
    void digitacaoRecusadaAparece();
};

void TestJanelaCadHosp::navegaEMostraOrigem()
{
    Janela j;
    // The test expects navegador to capture exactly one URL with the http scheme after btnCNES,
    // its query carrying the CNES code of the current establishment.
    UrlRecorder navegador(QStringLiteral("http"));
    j.abre([&] {
        PainelEstabelecimento *p = j.janela.painel();
        QCOMPARE(j.janela.IdAtual(), 1);
        // The CNPJ is shown with its mask in the field.
        QCOMPARE(p->MedCNPJ->text(), QStringLiteral("61.023.456/0001-61"));
        QCOMPARE(j.rotulo("lblOrigem")->text(), QStringLiteral("Enviado pela KDV"));
        QCOMPARE(j.rotulo("lblQuantidade")->text(), QStringLiteral("30 Registro(s)"));
        QVERIFY(!j.acao("actExcluir")->isEnabled()); // received from the regulator
        // Six steps forward from establishment 1 land on 7, a locally registered one, where
        // deletion becomes enabled.
        for (int i = 0; i < 6; ++i)
            j.acao("actProximo")->trigger();
        QCOMPARE(j.janela.IdAtual(), 7);
        QCOMPARE(j.rotulo("lblOrigem")->text(), QStringLiteral("Cadastrado pelo Qelm"));
        QVERIFY(j.acao("actExcluir")->isEnabled());
        // Back to 6, so the CNES link triggered next uses establishment 6's code, expected in the
        // query as Vcodigo=2033909.
        j.acao("actAnterior")->trigger();
        QCOMPARE(j.janela.IdAtual(), 6);
        j.acao("btnCNES")->trigger();
        j.acao("actImportarVTD")->trigger();
    });
    // Checked after the window has closed: one URL opened and one call of the import callback.
    QCOMPARE(navegador.opened.size(), 1);
    QCOMPARE(navegador.opened.first().query(), QStringLiteral("Vcodigo=2033909"));
    QCOMPARE(j.importacoes, 1);
}

void TestJanelaCadHosp::incluiPelaJanela()
{
    Janela j;
    ScriptedPrompter prompter;
    j.abre([&] {
        PainelEstabelecimento *p = j.janela.painel();
        // Adding empties the panel; the contracting type stays disabled until a hospital type that
        // uses it is chosen.
        j.acao("actAdicionar")->trigger();
        QVERIFY(p->MedCNPJ->text().isEmpty());
        QVERIFY(!p->cmbTipoContratacao->isEnabled());
        Janela::escolhe(p->lkpClassifHospital, QStringLiteral("Assistência Hospitalar"));
        p->edtCNES->setText(QStringLiteral("2201011"));
        // Typed key by key so the mask applies; documento() returns the digits without the mask
        // characters.
        QTest::keyClicks(p->MedCNPJ, QStringLiteral("58.123.467/0001-09"));
        QCOMPARE(p->documento(), QStringLiteral("58123467000109"));
        p->edRazao->setText(QStringLiteral("Hospital Santa Terezinha de Bauru Ltda"));
        Janela::escolhe(p->cmbTipoHospital, QStringLiteral("Contratualizado"));
        QVERIFY(p->cmbTipoContratacao->isEnabled());
        // Indirect contracting is what enables the intermediary operator field.
        Janela::escolhe(p->cmbTipoContratacao, QStringLiteral("Indireta"));
        QVERIFY(p->edtRegOperIntermed->isEnabled());
        p->edtRegOperIntermed->setText(QStringLiteral("301337"));
        p->dblookcmbUF->setCurrentIndex(p->dblookcmbUF->findText(QStringLiteral("SP")));
        p->DblookcmbMunicipios->setCurrentIndex(p->DblookcmbMunicipios->findText(QStringLiteral("BAURU")));
        p->edtDataContratacao->setText(QStringLiteral("15/01/2004"));
        p->edtDataVinculo->setText(QStringLiteral("01/02/2004"));
        Janela::escolhe(p->cmbDispServicos, QStringLiteral("Total"));
        p->chkUrgencia->setChecked(true);
        // No message means every field passed; the new record gets id 31 and the window goes back
        // to browsing.
        j.acao("actCadastrar")->trigger();
        QVERIFY(prompter.messages.isEmpty());
        QCOMPARE(j.janela.IdAtual(), 31);
        QCOMPARE(j.rotulo("lblQuantidade")->text(), QStringLiteral("31 Registro(s)"));
        QCOMPARE(j.janela.EstadoCadastro(), TfrmModeloCadastro::Estado::Consulta);
    });
    // Read straight from the database after closing: the CNPJ is stored without its mask, the link
    // date in ISO form with a time, and the urgency box as S.
    const QVariantMap linha =
        SqlRows::first(j.modulos.demo.conexao().ADOConnection(),
                       QStringLiteral("SELECT * FROM TB_Estab_Saude WHERE ID_ESTB_SAUD = 31"));
    QCOMPARE(linha.value("CD_CNPJ_ESTB_SAUD").toString(), QStringLiteral("58123467000109"));
    QCOMPARE(linha.value("CD_OPER_INTERMEDIADORA").toString(), QStringLiteral("301337"));
    QCOMPARE(linha.value("ID_MUNC").toInt(), 3506003);
    QCOMPARE(linha.value("DT_VINCULO_OPER").toString(), QStringLiteral("2004-02-01 00:00:00"));
    QCOMPARE(linha.value("LG_URGENCIA_EMERGENCIA").toString(), QStringLiteral("S"));
}

void TestJanelaCadHosp::recusaMantemEdicao()
{
    Janela j;
    ScriptedPrompter prompter;
    j.abre([&] {
        j.acao("actAdicionar")->trigger();
        // An empty record is refused first on the classification, and the window stays in
        // inclusion.
        j.acao("actCadastrar")->trigger();
        QCOMPARE(prompter.messages.last().text,
                 QStringLiteral("Selecione a Classificação do Estabelecimento de Saúde"));
        QCOMPARE(j.janela.EstadoCadastro(), TfrmModeloCadastro::Estado::Inclusao);
        // A day that does not exist in that month is refused.
        j.janela.painel()->edtDataVinculo->setText(QStringLiteral("31/02/2004"));
        j.acao("actCadastrar")->trigger();
        // The second attempt ends on the date message even though the classification is still
        // missing.
        QCOMPARE(prompter.messages.last().text, QStringLiteral("Data inválida: 31/02/2004"));
        // Cancel brings back record 1 with its saved name.
        j.acao("actCancelar")->trigger();
        QCOMPARE(j.janela.IdAtual(), 1);
        QCOMPARE(j.janela.painel()->edRazao->text(),
                 QStringLiteral("Hospital Santa Cecília de São Paulo S.A."));
    });
    // Still 30 rows: the refused attempts wrote nothing.
    QCOMPARE(SqlRows::value(j.modulos.demo.conexao().ADOConnection(),
                            QStringLiteral("SELECT COUNT(*) FROM TB_Estab_Saude"))
                 .toInt(),
             30);
}

void TestJanelaCadHosp::regrasDosCampos()
{
    Janela j;
    j.abre([&] {
        PainelEstabelecimento *p = j.janela.painel();
        j.acao("actAlterar")->trigger(); // establishment 1: own hospital, linked to hospital plans
        QVERIFY(!p->cmbTipoContratacao->isEnabled());
        QVERIFY(!p->edtDataContratacao->isEnabled());
        QVERIFY(p->edtDataVinculo->isEnabled());
        // This classification disables the urgency box and unchecks it.
        Janela::escolhe(p->lkpClassifHospital, QStringLiteral("Demais Estabelecimentos de Saúde"));
        QVERIFY(!p->chkUrgencia->isEnabled());
        QVERIFY(!p->chkUrgencia->isChecked());
        p->edtCNES->setText(QStringLiteral("123"));
        // setText does not emit editingFinished, so it is emitted by hand; the handler pads the
        // CNES to seven digits with leading zeros, turning 123 into 0000123.
        emit p->edtCNES->editingFinished();
        QCOMPARE(p->edtCNES->text(), QStringLiteral("0000123"));
        j.acao("actCancelar")->trigger();
        // Cancel restores the saved record, whose urgency box was checked.
        QVERIFY(p->chkUrgencia->isChecked());
    });
}

void TestJanelaCadHosp::jornadasDeTeclado_data()
{
    // passos go to PercorreComTeclado; respostas are queued for the questions in the order they
    // are asked; aberta is the expected visibility, estado a TfrmModeloCadastro::Estado as int,
    // foco the object name of the focused widget, or empty to skip that check, and mensagens the
    // texts shown, in order.
    QTest::addColumn<QStringList>("passos");
    QTest::addColumn<QList<Prompter::Button>>("respostas");
    QTest::addColumn<bool>("aberta");
    QTest::addColumn<int>("estado");
    QTest::addColumn<QString>("foco");
    QTest::addColumn<QStringList>("mensagens");

    using E = TfrmModeloCadastro::Estado;
    const QString descarta = QStringLiteral("As informações digitadas não foram gravadas. Deseja descartá-las?");
    const QList<Prompter::Button> nenhuma;
    QTest::newRow("Insert starts at the document") << QStringList{"Ins"} << nenhuma << true << int(E::Inclusao)
                                                   << "MedCNPJ" << QStringList{};
    QTest::newRow("Ctrl+N the same") << QStringList{"Ctrl+N"} << nenhuma << true << int(E::Inclusao) << "MedCNPJ"
                                     << QStringList{};
    QTest::newRow("F2 starts at the document") << QStringList{"F2"} << nenhuma << true << int(E::Alteracao)
                                               << "MedCNPJ" << QStringList{};
    QTest::newRow("Enter on an empty record lands on the classification")
        << QStringList{"Ins", "Return"} << nenhuma << true << int(E::Inclusao) << "lkpClassifHospital"
        << QStringList{"Selecione a Classificação do Estabelecimento de Saúde"};
    QTest::newRow("a wrong CNPJ left behind: Enter lands back on it")
        << QStringList{"F2", "Ctrl+A", "=11222333000199", "Tab", "Return"} << nenhuma << true << int(E::Alteracao)
        << "MedCNPJ" << QStringList{"CNPJ do Estabelecimento de Saúde inválido"};
    // No keeps the edit, so focus stays on the document field and nothing is saved.
    QTest::newRow("Escape after typing asks; No keeps the edit")
        << QStringList{"Ins", "=123", "Esc"} << QList<Prompter::Button>{Prompter::No} << true << int(E::Inclusao)
        << "MedCNPJ" << QStringList{descarta};
    QTest::newRow("Escape after typing asks; Yes ends it")
        << QStringList{"F2", "=9", "Esc"} << QList<Prompter::Button>{Prompter::Yes} << true << int(E::Consulta)
        << "" << QStringList{descarta};
    QTest::newRow("Escape with nothing typed ends the edit at once")
        << QStringList{"F2", "Esc"} << nenhuma << true << int(E::Consulta) << "" << QStringList{};
    // Escape closes the window only while browsing; during an edit it ends the edit instead.
    QTest::newRow("Escape while browsing closes the window")
        << QStringList{"Esc"} << nenhuma << false << int(E::Consulta) << "" << QStringList{};
}

void TestJanelaCadHosp::jornadasDeTeclado()
{
    QFETCH(QStringList, passos);
    QFETCH(QList<Prompter::Button>, respostas);
    QFETCH(bool, aberta);
    QFETCH(int, estado);
    QFETCH(QString, foco);
    QFETCH(QStringList, mensagens);

    Janela j;
    ScriptedPrompter prompter;
    // Queued before the window opens, so the first questions shown consume them in order.
    for (const Prompter::Button resposta : respostas)
        prompter.answers.enqueue(resposta);
    j.abre([&] {
        // Keys go to the active window, so the steps wait until this window has become active.
        QVERIFY(QTest::qWaitForWindowActive(&j.janela));
        PercorreComTeclado(j.janela, passos);
        QCOMPARE(j.janela.isVisible(), aberta);
        QCOMPARE(int(j.janela.EstadoCadastro()), estado);
        // Rows that end outside an edit leave foco empty and skip the focus check.
        if (!foco.isEmpty()) {
            QVERIFY(QApplication::focusWidget());
            QCOMPARE(QApplication::focusWidget()->objectName(), foco);
        }
    });
    QStringList mostradas;
    // Read after the window has closed, so every message of the journey is compared in order.
    for (const ScriptedPrompter::Shown &mensagem : prompter.messages)
        mostradas.append(mensagem.text);
    QCOMPARE(mostradas, mensagens);
    // Every journey must end without writing: still 30 rows, and establishment 1 keeps its stored
    // CNPJ, even in the row that typed a wrong one.
    QCOMPARE(SqlRows::value(j.modulos.demo.conexao().ADOConnection(),
                            QStringLiteral("SELECT COUNT(*) FROM TB_Estab_Saude"))
                 .toInt(),
             30);
    QCOMPARE(SqlRows::value(j.modulos.demo.conexao().ADOConnection(),
                            QStringLiteral("SELECT CD_CNPJ_ESTB_SAUD FROM TB_Estab_Saude WHERE ID_ESTB_SAUD = 1"))
                 .toString(),
             QStringLiteral("61023456000161"));
}

void TestJanelaCadHosp::digitacaoRecusadaAparece_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("mostrado");
    QTest::addColumn<int>("recusas");
    QTest::newRow("CNES") << "edtCNES"
                          << "2201011"
                          << "2201011" << 0;
    // Both letters are refused, leaving five digits and two recusado signals.
    QTest::newRow("letters in a CNES") << "edtCNES"
                                       << "20ab011"
                                       << "20011" << 2;
    // Lower-case letters are shown upper case rather than refused, so no signal is emitted.
    QTest::newRow("alphanumeric CNPJ in lower case, with its mask") << "MedCNPJ"
                                                                    << "12.abc.345/01de-35"
                                                                    << "12.ABC.345/01DE-35" << 0;
    // The symbol is dropped with one signal.
    QTest::newRow("symbol in a CNPJ") << "MedCNPJ"
                                      << "58#123"
                                      << "58123" << 1;
}

// What a field cannot take stays out of it with a word on why; nothing typed changes silently.
void TestJanelaCadHosp::digitacaoRecusadaAparece()
{
    QFETCH(QString, campo);
    QFETCH(QString, digitado);
    QFETCH(QString, mostrado);
    QFETCH(int, recusas);
    Janela j;
    j.abre([&] {
        j.acao("actAdicionar")->trigger();
        auto *edit = j.janela.painel()->findChild<QLineEdit *>(campo);
        QVERIFY(edit);
        // qobject_cast returns null unless the field's validator is a RecusaCaracteres, which
        // fails the row.
        auto *recusa = qobject_cast<const RecusaCaracteres *>(edit->validator());
        QVERIFY(recusa);
        // validator() returns a const pointer while QSignalSpy needs a non-const object, hence the
        // cast.
        QSignalSpy avisos(const_cast<RecusaCaracteres *>(recusa), &RecusaCaracteres::recusado);
        edit->setFocus();
        QTest::keyClicks(edit, digitado);
        QCOMPARE(edit->text(), mostrado);
        QCOMPARE(avisos.size(), recusas);
        // The first argument of the first signal is the reason shown, which must not be empty.
        if (recusas > 0)
            QVERIFY(!avisos.first().first().toString().isEmpty());
        // Cancel leaves the new record unsaved before abre closes the window.
        j.acao("actCancelar")->trigger();
    });
}

QTEST_MAIN(TestJanelaCadHosp)
#include "tst_janelacadhosp.moc"
