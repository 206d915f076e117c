/*
 * Lists every establishment's contracting type in a sortable grid and writes each change through
 * TipoContratacaoModelo, which works on m_tipos. The grid shows the model through a pt-BR sort
 * proxy. Cells in the type column are edited with a pick-list delegate, and pop-up menu actions
 * set one option on all selected rows. Those rows are mapped back from sorted positions to model
 * rows. The footer shows a row count and a report of establishments with no type.
 */
#include "TfrmCadTipoContratacao.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "ListaEscolhaDelegate.h"
#include "TipoContratacaoModelo.h"
#include "reports/TqrpHospSemTipoContrat.h"
#include "reports/ui/ReportPreview.h"
#include "widgets/GradeLeitura.h"
#include "widgets/NovoBotao.h"
#include "widgets/OrdenaPorColuna.h"
#include "widgets/PtBrSortProxy.h"

TfrmCadTipoContratacao::TfrmCadTipoContratacao(TDmConexao &conexao, const TOperadora &operadora, QWidget *parent)
    : TfrmModBase(parent), m_conexao(conexao), m_operadora(operadora), m_tipos(conexao)
{
    setWindowTitle(QStringLiteral(" Informar tipo de contratualização dos estabelecimentos de saúde"));
    resize(900, 520);

    m_modelo = new TipoContratacaoModelo(m_tipos, this);
    m_ordenado = new PtBrSortProxy(this);
    m_ordenado->setSourceModel(m_modelo);
    m_grade = new QTableView(this);
    m_grade->setObjectName(QStringLiteral("dbgEstabelecimentos"));
    m_grade->setModel(m_ordenado);
    PreparaGradeLeitura(*m_grade, QAbstractItemView::ExtendedSelection);
    // Only the type column is editable (the model's flags); reaching one of its cells opens the list.
    m_grade->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked |
                             QAbstractItemView::DoubleClicked);
    // The delegate's choices are the same TipoContratacao::Opcoes() list that the pop-up menu
    // uses.
    m_grade->setItemDelegateForColumn(TipoContratacaoModelo::ColunaTipo,
                                      new ListaEscolhaDelegate(TipoContratacao::Opcoes(), this));
    m_grade->setColumnWidth(0, 130);
    m_grade->setColumnWidth(1, 320);
    m_grade->setColumnWidth(2, 180);
    m_grade->setColumnWidth(3, 40);
    // Clicking a header re-sorts the grid by that column through OrdenaPorColuna.
    m_grade->horizontalHeader()->setSectionsClickable(true);
    connect(m_grade->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { OrdenaPorColuna(*m_grade, coluna); });

    m_grade->setContextMenuPolicy(Qt::ActionsContextMenu);
    const QStringList nomes{QStringLiteral("mnuNaoInformado"), QStringLiteral("mnuDireta"),
                            QStringLiteral("mnuIndireta")};
    // Action i takes entry i of Opcoes(), so the order of the object names must follow the order
    // of Opcoes().
    for (qsizetype i = 0; i < nomes.size(); ++i) {
        const QString texto = TipoContratacao::Opcoes().at(i);
        auto *acao = new QAction(texto, m_grade);
        acao->setObjectName(nomes.at(i));
        connect(acao, &QAction::triggered, this, [this, texto] { AplicaAosMarcados(texto); });
        m_grade->addAction(acao);
    }

    m_lblQuantidade = new QLabel(this);
    m_lblQuantidade->setObjectName(QStringLiteral("lblQuantidade"));
    m_btnRelatorio = NovoBotao(QStringLiteral("Relatório"), QStringLiteral("btnRelatorio"), this,
                               QStringLiteral("Relatório de estabelecimentos de saúde sem o tipo de contratação informado"));
    auto *sair = NovoBotao(QStringLiteral("Sair"), QStringLiteral("btnSair"), this);
    connect(m_btnRelatorio, &QPushButton::clicked, this, &TfrmCadTipoContratacao::mostraRelatorio);
    connect(sair, &QPushButton::clicked, this, &QDialog::accept);

    auto *rodape = new QHBoxLayout;
    rodape->addWidget(m_lblQuantidade);
    rodape->addStretch();
    rodape->addWidget(m_btnRelatorio);
    rodape->addWidget(sair);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grade, 1);
    layout->addLayout(rodape);

    // The model loads and the grid is sorted by the first column. The count label and the report
    // button are set once, from the rows loaded here.
    m_modelo->Carrega();
    OrdenaPorColuna(*m_grade, 0);
    m_lblQuantidade->setText(TipoContratacao::TextoContagem(m_modelo->rowCount()));
    m_btnRelatorio->setEnabled(m_modelo->rowCount() > 0);
}

void TfrmCadTipoContratacao::AplicaAosMarcados(const QString &texto)
{
    QList<int> linhas;
    // selectedRows gives one index per selected row in sorted order. Mapping through the proxy
    // turns it into the model row that Aplica expects. With no selection, nothing is applied.
    for (const QModelIndex &marcada : m_grade->selectionModel()->selectedRows())
        linhas << m_ordenado->mapToSource(marcada).row();
    if (!linhas.isEmpty())
        m_modelo->Aplica(linhas, texto);
}

void TfrmCadTipoContratacao::mostraRelatorio()
{
    // The report is built inside the callback handed to the preview, from the connection and
    // operator stored at construction.
    ReportPreview::show([this] { return TqrpHospSemTipoContrat(m_conexao, m_operadora).prepara(); }, this);
}
