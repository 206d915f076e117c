/*
 * Drives the clause registry window and its report dialog against the demo database plus two added
 * clauses. The window is browse-only and is moved with its toolbar actions, as a user would. The
 * tests check the shown fields, the attribute panel, the status label, hidden editing actions, the
 * search lookup, the restoring of the shared segmentation list, and the report's rows and
 * ordering. Modal dialogs are closed either by ModalCloser or by a zero-delay timer that runs
 * inside their event loop.
 */
#include <QtTest>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>

#include "clauses/TdmClausula.h"
#include "clauses/ui/PainelAtributoClausula.h"
#include "clauses/ui/TfrmCadClausula.h"
#include "clauses/ui/TfrmDlgPrintClausula.h"
#include "data/TDmConexao.h"
#include "data/modules/SqlRows.h"
#include "data/modules/TdmLookup.h"
#include "reports/ui/TfrmPreviewQR.h"
#include "support/DemoModules.h"
#include "support/ModalCloser.h"
#include "support/ScriptedPrompter.h"
#include "widgets/TfrmConsulta.h"

namespace {

// The demo's eight clauses of operator 123455, plus one of a kind varying by form of access and one
// of another operator.
struct Cenario {
    // Members are initialized in declaration order. lookup must follow modulos, and come before
    // servicos and clausula, which take it by reference.
    DemoModules modulos;
    TdmLookup lookup{modulos.demo.conexao()};
    ReportServices servicos{modulos.demo.conexao(), modulos.reqInfo, modulos.plano, lookup, modulos.info};
    TdmClausula clausula{modulos.demo.conexao(), modulos.reqInfo.Operadora(), lookup};

    Cenario()
    {
        // Key 9 is of a kind that varies by form of access. Key 10 belongs to another operator and
        // must never reach this operator's report.
        modulos.demo.exec(QStringLiteral(
            "INSERT INTO TB_CLAUSULA_OPERADORA (CD_CLAUSULA_OPERADORA, CD_OPER, CD_TIPO_CLAUSULA, "
            "CD_IDENTIFICACAO_TEXTO, DE_CLAUSULA_OPERADORA, CD_FORMA_ACESSO, CD_STATUS_ENVIO) VALUES "
            "(9, '123455', 15, 'CG-LE-001', 'Livre escolha com reembolso', 'S', 0), "
            "(10, '654321', 7, 'OUT-SEG-001', 'Segmentação de outra operadora', NULL, 0)"));
    }
    QSqlDatabase db() { return modulos.demo.conexao().ADOConnection(); }
};

// A missing child name stops the whole run through qFatal instead of failing one check with a null
// pointer.
template <typename T> T *filho(QObject &pai, const char *nome)
{
    T *achado = pai.findChild<T *>(QLatin1String(nome));
    if (!achado)
        qFatal("missing %s", nome);
    return achado;
}

// Moves the window to a clause by the toolbar, as the user would; the window lists clauses by key.
void vaiPara(Cenario &c, TfrmCadClausula &janela, int clausula)
{
    QAction *anterior = filho<QAction>(janela, "actAnterior");
    // Steps back until the previous action is disabled, which is the first record.
    while (anterior->isEnabled())
        anterior->trigger();
    // Reaching key N takes N−1 steps from the first, which holds only while the window's keys run
    // from 1 without gaps.
    for (int i = 1; i < clausula; ++i)
        filho<QAction>(janela, "actProximo")->trigger();
    const QString codigo = SqlRows::value(c.db(), QStringLiteral("SELECT CD_IDENTIFICACAO_TEXTO FROM "
                                                                "TB_CLAUSULA_OPERADORA WHERE CD_CLAUSULA_OPERADORA = ?"),
                                          {clausula})
                               .toString();
    // QCOMPARE inside this helper only returns from the helper on failure. The calling test still
    // records the failure.
    QCOMPARE(janela.edtCodigo->text(), codigo);
}

int contaLinhas(PreparedReport &relatorio, const QString &campo, QVariantList &valores)
{
    int linhas = 0;
    // Reads the cursor to its end, so the report's rows cannot be read again afterwards.
    while (relatorio.rows->next()) {
        ++linhas;
        valores.append(relatorio.rows->value(campo));
    }
    return linhas;
}

} // namespace

