/*
 * Drives the plan windows through their widgets against a demo database, building a fresh Janelas
 * fixture in each test, and checks both what the windows show and what lands in the tables.
 * Buttons are found and clicked by object name, and list items are picked by their Qt::UserRole
 * key. A modal dialog opened by a click is handled from a zero-delay timer, which fires inside
 * that dialog's own event loop. Messages are read back from a scripted prompter, and answers are
 * queued on it before the click that asks for them. One test also closes the demo and runs the
 * command-line tool on its data folder to check and send a plan.
 */
#include <QAbstractButton>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include "CenarioAdequacao.h"
#include "data/modules/TdmLookup.h"
#include "plans/ui/ModeloManutencao.h"
#include "plans/ui/PaginaAreaAtuacao.h"
#include "plans/ui/TfrmConsPlanoTransfCancel.h"
#include "plans/ui/TfrmInfoPlano.h"
#include "plans/ui/TfrmLiberaRetifPlano.h"
#include "plans/ui/TfrmManutencaoPlano.h"
#include "support/CliProcess.h"
#include "support/DemoModules.h"
#include "support/JrtSimCopy.h"
#include "support/LeitorXlsx.h"
#include "widgets/DialogPrompter.h"

namespace {

// Members are built in declaration order: modulos must exist before lookup and servicos take its
// connection, and servicos must come after the lookup it is given.
struct Janelas {
    RespostasRoteirizadas prompter;
    DemoModules modulos;
    TdmLookup lookup{modulos.demo.conexao()};
    ReportServices servicos{modulos.demo.conexao(), modulos.reqInfo, modulos.plano, lookup, modulos.info};

    // The body runs only after every member is built, so the demo is adjusted before any window in
    // a test reads it.
    Janelas() { modulos.demo.completaParaEnvio(); }
    // Returns the first value of a query on the demo connection; the tests treat a null result as
    // meaning no row or no stored value.
    QVariant valor(const QString &sql, const QVariantList &params = {})
    {
        return SqlRows::value(modulos.demo.conexao().ADOConnection(), sql, params);
    }
};

// QVERIFY2 returns from this helper, so a missing or disabled button is reported under its object
// name and is never clicked.
void clica(QWidget *janela, const char *nome)
{
    auto *botao = janela->findChild<QAbstractButton *>(QLatin1String(nome));
    QVERIFY2(botao && botao->isEnabled(), nome);
    botao->click();
}

// Matches on the item's Qt::UserRole data, not its visible text, and selects every match without
// clearing earlier selections; an unknown key selects nothing.
void seleciona(QListWidget *lista, const QString &chave)
{
    for (int i = 0; i < lista->count(); ++i) {
        if (lista->item(i)->data(Qt::UserRole).toString() == chave)
            lista->item(i)->setSelected(true);
    }
}

// Linear search over the model's rows for the first one with this SEQ_PLANO; returns -1 when the
// plan is not listed.
int linhaDe(TfrmManutencaoPlano &janela, int seqPlano)
{
    for (int i = 0; i < janela.modelo().linhas().size(); ++i) {
        if (janela.modelo().linhas().at(i).SEQ_PLANO == seqPlano)
            return i;
    }
    return -1;
}

const int BasicoAmbulatorial = 5; // 452.105/99-3, "Estadual" without its state

} // namespace

class TestJanelasPlano : public QObject {
    Q_OBJECT

private slots:
    void infoPlanoTornaPlanoEnviavel();
    void infoPlanoRecusaEMostraOCampo();
    void infoPlanoFalhaNaGravacaoGuardaODigitado();
    void manutencaoCopiaEExclui();
    void manutencaoMostraAVerificacaoDeAgora_data();
    void manutencaoMostraAVerificacaoDeAgora();
    void manutencaoConfirmaAGravacaoDoPlano();
    void manutencaoExportaParaOArquivoEscolhido();
    void liberaPlanoEnviado();
    void transferidosECancelados();
};

