/*
 * Exercises the register window template and the dialog template against a throwaway database.
 * Before each test, init creates a temporary directory holding a database with two three-row
 * tables, one with the LG_NOVO column and one without, plus a ScriptedPrompter that records
 * questions and hands out queued answers; cleanup drops all three. JanelaCadastro is the smallest
 * register: one table model sorted by ID and one NOME text box. Tests drive it by triggering
 * actions, clicking buttons or sending keys, then compare the window's mode, enabled actions and
 * labels with the rows actually stored.
 */
#include <memory>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "widgets/TfrmModDialogo.h"
#include "widgets/TfrmModeloCadastro.h"
#include "platform/SqlConnection.h"
#include "support/ScriptedPrompter.h"
#include "support/Teclado.h"

namespace {

// A register over one table with its NOME column in a text box.
class JanelaCadastro : public TfrmModeloCadastro {
public:
    // The line edit lives in pnlDados, the panel the tests expect to be enabled only while
    // inserting or editing, and is mapped to NOME after the model is defined.
    JanelaCadastro(const QSqlDatabase &db, const QString &tabela)
    {
        SetTitulo(QStringLiteral("Cadastro de Teste"));
        auto *modelo = new QSqlTableModel(this, db);
        modelo->setTable(tabela);
        // Sorting by ID keeps the browsing order the same as nomes(), which also orders by ID.
        modelo->setSort(0, Qt::AscendingOrder);
        DefineCadastro(modelo);
        auto *nome = new QLineEdit(pnlDados);
        nome->setObjectName(QStringLiteral("edtNome"));
        (new QVBoxLayout(pnlDados))->addWidget(nome);
        MapeiaCampo(nome, QStringLiteral("NOME"));
    }

    // Sets the mode and returns at once without running the dialog, so tests keep driving the
    // window afterwards.
    int AbreCadastro(bool modoInclusao) override
    {
        SetModoInclusao(modoInclusao);
        return result();
    }

    // Counts AtualizaDados calls; disponibilidade expects one more for each move to another
    // record.
    int atualizacoes = 0;

protected:
    void AtualizaDados() override { ++atualizacoes; }
};

// Ends the whole run through qFatal when the action is missing, because every caller uses the
// result directly.
QAction *acao(const QWidget &janela, const char *nome)
{
    auto *a = janela.findChild<QAction *>(QLatin1String(nome));
    if (!a)
        qFatal("no action %s", nome);
    return a;
}

// The label must exist: the lookup result is used without a check.
QString texto(const QWidget &janela, const char *nome)
{
    return janela.findChild<QLabel *>(QLatin1String(nome))->text();
}

// "1" per enabled action, in the order: adicionar excluir alterar anterior proximo pesquisar
// cadastrar cancelar sair.
QString acoesAtivas(const QWidget &janela)
{
    QString ativas;
    for (const char *nome : {"actAdicionar", "actExcluir", "actAlterar", "actAnterior", "actProximo",
                             "actPesquisar", "actCadastrar", "actCancelar", "actSair"})
        ativas += acao(janela, nome)->isEnabled() ? u'1' : u'0';
    return ativas;
}

} // namespace

class TestTemplates : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void disponibilidade_data();
    void disponibilidade();
    void incluiConfirmaECancela();
    void excluiGravaNaHora();
    void modoInclusao();
    void contaTodosOsRegistros();
    void jornadasDeTeclado_data();
    void jornadasDeTeclado();
    void fecharPerguntaAntesDeDescartar();
    void dicasMostramAsTeclas();
    void dialogo();

private:
    QSqlDatabase db() const { return m_conexao->database(); }
    QStringList nomes(const QString &tabela) const;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SqlConnection> m_conexao;
    std::unique_ptr<ScriptedPrompter> m_prompter;
};

// Runs before every test function and every data row, so each case starts from the same three rows
// in a new file.
void TestTemplates::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_conexao =
        std::make_unique<SqlConnection>(m_dir->filePath(QStringLiteral("t.db")), SqlConnection::Mode::Create);
    m_conexao->exec(
        QStringLiteral("CREATE TABLE COM_LG (ID INTEGER PRIMARY KEY, NOME TEXT(20), LG_NOVO TEXT(1))"));
    m_conexao->exec(QStringLiteral("CREATE TABLE SEM_LG (ID INTEGER PRIMARY KEY, NOME TEXT(20))"));
    // COM_LG mixes LG_NOVO values: Bia is N and the others are S.
    m_conexao->exec(
        QStringLiteral("INSERT INTO COM_LG VALUES (1, 'Ana', 'S'), (2, 'Bia', 'N'), (3, 'Caio', 'S')"));
    m_conexao->exec(QStringLiteral("INSERT INTO SEM_LG VALUES (1, 'Ana'), (2, 'Bia'), (3, 'Caio')"));
    // Tests queue answers on it before the step that asks the question.
    m_prompter = std::make_unique<ScriptedPrompter>();
}

