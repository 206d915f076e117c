#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QQueue>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include "CenarioAdequacao.h"
#include "app/QelmApplication.h"
#include "data/modules/TdmLookup.h"
#include "plans/ui/ModeloAdequacao.h"
#include "plans/ui/ModeloProdutosDesdobrados.h"
#include "plans/ui/TFrmDefineProduto.h"
#include "plans/ui/TFrmNovosProdutos.h"
#include "plans/ui/TfrmAdequePlano.h"
#include "submission/ListaEnvio.h"
#include "support/DemoModules.h"
#include "support/ModalCloser.h"

namespace {

// Acts on the modal windows as a user would: each step waits until a window of its class is the
// active modal one, then runs once. Steps run from the event loop, so a step may open another modal.
class Usuario {
public:
    Usuario()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || m_passos.isEmpty() || m_ocupado ||
                QLatin1String(modal->metaObject()->className()) != m_passos.head().first)
                return;
            const std::function<void(QWidget *)> passo = m_passos.dequeue().second;
            m_ocupado = true;
            QTimer::singleShot(0, modal, [this, modal, passo] {
                m_ocupado = false;
                passo(modal);
            });
        });
        m_timer.start(10);
    }
    void em(const QString &classe, std::function<void(QWidget *)> passo) { m_passos.enqueue({classe, passo}); }
    bool terminou() const { return m_passos.isEmpty(); }

    static void clica(QWidget *janela, const char *nome)
    {
        auto *botao = janela->findChild<QAbstractButton *>(QLatin1String(nome));
        QVERIFY2(botao && botao->isVisible(), nome);
        botao->click();
    }

private:
    QTimer m_timer;
    QQueue<QPair<QString, std::function<void(QWidget *)>>> m_passos;
    bool m_ocupado = false;
};

struct Janela {
    RespostasRoteirizadas prompter;
    DemoModules modulos;
    TdmLookup lookup{modulos.demo.conexao()};
    ContextoAdequacao contexto;
    TfrmAdequePlano janela{ReportServices{modulos.demo.conexao(), modulos.reqInfo, modulos.plano, lookup, modulos.info},
                           contexto};

    int linhaDe(const QString &numero)
    {
        for (int i = 0; i < janela.modelo().rowCount(); ++i) {
            if (janela.modelo().linha(i).value(QStringLiteral("NR_REG_PLANO")).toString() == numero)
                return i;
        }
        return -1;
    }
    // "segmentation/contract/coverage=count" of each split product of the number, in split order.
    QStringList produtos(const QString &numero)
    {
        QStringList lista;
        for (const QVariantMap &p : SqlRows::read(modulos.demo.conexao().ADOConnection(),
                                                  QStringLiteral("SELECT * FROM TB_PLANOS WHERE NR_REG_PLANO = ? "
                                                                 "AND SQ_DESDOBRAMENTO > 0 ORDER BY SQ_DESDOBRAMENTO"),
                                                  {numero}))
            lista << QStringLiteral("%1/%2/%3=%4")
                         .arg(p.value("CD_SEGMENTACAO").toInt())
                         .arg(p.value("CD_TIPO_CONTRATO").toInt())
                         .arg(p.value("CD_ABRANGENCIA").toInt())
                         .arg(p.value("QT_BENEFICIARIO_INFORMADO_OPER").toString());
        return lista;
    }
};

// Types a count into every product of the grid, refusing the window's edit where the core does.
void preencheQuantidades(QWidget *janela, int quantidade)
{
    auto *grade = janela->findChild<QTableView *>(QStringLiteral("dbgPlanosDesdobrados"));
    QAbstractItemModel *modelo = grade->model();
    for (int linha = 0; linha < modelo->rowCount(); ++linha)
        modelo->setData(modelo->index(linha, ModeloProdutosDesdobrados::Beneficiarios), QString::number(quantidade),
                        Qt::EditRole);
}

const Prompter::Button Y = Prompter::Yes;
const Prompter::Button N = Prompter::No;

} // namespace