class TestJanelaCadClausula : public QObject {
    Q_OBJECT

private slots:
    void mostraODispositivo();
    void painelDoAtributo_data();
    void painelDoAtributo();
    void status_data();
    void status();
    void nuncaOfereceIncluirAlterarExcluir();
    void pesquisaLevaAoDispositivoEscolhido();
    void fecharDevolveListasInteiras();
    void relacaoTodosListaTodosOsTemas();
    void relacaoDeUmTemaPorIdentificacao();
};

void TestJanelaCadClausula::mostraODispositivo()
{
    Cenario c;
    TfrmCadClausula janela(c.servicos, c.clausula);
    QCOMPARE(janela.windowTitle(), QStringLiteral("Cadastro de Cláusula [Consulta]"));
    QCOMPARE(filho<QLabel>(janela, "pnlTitulo")->text(), QStringLiteral(" Cadastro de Dispositivos Contratuais"));
    // Key 6 is a published clause of the price-formation theme.
    vaiPara(c, janela, 6);
    QCOMPARE(janela.cbxTema->currentText(), QStringLiteral("Formação do Preço"));
    QCOMPARE(janela.edtTipoTema->text(), QStringLiteral("Setorial"));
    QCOMPARE(janela.edtIdentificacao->text(), QStringLiteral("Formação do preço pré-estabelecido"));
    QCOMPARE(janela.lblPublicado->text(), QStringLiteral("DISPOSITIVO PUBLICADO"));
    const QVariantMap tema = SqlRows::first(
        c.db(), QStringLiteral("SELECT TX_TIPO_CLAUSULA FROM TA_TIPO_CLAUSULA WHERE CD_TIPO_CLAUSULA = 21"));
    QVERIFY(!janela.memEntendimento->toPlainText().isEmpty());
    // The explanation memo shows the text of clause kind 21, the kind the test expects for key 6.
    QCOMPARE(janela.memEntendimento->toPlainText(), tema.value(QStringLiteral("TX_TIPO_CLAUSULA")).toString());
    // Long texts stay readable and scrollable while browsing, and never editable.
    for (QPlainTextEdit *texto : {janela.memTexto, janela.memEntendimento})
        QVERIFY(texto->isEnabled() && texto->isReadOnly());

    filho<QAction>(janela, "actProximo")->trigger();
    // Key 7 is not published, so the label clears and the explanation changes with the kind.
    QVERIFY(janela.lblPublicado->text().isEmpty());
    QVERIFY(janela.memEntendimento->toPlainText() != tema.value(QStringLiteral("TX_TIPO_CLAUSULA")).toString());
}

void TestJanelaCadClausula::painelDoAtributo_data()
{
    QTest::addColumn<int>("clausula");
    QTest::addColumn<QString>("rotulo"); // empty: no panel
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("naoOferecido"); // a value of the table the restricted list leaves out
    QTest::newRow("segmentação") << 2 << "Segmentação Assistencial" << "Ambulatorial + Hospitalar com Obstetrícia"
                                 << "Hospitalar com ou sem Obstetrícia";
    QTest::newRow("tipo de contratação") << 1 << "Tipo Contratação" << "Individual ou Familiar"
                                         << "Individual ou Familiar e Coletivo Empresarial";
    QTest::newRow("financiamento") << 6 << "Tipo de Financiamento" << "Pré-Estabelecido" << "";
    QTest::newRow("fator moderador") << 7 << "Fator Moderador" << "Co-Participação" << "";
    QTest::newRow("sem atributo") << 5 << "" << "" << "";
    QTest::newRow("forma de acesso") << 9 << "" << "" << "";
}

void TestJanelaCadClausula::painelDoAtributo()
{
    QFETCH(int, clausula);
    QFETCH(QString, rotulo);
    QFETCH(QString, valor);
    QFETCH(QString, naoOferecido);
    Cenario c;
    TfrmCadClausula janela(c.servicos, c.clausula);
    // The window is shown because isVisible is false for any child of a hidden window.
    janela.show();
    vaiPara(c, janela, clausula);
    QCOMPARE(janela.pnlAtributo->isVisible(), !rotulo.isEmpty());
    if (rotulo.isEmpty())
        return;
    QCOMPARE(janela.pnlAtributo->lblAtributo->text(), rotulo);
    QCOMPARE(janela.pnlAtributo->cbxAtributo->currentText(), valor);
    // The panel's list is restricted per clause, so certain values of the full table must be
    // absent.
    if (!naoOferecido.isEmpty())
        QCOMPARE(janela.pnlAtributo->cbxAtributo->findText(naoOferecido), -1);
}

