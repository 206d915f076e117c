/*
 * Drives the window that links establishments to plans through its two pages, grids, buttons and
 * actions against demo data. Janela extends CenarioRede with that window and with the action its
 * Adicionar button runs; abre builds the window, shows it and waits until the opening has settled.
 * The free helpers mark grid rows, find a row by its text, click buttons that must be enabled, and
 * answer a modal dialog from a timer set up before the click that opens it. init fixes the clock,
 * so the dates of new links and the date the dialog proposes are known in advance.
 */
#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include "CenarioRede.h"
#include "network/ui/ModeloEstabRede.h"
#include "network/ui/PaginaManutencaoRede.h"
#include "network/ui/PaginaVerificacaoVinculo.h"
#include "network/ui/TfrmManutencaoRede.h"
#include "platform/Relogio.h"
#include "support/ModalCloser.h"

namespace {

struct Janela : CenarioRede {
    // What the establishment register does when "Adicionar" opens it.
    std::function<void()> cadastro = [] {};
    // Created in abre, not with the Janela, so a test can change the database before the window
    // reads it.
    std::unique_ptr<TfrmManutencaoRede> janela;

    void abre()
    {
        // The callback calls cadastro each time, so a later assignment to cadastro takes effect
        // without rebuilding the window.
        janela = std::make_unique<TfrmManutencaoRede>(servicos, hospital, [this] { cadastro(); });
        janela->show();
        // The opening ends in one of three ways: a message shown, the pages enabled, or the window
        // closed by itself; QTRY_VERIFY keeps processing events until one of them holds or it
        // times out.
        QTRY_VERIFY(!prompter.messages.isEmpty() || janela->paginas()->isEnabled() || !janela->isVisible());
    }
};

void clica(QWidget *janela, const char *nome)
{
    auto *botao = janela->findChild<QAbstractButton *>(QLatin1String(nome));
    // The button's name is the failure message when it is missing or disabled, so nothing is
    // clicked silently.
    QVERIFY2(botao && botao->isEnabled(), nome);
    botao->click();
}

// The row of a grid whose column shows the text.
int linhaCom(QTableView *grade, int coluna, const QString &texto)
{
    for (int linha = 0; linha < grade->model()->rowCount(); ++linha)
        if (grade->model()->index(linha, coluna).data().toString() == texto)
            return linha;
    // -1 when no row matches; marca turns that into a failure.
    return -1;
}

void marca(QTableView *grade, const QList<int> &linhas)
{
    // Replaces the selection rather than adding to it.
    grade->clearSelection();
    for (const int linha : linhas) {
        QVERIFY(linha >= 0);
        grade->selectionModel()->select(grade->model()->index(linha, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // Moves the current index without touching the selection, so the last row listed becomes
        // the current one.
        grade->selectionModel()->setCurrentIndex(grade->model()->index(linha, 0), QItemSelectionModel::NoUpdate);
    }
}

// Runs passo on the modal window of that class as soon as it is the active one.
void quandoModal(const char *classe, std::function<void(QWidget *)> passo)
{
    // Polls every 10 ms, because the dialog exists only once the click that opens it is under way.
    auto *timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, classe, passo] {
        QWidget *modal = QApplication::activeModalWidget();
        // No modal window, or one of another class, leaves the timer polling.
        if (!modal || QLatin1String(modal->metaObject()->className()) != QLatin1String(classe))
            return;
        // Stopped before passo runs, so passo runs once even if it opens another modal window.
        timer->stop();
        timer->deleteLater();
        passo(modal);
    });
    timer->start(10);
}

} // namespace

class TestJanelasRede : public QObject {
    Q_OBJECT

private slots:
    // Every test runs with the clock fixed, so new links carry a known date; cleanup releases it.
    void init() { Relogio::fixa(QDateTime(QDate(2026, 12, 13), QTime(9, 0))); }
    void cleanup() { Relogio::fixa(std::nullopt); }

    void vinculaPelaJanelaEAlteraDataEExclui();
    void controleVazioDeixaSoSair();
    void semEstabelecimentoHospitalarFecha();
    void relatorios();
};