class TestJanelasAdequacao : public QObject {
    Q_OBJECT

private slots:
    void adequaPlanoComSeisProdutos();
    void decisoesPelosDialogos_data();
    void decisoesPelosDialogos();
    void quantidadeDeProdutoEnviadoSoLeitura();
    void relatoriosDosPlanosProcessados();
};

// A whole adaptation as a new user makes it: the plan is split into six products, their counts
// are typed (an empty count keeps the window open), the list turns the plan green and the
// processed-plans window lists the new products.
void TestJanelasAdequacao::adequaPlanoComSeisProdutos()
{
    Janela j;
    j.janela.show();
    const int linha = j.linhaDe(QStringLiteral("452106991"));
    QVERIFY(linha >= 0);
    QVERIFY(!j.janela.modelo().linha(linha).value("ADEQUADO").toBool());
    QCOMPARE(j.janela.modelo().index(linha, ModeloAdequacao::Situacao).data(Qt::BackgroundRole).value<QBrush>().color(),
             ModeloAdequacao::vermelho());

    Usuario usuario;
    int linhasAntes = -1;
    usuario.em(QStringLiteral("TFrmDefineProduto"), [](QWidget *w) { Usuario::clica(w, "btnIniciaAlteracao"); });
    usuario.em(QStringLiteral("TFrmDefineProduto"), [&](QWidget *w) {
        auto *grade = w->findChild<QTableView *>(QStringLiteral("dbgPlanosDesdobrados"));
        linhasAntes = grade->model()->rowCount();
        // Zero is refused while typing; an empty count makes the close wait.
        QVERIFY(!grade->model()->setData(grade->model()->index(0, ModeloProdutosDesdobrados::Beneficiarios),
                                         QStringLiteral("0"), Qt::EditRole));
        Usuario::clica(w, "btnSair");
    });
    usuario.em(QStringLiteral("TFrmDefineProduto"), [](QWidget *w) {
        preencheQuantidades(w, 7);
        Usuario::clica(w, "btnSair");
    });
    // Not a discount card, with beneficiaries, in both segmentations and all contract types, confirmed.
    for (const Prompter::Button resposta : {N, Y, Y, Y, Y})
        j.prompter.answers.enqueue(resposta);
    j.janela.SelecionaPlano(linha);
    QVERIFY(usuario.terminou());

    QCOMPARE(linhasAntes, 6);
    QCOMPARE(j.produtos(QStringLiteral("452106991")),
             (QStringList{"6/1/1=7", "6/2/1=7", "7/1/1=7", "7/2/1=7", "6/3/1=7", "7/3/1=7"}));
    QCOMPARE(j.prompter.textos(Prompter::Kind::Error),
             (QStringList{"A Quantidade de Beneficiários deve ser maior que zero.",
                          "A Quantidade de Beneficiários deve ser informada para cada plano resultante do "
                          "desdobramento."}));
    const int depois = j.linhaDe(QStringLiteral("452106991"));
    QVERIFY(j.janela.modelo().linha(depois).value("ADEQUADO").toBool());
    QCOMPARE(j.janela.modelo().index(depois, ModeloAdequacao::Situacao).data(Qt::BackgroundRole).value<QBrush>().color(),
             ModeloAdequacao::verde());
    QCOMPARE(j.janela.modelo().index(depois, ModeloAdequacao::Contratacao).data(Qt::ForegroundRole).value<QBrush>().color(),
             ModeloAdequacao::verde());

    // The submission list offers the new products to send.
    ListaEnvio envio(j.modulos.demo.conexao());
    envio.Carrega();
    int paraEnviar = 0;
    for (const PlanoLista &plano : envio.linhas())
        paraEnviar += plano.NR_REG_PLANO == QLatin1String("452106991") && !plano.principal();
    QCOMPARE(paraEnviar, 6);

    // The demo had two split products before: all eight are listed.
    int processados = -1;
    usuario.em(QStringLiteral("TFrmNovosProdutos"), [&](QWidget *w) {
        processados = w->findChild<QTableView *>(QStringLiteral("dbgNovosProdutos"))->model()->rowCount();
        Usuario::clica(w, "btnSair");
    });
    Usuario::clica(&j.janela, "btnPlanosProcessados");
    QCOMPARE(processados, 8);

    j.prompter.messages.clear();
    Usuario::clica(&j.janela, "btnSair");
    QCOMPARE(j.prompter.textos(Prompter::Kind::Warning),
             QStringList{"Informação Incompleta.\rPersiste plano com inadequação em "
                         "Contratação/Segmentação Assistencial/Abrangência Geográfica"});
}