void TestJanelaCadClausula::status_data()
{
    QTest::addColumn<int>("clausula");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QColor>("cor");
    // Sent clauses show navy text, while clauses only linked to a plan show black text.
    QTest::newRow("enviado e vinculado") << 2 << "Dispositivo já enviado à KDV" << QColor(0, 0, 128);
    QTest::newRow("vinculado") << 3 << "Dispositivo vinculado a plano" << QColor(Qt::black);
    QTest::newRow("livre") << 6 << "" << QColor();
}

void TestJanelaCadClausula::status()
{
    QFETCH(int, clausula);
    QFETCH(QString, texto);
    QFETCH(QColor, cor);
    Cenario c;
    TfrmCadClausula janela(c.servicos, c.clausula);
    vaiPara(c, janela, clausula);
    QCOMPARE(janela.lblStatus->text(), texto);
    // A free clause has empty text, and its colour is not checked.
    if (cor.isValid())
        QCOMPARE(janela.lblStatus->palette().color(QPalette::WindowText), cor);
}

void TestJanelaCadClausula::nuncaOfereceIncluirAlterarExcluir()
{
    Cenario c;
    ModalCloser fechador;
    TfrmCadClausula janela(c.servicos, c.clausula);
    // Keys 1, 6 and 10 cover a linked clause, a published one and the other operator's row.
    for (int clausula : {1, 6, 10}) {
        vaiPara(c, janela, clausula);
        for (const char *nome : {"actAdicionar", "actAlterar", "actExcluir", "actPlanos", "actImportar"}) {
            QVERIFY2(!filho<QAction>(janela, nome)->isEnabled(), nome);
            QVERIFY2(!filho<QAction>(janela, nome)->isVisible(), nome);
        }
        QVERIFY(filho<QAction>(janela, "actPesquisar")->isEnabled());
    }
    QAction *imprimir = filho<QAction>(janela, "actImprimir");
    QCOMPARE(imprimir->toolTip(), QStringLiteral("Imprime Relação de Dispositivos Contratuais"));
    QVERIFY(imprimir->isEnabled());
    imprimir->trigger();
    // ModalCloser records and closes the print dialog, listed as class and title.
    QCOMPARE(fechador.shown, QStringList{QStringLiteral("TfrmDlgPrintClausula:Relação de Dispositivos Contratuais")});
}

void TestJanelaCadClausula::pesquisaLevaAoDispositivoEscolhido()
{
    Cenario c;
    ScriptedPrompter avisos;
    TfrmCadClausula janela(c.servicos, c.clausula);
    QString titulo;
    QString enviado;
    bool achou = false;
    // Always closes the lookup, so that a failed check cannot leave it waiting.
    QTimer::singleShot(0, &janela, [&] {
        if (auto *consulta = qobject_cast<TfrmConsulta *>(QApplication::activeModalWidget())) {
            titulo = consulta->windowTitle();
            achou = consulta->Posiciona(QStringLiteral("CD_IDENTIFICACAO_TEXTO"), QStringLiteral("CG-SEG-006"));
            enviado = consulta->valor(QStringLiteral("Enviado")).toString();
            consulta->accept();
        }
    });
    filho<QAction>(janela, "actPesquisar")->trigger();
    QVERIFY(avisos.messages.isEmpty());
    QCOMPARE(titulo, QStringLiteral("Consulta de Dispositivo Contratual"));
    QVERIFY(achou);
    QCOMPARE(enviado, QStringLiteral("Sim"));
    QCOMPARE(janela.edtCodigo->text(), QStringLiteral("CG-SEG-006"));
    QCOMPARE(janela.pnlAtributo->lblAtributo->text(), QStringLiteral("Segmentação Assistencial"));
}