// Two establishments go to a demo plan through the selection lists; the second page shows the new
// links, re-dates them through the dialog and removes one; an establishment registered through
// "Adicionar" is listed at once.
void TestJanelasRede::vinculaPelaJanelaEAlteraDataEExclui()
{
    Janela j;
    j.abre();
    TfrmManutencaoRede &janela = *j.janela;
    QVERIFY(janela.paginas()->isEnabled());
    QCOMPARE(janela.status(), QStringLiteral("   Vincule sua rede credenciada aos planos relacionados..."));
    PaginaManutencaoRede *pagina = janela.manutencao();
    QTableView *planos = pagina->grade(QStringLiteral("dbgPlanos"));
    QTableView *hospitais = pagina->grade(QStringLiteral("dbgHospitais"));
    // The hidden Id column holds the key used by linhaDoId; the type column stays visible with its
    // header.
    QVERIFY(hospitais->isColumnHidden(ModeloEstabRede::Id) && !hospitais->isColumnHidden(ModeloEstabRede::TipoHospital));
    QCOMPARE(hospitais->model()->headerData(4, Qt::Horizontal).toString(),
             QStringLiteral("Tipo de Estabelecimento de Saúde"));

    // The plan is found by its register number in column 0; BitBtn10 and BitBtn9 then move the
    // marked plan and establishments into the selection grids, as the row counts of dbgProdSele
    // and dbgHospSele show.
    marca(planos, {linhaCom(planos, 0, QStringLiteral("452.103/99-7"))});
    clica(pagina, "BitBtn10");
    // Rows are found by id because the grid does not list by id; establishment 2 is marked last
    // and so becomes current.
    marca(hospitais, {pagina->estabelecimentos().linhaDoId(1), pagina->estabelecimentos().linhaDoId(2)});
    QCOMPARE(hospitais->model()->index(hospitais->currentIndex().row(), 0).data().toString(),
             QStringLiteral("57.381.294/0001-66"));
    clica(pagina, "BitBtn9");
    QCOMPARE(pagina->grade(QStringLiteral("dbgProdSele"))->model()->rowCount(), 1);
    QCOMPARE(pagina->grade(QStringLiteral("dbgHospSele"))->model()->rowCount(), 2);
    clica(pagina, "btnConfirmaVinculos");
    // One plan and two establishments give 2 links, each dated on the fixed day and flagged S.
    QCOMPARE(janela.status(), QStringLiteral(" 2 vínculos criados."));
    QCOMPARE(j.valor(QStringLiteral("SELECT GROUP_CONCAT(ID_ESTB_SAUD || ' ' || DT_VINCULO || ' ' || LG_NOVO, '|') "
                                    "FROM (SELECT * FROM RL_PLANOS_ESTAB_SAUDE WHERE SEQ_PLANO = 3 ORDER BY ID_ESTB_SAUD)"))
                 .toString(),
             QStringLiteral("1 2026-12-13 00:00:00 S|2 2026-12-13 00:00:00 S"));
    QCOMPARE(j.prompter.messages.size(), 0);
    // The same pairs again: linked already, and said so.
    clica(pagina, "btnConfirmaVinculos");
    QCOMPARE(janela.status(), QStringLiteral(" Nenhum vínculo novo foi criado."));

    janela.paginas()->setCurrentIndex(TfrmManutencaoRede::Verificacao);
    PaginaVerificacaoVinculo *verificacao = janela.verificacao();
    QTableView *gerais = verificacao->grade(QStringLiteral("dbgProdutosGerais"));
    QTableView *vinculos = verificacao->grade(QStringLiteral("dbgVincEstabSaude"));
    // Selecting the plan on the checking page fills its link grid with the two new links.
    gerais->selectRow(linhaCom(gerais, 0, QStringLiteral("452.103/99-7")));
    QCOMPARE(vinculos->model()->rowCount(), 2);
    marca(vinculos, {0, 1});
    QString dataInicial;
    // Registered before the click that opens the dialog; it records the date the dialog proposes,
    // the links' common date, then types another one and confirms.
    quandoModal("TfrmCadVinculoPlanoEstab", [&dataInicial](QWidget *dialogo) {
        auto *data = dialogo->findChild<QLineEdit *>(QStringLiteral("edtDataVinculo"));
        dataInicial = data->text();
        data->setText(QStringLiteral("01/02/2010"));
        clica(dialogo, "btnConfirma");
    });
    clica(verificacao, "btnAtualizaData");
    QCOMPARE(dataInicial, QStringLiteral("13/12/2026"));
    QCOMPARE(j.valor(QStringLiteral("SELECT COUNT(*) FROM RL_PLANOS_ESTAB_SAUDE WHERE SEQ_PLANO = 3 "
                                    "AND DT_VINCULO = '2010-02-01 00:00:00'"))
                 .toInt(),
             2);
    // The grid shows the new date in dd/MM/yyyy form.
    QCOMPARE(vinculos->model()->index(0, 2).data().toString(), QStringLiteral("01/02/2010"));

    marca(vinculos, {0});
    // Answers the confirmation question the deletion asks.
    j.prompter.answers.enqueue(Prompter::Yes);
    clica(verificacao, "btnExcluirVinculo");
    QCOMPARE(vinculos->model()->rowCount(), 1);
    QCOMPARE(j.valor(QStringLiteral("SELECT COUNT(*) FROM RL_PLANOS_ESTAB_SAUDE WHERE SEQ_PLANO = 3")).toInt(), 1);

    // A regulator's link cannot be removed nor re-dated from the window.
    gerais->selectRow(linhaCom(gerais, 0, QStringLiteral("452.101/99-1")));
    // Column 1 holds the establishment name; with the regulator's link marked, both actions are
    // disabled.
    marca(vinculos, {linhaCom(vinculos, 1, QStringLiteral("Hospital Santa Cecília de São Paulo S.A."))});
    QVERIFY(!janela.findChild<QAction *>(QStringLiteral("actExcluirVinculo"))->isEnabled());
    QVERIFY(!janela.findChild<QAction *>(QStringLiteral("actAtualizaData"))->isEnabled());

    janela.paginas()->setCurrentIndex(TfrmManutencaoRede::Manutencao);
    // cadastro writes establishment 31 directly; after Adicionar the page lists it while the
    // selection grids keep their rows.
    j.cadastro = [&j] {
        j.modulos.demo.exec(QStringLiteral("INSERT INTO TB_ESTAB_SAUDE (ID_ESTB_SAUD, CD_CNPJ_ESTB_SAUD, "
                                           "RAZAO_SOCIAL_ESTB_SAUD, CD_CLASSIF_ESTAB_SAUDE) "
                                           "VALUES (31, '11444777000161', 'Hospital Novo Ltda', 1)"));
    };
    QCOMPARE(pagina->estabelecimentos().linhaDoId(31), -1);
    clica(pagina, "btnAdicionar");
    QVERIFY(pagina->estabelecimentos().linhaDoId(31) >= 0);
    QCOMPARE(pagina->grade(QStringLiteral("dbgHospSele"))->model()->rowCount(), 2); // the selection stays

    // Earlier messages are dropped, so only what leaving shows is compared.
    j.prompter.messages.clear();
    clica(&janela, "btnSair");
    QVERIFY(!janela.isVisible());
    // The warning on leaving depends on whether some plan still has no network, so the expectation
    // follows the plan module's own count.
    const int semRede = j.modulos.plano.ContaSemEstabSaude();
    QCOMPARE(j.textos(Prompter::Kind::Warning),
             semRede > 0 ? QStringList{"Informação incompleta. Persiste plano sem rede credenciada vinculada."}
                         : QStringList{});
}