// A demo plan refused by the checks for its missing state is given one in the window; the
// command-line check then accepts it and it goes out with a send.
void TestJanelasPlano::infoPlanoTornaPlanoEnviavel()
{
    Janelas j;
    TfrmInfoPlano janela(j.modulos.demo.conexao(), j.modulos.reqInfo, j.modulos.info, BasicoAmbulatorial);
    janela.show();
    // The state list lives on the Area page, so that tab must be visible before the test works in
    // it.
    QVERIFY(janela.paginas()->isTabVisible(TfrmInfoPlano::Area));
    auto *area = qobject_cast<PaginaAreaAtuacao *>(janela.paginas()->widget(TfrmInfoPlano::Area));
    // Picking SP in the available list and pressing btnUf1 moves it into the plan's list, which
    // must then hold exactly one state.
    seleciona(area->lista(QStringLiteral("lstUfsDisponiveis")), QStringLiteral("SP"));
    clica(area, "btnUf1");
    QCOMPARE(area->lista(QStringLiteral("lstUfsDoPlano"))->count(), 1);
    // Free choice only: no network is asked of it.
    clica(janela.findChild<QWidget *>(QStringLiteral("grpLivreEscolha")), "rbSim");
    clica(&janela, "btnConfirmar");
    QCOMPARE(janela.result(), int(QDialog::Accepted));
    QCOMPARE(j.prompter.textos(Prompter::Kind::Error), QStringList());
    // The window's confirmation must have written the chosen state into the plan's state table.
    QCOMPARE(j.valor(QStringLiteral("SELECT CD_UF FROM RL_PLANOS_UF WHERE SEQ_PLANO = ?"), {BasicoAmbulatorial}).toString(),
             QStringLiteral("SP"));

    // The folder is read before the demo is shut down, so the command-line runs below can open the
    // same data.
    const QString pasta = j.modulos.demo.conexao().DiretorioAplicacao();
    j.modulos.demo.encerraPrograma();
    const CliProcess::Run check = CliProcess::cli({QStringLiteral("--data-dir"), pasta, QStringLiteral("check")});
    // Neither the formatted nor the plain form of the plan's number may appear among the check's
    // complaints; on failure, only the lines containing "105" are printed, which keeps the message
    // short.
    QVERIFY2(!check.out.contains(QStringLiteral("452.105/99-3")) && !check.out.contains(QStringLiteral("452105993")),
             qPrintable(check.out.split(u'\n').filter(QStringLiteral("105")).join(u'\n')));
    QVERIFY2(check.out.contains(QStringLiteral("7 consistente(s)")), qPrintable(check.out));

    const JrtSimCopy jrt;
    // The password goes into a file inside a temporary directory, so it is removed with the
    // directory; the send reads it through --password-file rather than asking for it.
    QTemporaryDir senha;
    QFile arquivo(senha.filePath(QStringLiteral("senha")));
    QVERIFY(arquivo.open(QIODevice::WriteOnly) && arquivo.write("demo1234\n") > 0);
    arquivo.close();
    const CliProcess::Run envio =
        CliProcess::cli({QStringLiteral("--data-dir"), pasta, QStringLiteral("send"), QStringLiteral("--plans"),
                         QStringLiteral("452105993"), QStringLiteral("--password-file"), arquivo.fileName()});
    // A non-zero exit prints both output streams, so the reason for the failure shows up in the
    // test log.
    QVERIFY2(envio.exitCode == 0, qPrintable(envio.out + envio.err));
    const CliProcess::Run enviados =
        CliProcess::cli({QStringLiteral("--data-dir"), pasta, QStringLiteral("plans"), QStringLiteral("--sent")});
    // The list of sent plans may print the number in either form, so either one is accepted.
    QVERIFY2(enviados.out.contains(QStringLiteral("452.105/99-3")) || enviados.out.contains(QStringLiteral("452105993")),
             qPrintable(enviados.out));
}