void TestJanelaCadClausula::fecharDevolveListasInteiras()
{
    Cenario c;
    // The lookup is shared with the window. Opening the window removes three segmentation entries,
    // and closing it must put them back.
    const qsizetype inteira = c.lookup.cdsSegmentacao().size();
    TfrmCadClausula janela(c.servicos, c.clausula);
    QCOMPARE(c.lookup.cdsSegmentacao().size(), inteira - 3);
    janela.reject();
    QCOMPARE(c.lookup.cdsSegmentacao().size(), inteira);
}

void TestJanelaCadClausula::relacaoTodosListaTodosOsTemas()
{
    Cenario c;
    ScriptedPrompter avisos;
    TfrmDlgPrintClausula dialogo(c.servicos, c.clausula);
    QCOMPARE(dialogo.windowTitle(), QStringLiteral("Relação de Dispositivos Contratuais"));
    QCOMPARE(dialogo.cbxTema->currentText(), QStringLiteral("TODOS"));
    QRadioButton *porCodigo = filho<QRadioButton>(dialogo, "rbOrdem1");
    QCOMPARE(porCodigo->text(), QStringLiteral("Código da Identificação"));
    QVERIFY(porCodigo->isChecked());

    PreparedReport relatorio = dialogo.relatorio();
    QVariantList codigos;
    contaLinhas(relatorio, QStringLiteral("CD_IDENTIFICACAO_TEXTO"), codigos);
    QStringList esperados;
    QSet<int> temasEsperados;
    for (const QVariantMap &linha :
         SqlRows::read(c.db(), QStringLiteral("SELECT CD_IDENTIFICACAO_TEXTO, CD_TIPO_CLAUSULA FROM "
                                              "TB_CLAUSULA_OPERADORA WHERE CD_OPER = '123455'"))) {
        esperados << linha.value(QStringLiteral("CD_IDENTIFICACAO_TEXTO")).toString();
        temasEsperados << linha.value(QStringLiteral("CD_TIPO_CLAUSULA")).toInt();
    }
    QVERIFY(temasEsperados.size() > 1);
    // The default order is by code, compared without case. The other operator's key 10 is not
    // expected.
    esperados.sort(Qt::CaseInsensitive);
    QStringList listados;
    for (const QVariant &codigo : codigos)
        listados << codigo.toString();
    QCOMPARE(listados, esperados);

    QString titulo;
    // Closes the preview that opens modally when printing, and records its title.
    QTimer::singleShot(0, [&] {
        if (auto *previa = qobject_cast<TfrmPreviewQR *>(QApplication::activeModalWidget())) {
            titulo = previa->windowTitle();
            previa->close();
        }
    });
    filho<QPushButton>(dialogo, "btnImprimir")->click();
    QCOMPARE(titulo, QStringLiteral("Relação de Dispositivos Contratuais"));
    QCOMPARE(dialogo.result(), int(QDialog::Accepted));
    QVERIFY(avisos.messages.isEmpty());
}

void TestJanelaCadClausula::relacaoDeUmTemaPorIdentificacao()
{
    Cenario c;
    c.modulos.demo.exec(QStringLiteral(
        "INSERT INTO TB_CLAUSULA_OPERADORA (CD_CLAUSULA_OPERADORA, CD_OPER, CD_TIPO_CLAUSULA, "
        "CD_IDENTIFICACAO_TEXTO, DE_CLAUSULA_OPERADORA, CD_SEGMENTACAO) VALUES "
        "(11, '123455', 7, 'AA-SEG-001', 'Segmentação referência', 5)"));
    TfrmDlgPrintClausula dialogo(c.servicos, c.clausula);
    dialogo.cbxTema->setCurrentText(QStringLiteral("Segmentação Assistencial"));
    filho<QRadioButton>(dialogo, "rbOrdem2")->setChecked(true);
    // The chosen theme name maps to clause kind 7.
    QCOMPARE(dialogo.tema(), std::optional<int>(7));
    PreparedReport relatorio = dialogo.relatorio();
    QVariantList identificacoes;
    contaLinhas(relatorio, QStringLiteral("DE_CLAUSULA_OPERADORA"), identificacoes);
    QCOMPARE(identificacoes, (QVariantList{QStringLiteral("Segmentação ambulatorial e hospitalar com obstetrícia"),
                                           QStringLiteral("Segmentação referência")}));
}

QTEST_MAIN(TestJanelaCadClausula)
#include "tst_janelacadclausula.moc"