void TestTemplates::cleanup()
{
    // Released in reverse order of creation, so the connection closes before its directory is
    // removed.
    m_prompter.reset();
    m_conexao.reset();
    m_dir.reset();
}

QStringList TestTemplates::nomes(const QString &tabela) const
{
    // Reads straight from the database, not through the window, so it shows what was really saved.
    QSqlQuery consulta = m_conexao->exec(QStringLiteral("SELECT NOME FROM %1 ORDER BY ID").arg(tabela));
    QStringList lidos;
    while (consulta.next())
        lidos.append(consulta.value(0).toString());
    return lidos;
}

void TestTemplates::disponibilidade_data()
{
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<int>("linha");
    QTest::addColumn<QString>("ativas");
    QTest::addColumn<QString>("origem");
    QTest::addColumn<QColor>("cor");

    // One digit per action, in acoesAtivas order: on the first row Anterior is off, and Cadastrar
    // and Cancelar stay off while browsing.
    QTest::newRow("LG_NOVO S, first") << "COM_LG" << 0 << "111011001"
                                      << "Cadastrado pelo Qelm" << QColor(Qt::black);
    // An N row turns Excluir and Alterar off and shows the other origin text in dark blue.
    QTest::newRow("LG_NOVO N, middle") << "COM_LG" << 1 << "100111001"
                                       << "Enviado pela KDV" << QColor(Qt::darkBlue);
    QTest::newRow("LG_NOVO S, last") << "COM_LG" << 2 << "111101001"
                                     << "Cadastrado pelo Qelm" << QColor(Qt::black);
    // Without the column no origin text is shown, and on a middle row every browsing action except
    // Cadastrar and Cancelar is on.
    QTest::newRow("no LG_NOVO, middle") << "SEM_LG" << 1 << "111111001"
                                        << "" << QColor(Qt::black);
}

void TestTemplates::disponibilidade()
{
    QFETCH(QString, tabela);
    QFETCH(int, linha);
    QFETCH(QString, ativas);
    QFETCH(QString, origem);
    QFETCH(QColor, cor);

    JanelaCadastro janela(db(), tabela);
    QCOMPARE(janela.TemLgNovo(), tabela == u"COM_LG");
    const int atualizacoesIniciais = janela.atualizacoes;
    // Each trigger moves one record, and both the text box and the update counter must follow.
    for (int i = 0; i < linha; ++i)
        acao(janela, "actProximo")->trigger();

    QCOMPARE(janela.findChild<QLineEdit *>(QStringLiteral("edtNome"))->text(), nomes(tabela).at(linha));
    QCOMPARE(janela.atualizacoes, atualizacoesIniciais + linha);
    QCOMPARE(acoesAtivas(janela), ativas);
    QVERIFY(!janela.findChild<QWidget *>(QStringLiteral("pnlDados"))->isEnabled());
    QCOMPARE(texto(janela, "lblOrigem"), origem);
    QCOMPARE(janela.findChild<QLabel *>(QStringLiteral("lblOrigem"))->palette().color(QPalette::WindowText),
             cor);
    // The title carries the current mode in brackets.
    QCOMPARE(janela.windowTitle(), QStringLiteral("Cadastro de Teste [Consulta]"));
}