// The options and coverage dialogs as the user answers them: what is created, or nothing.
void TestJanelasAdequacao::decisoesPelosDialogos_data()
{
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QList<int>>("respostas");
    QTest::addColumn<QString>("dialogo");
    QTest::addColumn<QStringList>("cliques");
    QTest::addColumn<QStringList>("produtos");
    QTest::addColumn<QString>("erro");

    // Old segmentation 9 in one segmentation only: the second option is chosen.
    QTest::newRow("segmentação escolhida")
        << "452107999" << QList<int>{N, Y, N, Y} << "TFrmOpcoesContrato"
        << QStringList{"chkOpcao2", "btnConfirma"} << QStringList{"3/1/3=1"} << QString();
    QTest::newRow("opções canceladas") << "452107999" << QList<int>{N, Y, N} << "TFrmOpcoesContrato"
                                       << QStringList{"chkOpcao1", "btnCancela"} << QStringList{} << QString();
    // Only the coverage changes: "Regional B" keeps the plan's segmentation and contract type.
    QTest::newRow("abrangência escolhida") << "452109995" << QList<int>{N, Y, Y} << "TFrmDefineAbrange"
                                           << QStringList{"rbAbrangencia4", "btnConfirma"}
                                           << QStringList{"7/2/4=1"} << QString();
    QTest::newRow("abrangência cancelada") << "452109995" << QList<int>{N, Y} << "TFrmDefineAbrange"
                                           << QStringList{"rbAbrangencia4", "btnCancela"} << QStringList{}
                                           << QString();
    QTest::newRow("abrangência não confirmada")
        << "452109995" << QList<int>{N, Y, N} << "TFrmDefineAbrange"
        << QStringList{"rbAbrangencia2", "btnConfirma"} << QStringList{} << QString();
    // The product's insert fails after the lot was marked: the dialog and the window close, the
    // error is shown once, translated, and nothing of the decision stays.
    QTest::newRow("abrangência com falha na gravação")
        << "452109995" << QList<int>{N, Y, Y} << "TFrmDefineAbrange"
        << QStringList{"rbAbrangencia4", "btnConfirma"} << QStringList{} << "Registro já cadastrado.";
}