// A blank start date stops the confirmation on its field, and nothing is written.
void TestJanelasPlano::infoPlanoRecusaEMostraOCampo()
{
    Janelas j;
    TfrmInfoPlano janela(j.modulos.demo.conexao(), j.modulos.reqInfo, j.modulos.info, BasicoAmbulatorial);
    janela.show();
    // Starting on another page lets the later check prove that the window moved back to the page
    // holding the field.
    janela.paginas()->setCurrentIndex(TfrmInfoPlano::Servicos);
    auto *inicio = janela.findChild<QLineEdit *>(QStringLiteral("edtInicioComercializacao"));
    inicio->clear();
    // QLineEdit::clear() does not emit textEdited, so the signal is sent by hand, as a user's edit
    // would send it.
    emit inicio->textEdited(inicio->text());
    clica(&janela, "btnConfirmar");
    // A refused confirmation leaves the dialog open instead of accepting it.
    QVERIFY(janela.isVisible());
    QCOMPARE(j.prompter.textos(Prompter::Kind::Error),
             QStringList{QStringLiteral("Selecione o \"Início da Comercialização\".")});
    QCOMPARE(janela.paginas()->currentIndex(), int(TfrmInfoPlano::DadosGerais));
    // Focus can only be checked while the window is active, so an inactive window also passes.
    QCOMPARE(QApplication::focusWidget() == inicio || inicio->hasFocus() || !janela.isActiveWindow(), true);
    // The stored start date is still present: the blank field was never saved.
    QVERIFY(!j.valor(QStringLiteral("SELECT DT_INI_COMERC FROM TB_PLANOS WHERE SEQ_PLANO = ?"), {BasicoAmbulatorial})
                 .isNull());
}

// A write that fails changes nothing and leaves the window open with what the user typed.
void TestJanelasPlano::infoPlanoFalhaNaGravacaoGuardaODigitado()
{
    Janelas j;
    // The trigger aborts every UPDATE on TB_PLANOS, so saving the plan must fail; it is created
    // before the window so the failure is hit on confirm.
    j.modulos.demo.exec(QStringLiteral("CREATE TRIGGER falha BEFORE UPDATE ON TB_PLANOS "
                                       "BEGIN SELECT RAISE(ABORT, 'falha simulada'); END"));
    TfrmInfoPlano janela(j.modulos.demo.conexao(), j.modulos.reqInfo, j.modulos.info, BasicoAmbulatorial);
    janela.show();
    auto *protocolo = janela.findChild<QLineEdit *>(QStringLiteral("edtProtocolo"));
    // Quotes, an accented letter and a non-ASCII symbol check that the typed text survives the
    // failure unchanged.
    protocolo->setText(QStringLiteral("Protocolo \"Ação\" ✓"));
    emit protocolo->textEdited(protocolo->text());
    auto *area = qobject_cast<PaginaAreaAtuacao *>(janela.paginas()->widget(TfrmInfoPlano::Area));
    seleciona(area->lista(QStringLiteral("lstUfsDisponiveis")), QStringLiteral("RJ"));
    clica(area, "btnUf1");
    clica(&janela, "btnConfirmar");

    QVERIFY(janela.isVisible());
    const QStringList erros = j.prompter.textos(Prompter::Kind::Error);
    // Exactly one error is expected, and it must begin with the generic save-failure text.
    QCOMPARE(erros.size(), 1);
    QVERIFY2(erros.first().startsWith(QStringLiteral("Houve um erro indeterminado na gravação do plano")),
             qPrintable(erros.first()));
    QCOMPARE(protocolo->text(), QStringLiteral("Protocolo \"Ação\" ✓"));
    QCOMPARE(area->lista(QStringLiteral("lstUfsDoPlano"))->count(), 1);
    // The trigger blocks only TB_PLANOS, yet no state row is left behind for the plan after the
    // failed save.
    QVERIFY(j.valor(QStringLiteral("SELECT 1 FROM RL_PLANOS_UF WHERE SEQ_PLANO = ?"), {BasicoAmbulatorial}).isNull());
    QVERIFY(j.valor(QStringLiteral("SELECT NR_ULT_PROTOCOLO_NTA FROM TB_PLANOS WHERE SEQ_PLANO = ?"), {BasicoAmbulatorial})
                .isNull());
}