void TestTemplates::incluiConfirmaECancela()
{
    JanelaCadastro janela(db(), QStringLiteral("COM_LG"));
    auto *nome = janela.findChild<QLineEdit *>(QStringLiteral("edtNome"));

    // Adding turns off every action except Cadastrar and Cancelar and unlocks the data panel; the
    // count still shows 3 until the insert is confirmed.
    acao(janela, "actAdicionar")->trigger();
    QCOMPARE(janela.windowTitle(), QStringLiteral("Cadastro de Teste [Inclusão]"));
    QCOMPARE(acoesAtivas(janela), QStringLiteral("000000110"));
    QVERIFY(janela.findChild<QWidget *>(QStringLiteral("pnlDados"))->isEnabled());
    QCOMPARE(texto(janela, "lblQuantidade"), QStringLiteral("3 Registro(s)"));
    nome->setText(QStringLiteral("Davi"));
    // Confirming saves the row and returns to browsing on the new record, with the result set to
    // Accepted.
    janela.findChild<QPushButton *>(QStringLiteral("btnConfirmar"))->click();

    QCOMPARE(janela.result(), int(QDialog::Accepted));
    QCOMPARE(janela.EstadoCadastro(), TfrmModeloCadastro::Estado::Consulta);
    QCOMPARE(nomes(QStringLiteral("COM_LG")), (QStringList{"Ana", "Bia", "Caio", "Davi"}));
    QCOMPARE(nome->text(), QStringLiteral("Davi"));
    QCOMPARE(texto(janela, "lblQuantidade"), QStringLiteral("4 Registro(s)"));

    // Anterior from Davi goes to Caio, which is then edited; the typed s gives the cancel
    // something to ask about.
    acao(janela, "actAnterior")->trigger();
    acao(janela, "actAlterar")->trigger();
    QCOMPARE(janela.windowTitle(), QStringLiteral("Cadastro de Teste [Alteraão]"));
    QTest::keyClicks(nome, QStringLiteral("s"));
    // The queued Yes answers the discard question, which puts Caio back.
    m_prompter->answers.enqueue(Prompter::Yes);
    janela.findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();

    // Cancelar ends the edit, after asking about what was typed; the window stays open.
    QCOMPARE(m_prompter->messages.size(), 1);
    QCOMPARE(m_prompter->messages.first().kind, Prompter::Kind::Confirmation);
    QCOMPARE(janela.result(), int(QDialog::Accepted));
    QCOMPARE(janela.windowTitle(), QStringLiteral("Cadastro de Teste [Consulta]"));
    QCOMPARE(nome->text(), QStringLiteral("Caio"));
    QCOMPARE(nomes(QStringLiteral("COM_LG")), (QStringList{"Ana", "Bia", "Caio", "Davi"}));
}

void TestTemplates::excluiGravaNaHora()
{
    JanelaCadastro janela(db(), QStringLiteral("COM_LG"));
    QVERIFY(!janela.DadosAlterados());

    // Excluir deletes at once, asks nothing, and moves to the next record.
    acao(janela, "actExcluir")->trigger();

    // DadosAlterados turns true once the deletion has been written.
    QVERIFY(janela.DadosAlterados());
    QCOMPARE(nomes(QStringLiteral("COM_LG")), (QStringList{"Bia", "Caio"}));
    QCOMPARE(texto(janela, "lblQuantidade"), QStringLiteral("2 Registro(s)"));
    QCOMPARE(janela.findChild<QLineEdit *>(QStringLiteral("edtNome"))->text(), QStringLiteral("Bia"));
    QVERIFY(!acao(janela, "actExcluir")->isEnabled()); // Bia came from the regulator
    QVERIFY(m_prompter->messages.isEmpty());
}

void TestTemplates::modoInclusao()
{
    JanelaCadastro janela(db(), QStringLiteral("SEM_LG"));
    acao(janela, "actProximo")->trigger();

    // Turning inclusion on and back off drops the empty insert, and the box then shows Ana, the
    // first row, not Bia where browsing had been.
    janela.SetModoInclusao(true);
    QCOMPARE(janela.EstadoCadastro(), TfrmModeloCadastro::Estado::Inclusao);
    janela.SetModoInclusao(false);
    QCOMPARE(janela.EstadoCadastro(), TfrmModeloCadastro::Estado::Consulta);
    QCOMPARE(janela.findChild<QLineEdit *>(QStringLiteral("edtNome"))->text(), QStringLiteral("Ana"));
    QCOMPARE(nomes(QStringLiteral("SEM_LG")).size(), 3); // the unsaved insert is dropped

    // When inclusion is not allowed, asking for inclusion mode leaves the window browsing.
    janela.SetPermiteIncluir(false);
    janela.SetModoInclusao(true);
    QCOMPARE(janela.EstadoCadastro(), TfrmModeloCadastro::Estado::Consulta);
}

void TestTemplates::contaTodosOsRegistros()
{
    // The recursive query adds IDs 4 to 1234, so the table holds 1234 rows, and the label groups
    // the thousands with a dot.
    m_conexao->exec(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 4 UNION ALL SELECT i + 1 FROM n WHERE i < 1234) "
                       "INSERT INTO SEM_LG SELECT i, 'Nome ' || i FROM n"));
    JanelaCadastro janela(db(), QStringLiteral("SEM_LG"));

    QCOMPARE(texto(janela, "lblQuantidade"), QStringLiteral("1.234 Registro(s)"));
}