// With the control table empty the window says so, keeps its pages disabled and still closes.
void TestJanelasRede::controleVazioDeixaSoSair()
{
    Janela j;
    // Emptied before abre, so the opening finds the table empty.
    j.modulos.demo.exec(QStringLiteral("DELETE FROM TA_CONTROLE_LOTE"));
    j.abre();
    QCOMPARE(j.textos(Prompter::Kind::Error), QStringList{"A Tabela de Controle de LOTE/PRODUTO, está VAZIA."});
    QVERIFY(!j.janela->paginas()->isEnabled());
    clica(j.janela.get(), "btnSair");
    QVERIFY(!j.janela->isVisible());
}

// Without a hospital-care establishment there is nothing to link: the window warns and closes.
void TestJanelasRede::semEstabelecimentoHospitalarFecha()
{
    Janela j;
    // Moves every establishment of classification 1 to 2, leaving none that the window can link.
    j.modulos.demo.exec(QStringLiteral("UPDATE TB_ESTAB_SAUDE SET CD_CLASSIF_ESTAB_SAUDE = 2 "
                                       "WHERE CD_CLASSIF_ESTAB_SAUDE = 1"));
    j.abre();
    // The window closes by itself after opening, so the test waits for that.
    QTRY_VERIFY(!j.janela->isVisible());
    QCOMPARE(j.textos(Prompter::Kind::Warning),
             QStringList{"Não existe no cadastro nenhum Estabelecimento de Saúde classificado."});
}

// The three reports open their preview; with every plan linked the last one says so instead.
void TestJanelasRede::relatorios()
{
    Janela j;
    j.abre();
    j.janela->paginas()->setCurrentIndex(TfrmManutencaoRede::Verificacao);
    const QList<QAction *> acoes = j.janela->verificacao()->menuRelatorios()->actions();
    QCOMPARE(acoes.size(), 3);
    {
        // Lives only while the three actions are triggered, recording the windows they open.
        ModalCloser closer;
        for (QAction *acao : acoes)
            acao->trigger();
        QCOMPARE(closer.shown.size(), 3);
        for (const QString &mostrado : closer.shown)
            QVERIFY2(mostrado.startsWith(QStringLiteral("TfrmPreviewQR:")), qPrintable(mostrado));
    }
    QCOMPARE(j.prompter.messages.size(), 0);
    // With every lot closed to network changes no plan counts as lacking a network, so the last
    // report shows information instead of a preview.
    j.modulos.demo.exec(QStringLiteral("UPDATE TA_CONTROLE_LOTE SET LG_ALT_REDE = 'N'"));
    acoes.last()->trigger();
    QCOMPARE(j.textos(Prompter::Kind::Information),
             QStringList{"Todos os Planos possuem Estabelecimentos de Saúde vinculados"});
}

QTEST_MAIN(TestJanelasRede)
#include "tst_janelasrede.moc"