// A copy is made from the selected plan and listed, then deleted with its rows.
void TestJanelasPlano::manutencaoCopiaEExclui()
{
    Janelas j;
    TfrmManutencaoPlano janela(j.servicos);
    // The row count before the copy is the baseline for both the copy and the delete.
    const int antes = janela.modelo().rowCount();
    janela.Seleciona(linhaDe(janela, BasicoAmbulatorial));
    // The answer is queued before the click, because the scripted prompter is consulted during it.
    j.prompter.answers.enqueue(Prompter::Yes);
    clica(&janela, "btnCopiar");
    QVERIFY2(janela.modelo().rowCount() == antes + 1, qPrintable(j.prompter.textos(Prompter::Kind::Error).join(u'|')));
    // The copy is read from the grid's current row, so the window must move the selection onto the
    // new plan.
    const PlanoManutencao copia = janela.modelo().linhas().at(janela.grade()->currentIndex().row());
    // The copy keeps the plan's register number but gets its own SQ_DESDOBRAMENTO.
    QCOMPARE(copia.SQ_DESDOBRAMENTO.toInt(), 51);
    QCOMPARE(copia.NR_REG_PLANO, QStringLiteral("452105993"));
    QVERIFY(janela.findChild<QAbstractButton *>(QStringLiteral("btnExcluir"))->isEnabled());
    QCOMPARE(j.prompter.textos(Prompter::Kind::Information), QStringList{"O plano foi copiado com sucesso."});

    j.prompter.answers.enqueue(Prompter::Yes);
    clica(&janela, "btnExcluir");
    QCOMPARE(janela.modelo().rowCount(), antes);
    // The check uses the copy's SEQ_PLANO, so only the copy's row has to be gone while the
    // original remains.
    QVERIFY(j.valor(QStringLiteral("SELECT 1 FROM TB_PLANOS WHERE SEQ_PLANO = ?"), {copia.SEQ_PLANO}).isNull());
    // The counter text, trailing space included, must show the count as it was before the copy.
    QCOMPARE(janela.contagem(), QStringLiteral("%1 Planos ").arg(antes));
}

// Each row stores in LG_CONSISTENTE the opposite of what a fresh check gives, so the expected
// colour can only appear if the window checks again as it opens.
void TestJanelasPlano::manutencaoMostraAVerificacaoDeAgora_data()
{
    QTest::addColumn<int>("seqPlano");
    QTest::addColumn<QString>("gravado");
    QTest::addColumn<PlanoManutencao::Cor>("cor");
    // Clássico Estadual passes the submission's checks; Básico Ambulatorial lacks its state.
    QTest::newRow("marked inconsistent, passes now") << 15 << "N" << PlanoManutencao::Cor::Normal;
    QTest::newRow("marked consistent, fails now")
        << BasicoAmbulatorial << "S" << PlanoManutencao::Cor::Inconsistente;
}

// The list's colours are those of a check run as it opens, not of a mark an older check left.
void TestJanelasPlano::manutencaoMostraAVerificacaoDeAgora()
{
    QFETCH(int, seqPlano);
    QFETCH(QString, gravado);
    QFETCH(PlanoManutencao::Cor, cor);
    Janelas j;
    // The stale mark is written before the window is built, so it is what the window would find if
    // it trusted the column.
    j.modulos.demo.exec(QStringLiteral("UPDATE TB_PLANOS SET LG_CONSISTENTE = ? WHERE SEQ_PLANO = ?"),
                        {gravado, seqPlano});
    TfrmManutencaoPlano janela(j.servicos);
    const int linha = linhaDe(janela, seqPlano);
    // The plan must be listed at all before its colour means anything.
    QVERIFY(linha >= 0);
    QCOMPARE(janela.modelo().linhas().at(linha).cor(), cor);
    QCOMPARE(j.prompter.textos(Prompter::Kind::Error), QStringList());
}