void TestJanelasAdequacao::decisoesPelosDialogos()
{
    QFETCH(QString, numero);
    QFETCH(QList<int>, respostas);
    QFETCH(QString, dialogo);
    QFETCH(QStringList, cliques);
    QFETCH(QStringList, produtos);
    QFETCH(QString, erro);

    Janela j;
    if (!erro.isEmpty())
        j.modulos.demo.exec(QStringLiteral("CREATE TRIGGER falha_produto BEFORE INSERT ON TB_PLANOS "
                                           "WHEN NEW.SQ_DESDOBRAMENTO > 0 BEGIN SELECT RAISE(ABORT, 'key "
                                           "violation'); END"));
    j.janela.show();
    Usuario usuario;
    usuario.em(QStringLiteral("TFrmDefineProduto"), [](QWidget *w) { Usuario::clica(w, "btnIniciaAlteracao"); });
    // Clicked with the mouse, so a failure goes where a user's would: the application's handler.
    // The left edge is the indicator of a check or radio button.
    bool dialogoFicouAberto = false;
    usuario.em(dialogo, [cliques, &dialogoFicouAberto](QWidget *w) {
        for (const QString &nome : cliques) {
            auto *botao = w->findChild<QAbstractButton *>(nome);
            QVERIFY2(botao && botao->isVisible(), qPrintable(nome));
            QTest::mouseClick(botao, Qt::LeftButton, {}, QPoint(4, botao->height() / 2));
        }
        if (w->isVisible()) {
            dialogoFicouAberto = true;
            qobject_cast<QDialog *>(w)->reject();
        }
    });
    // The window closed by itself after a cancel; otherwise the user types the count and leaves.
    bool fechou = true;
    usuario.em(QStringLiteral("TFrmDefineProduto"), [&fechou](QWidget *w) {
        fechou = false;
        preencheQuantidades(w, 1);
        Usuario::clica(w, "btnSair");
    });
    for (const int resposta : respostas)
        j.prompter.answers.enqueue(Prompter::Button(resposta));
    j.janela.SelecionaPlano(j.linhaDe(numero));

    QVERIFY(!dialogoFicouAberto);
    QCOMPARE(j.produtos(numero), produtos);
    QVERIFY(j.prompter.answers.isEmpty());
    QCOMPARE(fechou, produtos.isEmpty() && (cliques.last() == QLatin1String("btnCancela") || !erro.isEmpty()));
    QCOMPARE(j.janela.modelo().linha(j.linhaDe(numero)).value("ADEQUADO").toBool(), !produtos.isEmpty());
    QCOMPARE(j.prompter.textos(Prompter::Kind::Error), erro.isEmpty() ? QStringList() : QStringList{erro});
    QVERIFY(!j.modulos.demo.conexao().EmTransacao());
}

// The grid offers the count of the unsent product only.
void TestJanelasAdequacao::quantidadeDeProdutoEnviadoSoLeitura()
{
    Janela j;
    j.modulos.demo.exec(QStringLiteral("UPDATE TB_PLANOS SET CD_STATUS_ENVIO = 1 WHERE SEQ_PLANO = 18"));
    j.janela.show();
    Usuario usuario;
    QList<bool> editaveis;
    usuario.em(QStringLiteral("TFrmDefineProduto"), [&editaveis](QWidget *w) {
        QAbstractItemModel *modelo = w->findChild<QTableView *>(QStringLiteral("dbgPlanosDesdobrados"))->model();
        for (int linha = 0; linha < modelo->rowCount(); ++linha)
            editaveis << modelo->flags(modelo->index(linha, ModeloProdutosDesdobrados::Beneficiarios))
                             .testFlag(Qt::ItemIsEditable);
        Usuario::clica(w, "btnSair");
    });
    j.janela.SelecionaPlano(j.linhaDe(QStringLiteral("452116991")));
    QVERIFY(usuario.terminou());
    QCOMPARE(editaveis, (QList<bool>{false, true}));
}

// Both reports of the processed-plans window open their preview; with every plan adapted the
// second one says so instead.
void TestJanelasAdequacao::relatoriosDosPlanosProcessados()
{
    Janela j;
    TFrmNovosProdutos &novos = j.janela.novosProdutos();
    {
        ModalCloser closer;
        novos.RelatorioVerificacao();
        novos.PlanosNaoAdequados();
        QCOMPARE(closer.shown, (QStringList{"TfrmPreviewQR:Relatório de Conferência de Planos ",
                                            "TfrmPreviewQR:Relação de planos não adequados"}));
    }
    QVERIFY(j.prompter.messages.isEmpty());
    j.modulos.demo.exec(QStringLiteral("UPDATE TA_CONTROLE_LOTE SET LG_REG_PROC = 'S'"));
    novos.PlanosNaoAdequados();
    QCOMPARE(j.prompter.textos(Prompter::Kind::Information), QStringList{"Todos os Planos foram adequados."});
}

// The program's application object, so an error escaping an event meets the handler it meets in use.
int main(int argc, char **argv)
{
    QelmApplication app(argc, argv);
    TestJanelasAdequacao test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_janelasadequacao.moc"