void TestTemplates::jornadasDeTeclado_data()
{
    QTest::addColumn<bool>("inclusao");
    QTest::addColumn<QStringList>("passos");
    QTest::addColumn<QList<Prompter::Button>>("respostas");
    QTest::addColumn<bool>("aberta");
    QTest::addColumn<int>("estado");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QStringList>("gravados");
    QTest::addColumn<int>("perguntas");

    using E = TfrmModeloCadastro::Estado;
    const QStringList tres{"Ana", "Bia", "Caio"};
    const QStringList quatro{"Ana", "Bia", "Caio", "Davi"};
    // Steps are key names, and those starting with = stand for typed text, judging by the fields
    // they leave; Enter confirms and also closes the window.
    QTest::newRow("Insert, type, Enter saves and closes")
        << false << QStringList{"Ins", "=Davi", "Return"} << QList<Prompter::Button>{} << false << int(E::Consulta)
        << "Davi" << quatro << 0;
    QTest::newRow("Ctrl+N the same") << false << QStringList{"Ctrl+N", "=Davi", "Return"} << QList<Prompter::Button>{}
                                     << false << int(E::Consulta) << "Davi" << quatro << 0;
    QTest::newRow("Escape with nothing typed cancels at once")
        << false << QStringList{"Ins", "Esc"} << QList<Prompter::Button>{} << true << int(E::Consulta) << "Ana" << tres
        << 0;
    // Escape after typing asks first; No keeps the insert and its text, and nothing is saved.
    QTest::newRow("Escape after typing asks; No keeps the text")
        << false << QStringList{"Ins", "=Davi", "Esc"} << QList<Prompter::Button>{Prompter::No} << true
        << int(E::Inclusao) << "Davi" << tres << 1;
    QTest::newRow("Escape after typing asks; Yes discards it")
        << false << QStringList{"Ins", "=Davi", "Esc"} << QList<Prompter::Button>{Prompter::Yes} << true
        << int(E::Consulta) << "Ana" << tres << 1;
    // Ctrl+PgDown moves to Bia before F2, so the edit and its undo act on Bia.
    QTest::newRow("F2 edits the record shown, Escape and Yes put it back")
        << false << QStringList{"Ctrl+PgDown", "F2", "=x", "Esc"} << QList<Prompter::Button>{Prompter::Yes} << true
        << int(E::Consulta) << "Bia" << tres << 1;
    // Typed text is added to the shown value: Bia plus na saves Biana.
    QTest::newRow("F2, type, Enter saves the change")
        << false << QStringList{"Ctrl+PgDown", "F2", "=na", "Return"} << QList<Prompter::Button>{} << false
        << int(E::Consulta) << "Biana" << QStringList{"Ana", "Biana", "Caio"} << 0;
    QTest::newRow("Ctrl+PgDown twice, Ctrl+PgUp once")
        << false << QStringList{"Ctrl+PgDown", "Ctrl+PgDown", "Ctrl+PgUp"} << QList<Prompter::Button>{} << true
        << int(E::Consulta) << "Bia" << tres << 0;
    QTest::newRow("Ctrl+Del deletes the record shown")
        << false << QStringList{"Ctrl+PgDown", "Ctrl+Del"} << QList<Prompter::Button>{} << true << int(E::Consulta)
        << "Caio" << QStringList{"Ana", "Caio"} << 0;
    // While browsing, Escape closes the window; during an insert or edit it cancels instead.
    QTest::newRow("Escape while browsing closes") << false << QStringList{"Esc"} << QList<Prompter::Button>{} << false
                                                  << int(E::Consulta) << "Ana" << tres << 0;
    // Opened for inclusion, Escape with nothing typed closes the window instead of returning to
    // browsing.
    QTest::newRow("opened to insert: Escape with nothing typed leaves")
        << true << QStringList{"Esc"} << QList<Prompter::Button>{} << false << int(E::Consulta) << "Ana" << tres
        << 0;
    QTest::newRow("opened to insert: typed, Escape, No stays")
        << true << QStringList{"=Davi", "Esc"} << QList<Prompter::Button>{Prompter::No} << true
        << int(E::Inclusao) << "Davi" << tres << 1;
}