// Saving a plan's information from the list says so below it.
void TestJanelasPlano::manutencaoConfirmaAGravacaoDoPlano()
{
    Janelas j;
    TfrmManutencaoPlano janela(j.servicos);
    janela.Seleciona(linhaDe(janela, BasicoAmbulatorial));
    // Edita blocks in the modal dialog's event loop, and this zero-delay timer fires inside it; if
    // no dialog is open, the lambda does nothing and the message check fails instead.
    QTimer::singleShot(0, [] {
        auto *info = qobject_cast<TfrmInfoPlano *>(QApplication::activeModalWidget());
        if (!info)
            return;
        auto *area = qobject_cast<PaginaAreaAtuacao *>(info->paginas()->widget(TfrmInfoPlano::Area));
        seleciona(area->lista(QStringLiteral("lstUfsDisponiveis")), QStringLiteral("SP"));
        clica(area, "btnUf1");
        clica(info->findChild<QWidget *>(QStringLiteral("grpLivreEscolha")), "rbSim");
        clica(info, "btnConfirmar");
    });
    janela.Edita();
    QCOMPARE(j.prompter.textos(Prompter::Kind::Error), QStringList());
    // The message shows the plan's number in its formatted form.
    QCOMPARE(janela.aviso(), QStringLiteral("Informações do plano 452.105/99-3 gravadas."));
}

// "Exportar" asks where to save, in a real save dialog that starts in the documents folder with the
// list's name, and the user is told where the workbook went.
void TestJanelasPlano::manutencaoExportaParaOArquivoEscolhido()
{
    // Only the file choice goes to a real dialog; every other prompt stays scripted.
    struct ComDialogoDeArquivo : RespostasRoteirizadas {
        QString chooseFileToSave(const QString &titulo, const QString &filtro, const QString &sufixo,
                                 const QString &proposto) override
        {
            return DialogPrompter().chooseFileToSave(titulo, filtro, sufixo, proposto);
        }
    };
    Janelas j;
    // Messages are read back from this prompter at the end, not from j.prompter.
    ComDialogoDeArquivo prompter;
    QTemporaryDir casa;
    // A temporary HOME with a Documents folder makes the dialog's starting folder predictable.
    QVERIFY(QDir(casa.path()).mkpath(QStringLiteral("Documents")));
    const QByteArray casaAnterior = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(casa.path()));
    // The destination sits in the temporary home itself, not in Documents, so accepting it proves
    // the chosen path is used rather than the proposed one.
    const QString destino = casa.filePath(QStringLiteral("planos.xlsx"));

    TfrmManutencaoPlano janela(j.servicos);
    janela.show();
    QString pastaInicial;
    QString nomeInicial;
    // The lambda captures by reference, so it records the starting folder and the proposed name
    // before it replaces the file and accepts.
    QTimer::singleShot(0, [&] {
        auto *dialogo = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialogo)
            return;
        pastaInicial = dialogo->directory().absolutePath();
        nomeInicial = QFileInfo(dialogo->selectedFiles().value(0)).fileName();
        dialogo->selectFile(destino);
        // QFileDialog's own accept, which checks the name, through the public slot of QDialog.
        static_cast<QDialog *>(dialogo)->accept();
    });
    clica(&janela, "btnExportar");
    // HOME is restored before any comparison, because a failing QCOMPARE returns from the test and
    // would otherwise leave it changed.
    qputenv("HOME", casaAnterior);

    QCOMPARE(pastaInicial, casa.filePath(QStringLiteral("Documents")));
    QCOMPARE(nomeInicial, QStringLiteral("Manutenção dos Planos.xlsx"));
    const LeitorXlsx planilha(destino);
    QVERIFY2(planilha.erro().isEmpty(), qPrintable(planilha.erro()));
    QCOMPARE(planilha.folhas().value(0).nome, QStringLiteral("Manutenção dos Planos"));
    // The sheet has one row more than the model: the header row.
    QCOMPARE(planilha.folhas().value(0).linhas.size(), janela.modelo().rowCount() + 1);
    // Whether the desktop opened it depends on the platform; where it went is said either way.
    const QStringList avisos = prompter.textos(Prompter::Kind::Information);
    QCOMPARE(avisos.size(), 1);
    // Only the start of the message is checked, and the path is given with the platform's native
    // separators.
    QVERIFY2(avisos.first().startsWith(
                 QStringLiteral("A planilha foi salva em %1.").arg(QDir::toNativeSeparators(destino))),
             qPrintable(avisos.first()));
}

