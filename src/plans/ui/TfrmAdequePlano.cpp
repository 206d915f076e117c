/*
 * Lists the plans that need adaptation from ListaAdequacao in a read-only grid, with a colour
 * legend. A double click on a row passes that plan to TFrmDefineProduto, then reloads the list.
 * The list is opened once in the constructor with Abre, its rows are loaded on every showing
 * through Atualiza, and Sai runs from done when the dialog closes. The product-definition and
 * processed-products dialogs are created once here and reused for every selection.
 */
#include "TfrmAdequePlano.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "ModeloAdequacao.h"
#include "TFrmDefineProduto.h"
#include "TFrmNovosProdutos.h"
#include "data/modules/TDMReqInfo.h"
#include "widgets/GradeLeitura.h"
#include "widgets/CursorEspera.h"

namespace {

// Builds one legend row: a 12 by 12 pixel square filled with the colour, followed by the text.
// QColor::name gives the "#rrggbb" form the style sheet accepts.
QWidget *legenda(const QColor &cor, const QString &texto, QWidget *parent)
{
    auto *linha = new QWidget(parent);
    auto *quadrado = new QLabel(linha);
    quadrado->setFixedSize(12, 12);
    quadrado->setStyleSheet(QStringLiteral("background-color: %1;").arg(cor.name()));
    auto *layout = new QHBoxLayout(linha);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(quadrado);
    layout->addWidget(new QLabel(texto, linha));
    layout->addStretch();
    return linha;
}

} // namespace

TfrmAdequePlano::TfrmAdequePlano(ReportServices servicos, ContextoAdequacao &contexto, QWidget *parent)
    : TfrmModBase(parent), m_lista(servicos.conexao, servicos.reqInfo, servicos.plano, contexto)
{
    setWindowTitle(QStringLiteral("  Adequação de Planos de Saúde"));
    resize(980, 520);

    auto *titulo = new QLabel(QStringLiteral("Características do(s) plano(s) atual(ais) que necessitam de adequação"), this);
    titulo->setObjectName(QStringLiteral("lblCaracteristicas"));
    QFont negrito = titulo->font();
    negrito.setBold(true);
    titulo->setFont(negrito);

    m_modelo = new ModeloAdequacao(this);
    m_grade = new QTableView(this);
    m_grade->setObjectName(QStringLiteral("dbgPlanos"));
    m_grade->setToolTip(QStringLiteral("Duplo clique para selecionar o plano."));
    m_grade->setModel(m_modelo);
    PreparaGradeLeitura(*m_grade);
    m_grade->setColumnWidth(ModeloAdequacao::Situacao, 12);
    m_grade->setColumnWidth(ModeloAdequacao::Registro, 100);
    m_grade->setColumnWidth(ModeloAdequacao::Nome, 240);
    m_grade->setColumnWidth(ModeloAdequacao::Contratacao, 180);
    m_grade->setColumnWidth(ModeloAdequacao::Segmentacao, 240);
    connect(m_grade, &QTableView::doubleClicked, this,
            [this](const QModelIndex &index) { SelecionaPlano(index.row()); });

    auto *processados = new QPushButton(QStringLiteral("Ver Planos Processados"), this);
    processados->setObjectName(QStringLiteral("btnPlanosProcessados"));
    processados->setToolTip(QStringLiteral("Verifica planos processados."));
    auto *sair = new QPushButton(QStringLiteral("Sair"), this);
    sair->setObjectName(QStringLiteral("btnSair"));
    connect(sair, &QPushButton::clicked, this, &QDialog::reject);

    auto *caixaLegenda = new QWidget(this);
    caixaLegenda->setObjectName(QStringLiteral("grpLegenda"));
    auto *itens = new QVBoxLayout(caixaLegenda);
    itens->addWidget(new QLabel(QStringLiteral("Legenda"), caixaLegenda));
    itens->addWidget(legenda(ModeloAdequacao::verde(), QStringLiteral("planos adequados"), caixaLegenda));
    itens->addWidget(legenda(ModeloAdequacao::vermelho(), QStringLiteral("planos não adequados"), caixaLegenda));

    auto *rodape = new QHBoxLayout;
    rodape->addWidget(caixaLegenda);
    rodape->addStretch();
    rodape->addWidget(processados);
    rodape->addWidget(sair);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(m_grade, 1);
    layout->addLayout(rodape);

    // Created before m_defineProduto, which receives a reference to it.
    m_novosProdutos = new TFrmNovosProdutos(servicos, this);
    m_defineProduto = new TFrmDefineProduto(servicos, contexto, *m_novosProdutos, this);
    connect(processados, &QPushButton::clicked, this, [this] { m_novosProdutos->Mostra(); });
    // Only opens the list; its rows reach the model later, in showEvent through Atualiza.
    m_lista.Abre();
}

TfrmAdequePlano::~TfrmAdequePlano() = default;

void TfrmAdequePlano::showEvent(QShowEvent *event)
{
    TfrmModBase::showEvent(event);
    // Each showing of the dialog reloads the rows after the base class has handled the event.
    Atualiza();
}

void TfrmAdequePlano::Atualiza()
{
    // The wait cursor lasts until the end of this scope, which covers the query and the model
    // reload.
    const CursorEspera espera;
    m_modelo->defineLinhas(m_lista.Planos());
}

void TfrmAdequePlano::SelecionaPlano(int linha)
{
    // Ignores indexes outside the current rows, such as -1 from an invalid model index.
    if (linha < 0 || linha >= m_modelo->rowCount())
        return;
    const QVariantMap plano = m_modelo->linha(linha);
    // When ListaAdequacao refuses the plan, no product dialog opens and the list is left as it is.
    if (!m_lista.SelecionaPlano(plano))
        return;
    // The ADEQUADO value of the row decides the mode; a missing key converts to false.
    m_defineProduto->Mostra(plano, plano.value(QStringLiteral("ADEQUADO")).toBool());
    // Reloaded after the product dialog returns, so the row's colour reflects what was just done.
    Atualiza();
    // Reselects by position, so if the reload changes the row order a different plan may be
    // highlighted.
    m_grade->selectRow(linha);
}

void TfrmAdequePlano::done(int resultado)
{
    // QDialog's accept and reject both end in done, so Sai runs on every way of closing the
    // dialog.
    m_lista.Sai();
    TfrmModBase::done(resultado);
}