void TestTemplates::jornadasDeTeclado()
{
    QFETCH(bool, inclusao);
    QFETCH(QStringList, passos);
    QFETCH(QList<Prompter::Button>, respostas);
    QFETCH(bool, aberta);
    QFETCH(int, estado);
    QFETCH(QString, campo);
    QFETCH(QStringList, gravados);
    QFETCH(int, perguntas);

    JanelaCadastro janela(db(), QStringLiteral("SEM_LG"));
    janela.show();
    // Keys reach the window only when it is active.
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    // AbreCadastro only sets the mode here, so the window stays shown for the keys.
    janela.AbreCadastro(inclusao);
    for (const Prompter::Button resposta : respostas)
        m_prompter->answers.enqueue(resposta);

    PercorreComTeclado(janela, passos);

    QCOMPARE(janela.isVisible(), aberta);
    QCOMPARE(int(janela.EstadoCadastro()), estado);
    QCOMPARE(janela.findChild<QLineEdit *>(QStringLiteral("edtNome"))->text(), campo);
    QCOMPARE(nomes(QStringLiteral("SEM_LG")), gravados);
    QCOMPARE(m_prompter->messages.size(), perguntas);
}

void TestTemplates::fecharPerguntaAntesDeDescartar()
{
    JanelaCadastro janela(db(), QStringLiteral("SEM_LG"));
    janela.show();
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    // F2 starts editing Ana and =s types into it, so closing has changes to ask about.
    PercorreComTeclado(janela, {"F2", "=s"});

    m_prompter->answers.enqueue(Prompter::No);
    // Closing asks first; No keeps the window open and still editing.
    janela.close();
    QVERIFY(janela.isVisible());
    QCOMPARE(janela.EstadoCadastro(), TfrmModeloCadastro::Estado::Alteracao);

    // Yes closes the window and drops the edit, leaving the stored names as they were.
    m_prompter->answers.enqueue(Prompter::Yes);
    janela.close();
    QVERIFY(!janela.isVisible());
    QCOMPARE(m_prompter->messages.size(), 2);
    QCOMPARE(nomes(QStringLiteral("SEM_LG")), (QStringList{"Ana", "Bia", "Caio"}));
}

void TestTemplates::dicasMostramAsTeclas()
{
    JanelaCadastro janela(db(), QStringLiteral("SEM_LG"));
    janela.show();

    // Each tooltip names the action followed by its shortcuts in parentheses.
    const QList<std::pair<const char *, QString>> dicas{
        {"actAdicionar", "Incluir (Ins ou Ctrl+N)"}, {"actAlterar", "Alterar (F2)"},
        {"actExcluir", "Excluir (Ctrl+Del)"},        {"actAnterior", "Anterior (Ctrl+PgUp)"},
        {"actProximo", "Próximo (Ctrl+PgDown)"},     {"actPesquisar", "Pesquisar (Ctrl+F)"},
        {"actSair", "Sair (Esc)"}};
    for (const auto &[nome, dica] : dicas)
        QCOMPARE(acao(janela, nome)->toolTip(), dica);
    janela.hide();
    janela.show(); // a second showing adds nothing
    QCOMPARE(acao(janela, "actAdicionar")->toolTip(), QStringLiteral("Incluir (Ins ou Ctrl+N)"));
}

void TestTemplates::dialogo()
{
    TfrmModDialogo dialogo;
    // Added to pnlConteudo after construction, yet still expected to get the pointing-hand cursor.
    auto *adicionado = new QToolButton(dialogo.findChild<QWidget *>(QStringLiteral("pnlConteudo")));
    dialogo.show();

    QCOMPARE(dialogo.windowTitle(), QStringLiteral("Tela de Modelo de Dialogo"));
    auto *confirma = dialogo.findChild<QPushButton *>(QStringLiteral("btnConfirma"));
    auto *cancelar = dialogo.findChild<QPushButton *>(QStringLiteral("btnCancelar"));
    QCOMPARE(confirma->toolTip(), QStringLiteral("Confirmar"));
    QCOMPARE(cancelar->toolTip(), QStringLiteral("Cancelar"));
    QCOMPARE(adicionado->cursor().shape(), Qt::PointingHandCursor);
    // Cancelar rejects the dialog.
    cancelar->click();
    QCOMPARE(dialogo.result(), int(QDialog::Rejected));
}

QTEST_MAIN(TestTemplates)
#include "tst_templates.moc"