// A sent plan leaves the release list once released, and is then shown as not sent; each click
// says what it did.
void TestJanelasPlano::liberaPlanoEnviado()
{
    Janelas j;
    // Marking the plan as sent is what puts it on the release list.
    j.modulos.demo.exec(QStringLiteral("UPDATE TB_PLANOS SET CD_STATUS_ENVIO = 1 WHERE NR_REG_PLANO = '452105993'"));
    TfrmLiberaRetifPlano janela(j.modulos.demo.conexao(), j.modulos.reqInfo.Operadora());
    QAbstractItemModel *modelo = janela.grade()->model();
    const int antes = modelo->rowCount();
    QVERIFY(antes >= 1);
    int linha = -1;
    // The first column holds the formatted number; if the number were listed twice, the last
    // matching row would be used.
    for (int i = 0; i < antes; ++i) {
        if (modelo->index(i, 0).data().toString() == QLatin1String("452.105/99-3"))
            linha = i;
    }
    QVERIFY(linha >= 0);
    // Nothing selected: nothing to do, and said so.
    janela.grade()->clearSelection();
    clica(&janela, "btnLiberar");
    QCOMPARE(
        j.prompter.textos(Prompter::Kind::Information),
        QStringList{"Nenhum plano selecionado: selecione na lista os planos a liberar para retificação."});
    // With nothing selected, the list keeps all its rows.
    QCOMPARE(modelo->rowCount(), antes);

    janela.grade()->selectRow(linha);
    clica(&janela, "btnLiberar");
    // Releasing the selected plan removes exactly its row from the list.
    QCOMPARE(modelo->rowCount(), antes - 1);
    QCOMPARE(j.prompter.textos(Prompter::Kind::Information).last(),
             QStringLiteral("1 plano liberado para retificação."));
    // The release rewrites the plan's stored sending status.
    QCOMPARE(j.valor(QStringLiteral("SELECT CD_STATUS_ENVIO FROM TB_PLANOS WHERE SEQ_PLANO = ?"), {BasicoAmbulatorial})
                 .toInt(),
             2);
}

void TestJanelasPlano::transferidosECancelados()
{
    Janelas j;
    // The plan is marked as cancelled, with its date stored in year-month-day form.
    j.modulos.demo.exec(QStringLiteral("UPDATE TB_PLANOS SET TP_SITUACAO = 'C', DT_SITUACAO = '2010-02-03 00:00:00' "
                                       "WHERE SEQ_PLANO = ?"),
                        {BasicoAmbulatorial});
    TfrmConsPlanoTransfCancel janela(j.modulos.demo.conexao(), j.modulos.reqInfo.Operadora());
    // The demo has one plan of each already.
    QCOMPARE(janela.grade(0)->model()->rowCount(), 1);
    QCOMPARE(janela.status(), QStringLiteral("1 Planos Transferidos."));
    QAbstractItemModel *cancelados = janela.grade(1)->model();
    // The cancelled list holds the demo's own cancelled plan plus the one marked above.
    QCOMPARE(cancelados->rowCount(), 2);
    QStringList datas;
    for (int i = 0; i < cancelados->rowCount(); ++i)
        datas << cancelados->index(i, 4).data().toString();
    // Column 4 holds the date, shown in day/month/year form; the failure message lists every date
    // found.
    QVERIFY2(datas.contains(QStringLiteral("03/02/2010")), qPrintable(datas.join(u' ')));
    // Switching to the cancelled tab must switch the status text to that tab's count.
    janela.findChild<QTabWidget *>()->setCurrentIndex(1);
    QCOMPARE(janela.status(), QStringLiteral("2 Planos Cancelados."));
}

// QTEST_MAIN builds a full QApplication, which the widgets need.
QTEST_MAIN(TestJanelasPlano)
#include "tst_janelasplano.moc"
