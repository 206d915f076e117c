/*
 * Shows the operator's plans in two tabs, transferred and cancelled. Each tab is a read-only grid
 * over ModeloLinhas behind a PtBrSortProxy, sorted by a header click and sorted first by
 * registration number. Both row sets are fetched from PlanosTransfCancel once, in the constructor.
 * m_grades holds the transferred grid at index 0 and the cancelled grid at index 1, matching the
 * tab order. The status label shows the row count of the current tab and is refreshed on every tab
 * change.
 */
#include "TfrmConsPlanoTransfCancel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "common/CommonFunctions.h"
#include "plans/PlanosTransfCancel.h"
#include "widgets/GradeLeitura.h"
#include "widgets/ModeloLinhas.h"
#include "widgets/OrdenaPorColuna.h"
#include "widgets/PtBrSortProxy.h"

namespace {

// The two layouts differ: transferred plans get 10 columns (the transfer date, then the
// destination CNPJ and operator at the end), cancelled plans get 8 (the situation date in the same
// place). Both share the first four columns.
QList<ModeloLinhas::Coluna> colunas(bool transferidos)
{
    // Displays the registration number through FormataRegistroPlano instead of its raw string.
    const auto registro = [](const QVariant &valor) { return FormataRegistroPlano(valor.toString()); };
    QList<ModeloLinhas::Coluna> lista{{QStringLiteral("Nr.Registro"), QStringLiteral("NR_REG_PLANO"), registro},
                                      {QStringLiteral("Nome Comercial"), QStringLiteral("NM_PLANO")},
                                      {QStringLiteral("Situação"), QStringLiteral("DE_SITUACAO")},
                                      {QStringLiteral("Data de Registro"), QStringLiteral("DT_REGISTRO"),
                                       ModeloLinhas::textoData}};
    // Either way exactly one date column sits at index 4, so column positions up to Segmentação
    // match in both layouts.
    if (transferidos)
        lista << ModeloLinhas::Coluna{QStringLiteral("Data da Transferência"), QStringLiteral("DT_TRANSFERENCIA"),
                                      ModeloLinhas::textoData};
    else
        lista << ModeloLinhas::Coluna{QStringLiteral("Data da Situação"), QStringLiteral("DT_SITUACAO"),
                                      ModeloLinhas::textoData};
    lista << ModeloLinhas::Coluna{QStringLiteral("Abrangência Geográfica"), QStringLiteral("DE_ABRANGENCIA")}
          << ModeloLinhas::Coluna{QStringLiteral("Contratação"), QStringLiteral("DE_TIPO_CONTRATO")}
          << ModeloLinhas::Coluna{QStringLiteral("Segmentação Assistencial"), QStringLiteral("DE_SEGMENTACAO")};
    if (transferidos)
        lista << ModeloLinhas::Coluna{QStringLiteral("CNPJ Destino"), QStringLiteral("CD_CNPJ_DESTINO"),
                                      [](const QVariant &valor) { return FormataCnpj(valor.toString()); }}
              << ModeloLinhas::Coluna{QStringLiteral("Operadora Destino"), QStringLiteral("NM_OPER_DESTINO")};
    return lista;
}

QTableView *novaGrade(const QList<QVariantMap> &linhas, bool transferidos, QWidget *parent)
{
    // The model and the proxy are parented to the dialog, not to the view they feed.
    auto *modelo = new ModeloLinhas(colunas(transferidos), parent);
    modelo->defineLinhas(linhas);
    auto *ordenado = new PtBrSortProxy(parent);
    ordenado->setSourceModel(modelo);
    // The proxy sorts on Qt::EditRole data instead of the default DisplayRole.
    ordenado->setSortRole(Qt::EditRole);
    auto *resultado = new QTableView(parent);
    resultado->setObjectName(transferidos ? QStringLiteral("dbgTransferidos") : QStringLiteral("dbgCancelados"));
    resultado->setModel(ordenado);
    PreparaGradeLeitura(*resultado);
    // Column 1 is "Nome Comercial" in both layouts.
    resultado->setColumnWidth(1, 220);
    resultado->horizontalHeader()->setSectionsClickable(true);
    // The view is the connection's context, so the sort slot is dropped together with the grid.
    QObject::connect(resultado->horizontalHeader(), &QHeaderView::sectionClicked, resultado,
                     [resultado](int coluna) { OrdenaPorColuna(*resultado, coluna); });
    // Each grid starts sorted by column 0, the registration number.
    OrdenaPorColuna(*resultado, 0);
    return resultado;
}

QWidget *pagina(const QString &cabecalho, QTableView *lista, QWidget *parent)
{
    auto *resultado = new QWidget(parent);
    auto *layout = new QVBoxLayout(resultado);
    auto *titulo = new QLabel(cabecalho, resultado);
    QFont negrito = titulo->font();
    negrito.setBold(true);
    titulo->setFont(negrito);
    layout->addWidget(titulo);
    layout->addWidget(lista, 1);
    return resultado;
}

} // namespace

TfrmConsPlanoTransfCancel::TfrmConsPlanoTransfCancel(TDmConexao &conexao, const TOperadora &operadora,
                                                     QWidget *parent)
    : TfrmModBase(parent), m_planos(std::make_unique<PlanosTransfCancel>(conexao, operadora))
{
    setWindowTitle(QStringLiteral("Consulta de Planos Transferidos e Cancelados"));
    resize(1000, 480);
    m_paginas = new QTabWidget(this);
    // The order here must match the tab order below, because mostraPagina and grade use the tab
    // index to index m_grades.
    m_grades = {novaGrade(m_planos->Transferidos(), true, this), novaGrade(m_planos->Cancelados(), false, this)};
    m_paginas->addTab(pagina(QStringLiteral(" Planos Transferidos"), m_grades.at(0), m_paginas),
                      QStringLiteral("Transferidos"));
    m_paginas->addTab(pagina(QStringLiteral(" Planos Cancelados"), m_grades.at(1), m_paginas),
                      QStringLiteral("Cancelados"));
    connect(m_paginas, &QTabWidget::currentChanged, this, &TfrmConsPlanoTransfCancel::mostraPagina);

    auto *sair = new QPushButton(QStringLiteral("Sair"), this);
    sair->setObjectName(QStringLiteral("btnSair"));
    connect(sair, &QPushButton::clicked, this, &QDialog::reject);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("stbStatus"));

    auto *rodape = new QHBoxLayout;
    rodape->addWidget(m_status, 1);
    rodape->addWidget(sair);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_paginas, 1);
    layout->addLayout(rodape);
    // Set explicitly because the first tab became current before currentChanged was connected, and
    // m_status did not yet exist then.
    mostraPagina(0);
}

TfrmConsPlanoTransfCancel::~TfrmConsPlanoTransfCancel() = default;

QTableView *TfrmConsPlanoTransfCancel::grade(int pagina) const
{
    // pagina must be 0 (transferred) or 1 (cancelled).
    return m_grades.at(pagina);
}

QString TfrmConsPlanoTransfCancel::status() const
{
    return m_status->text();
}

void TfrmConsPlanoTransfCancel::mostraPagina(int pagina)
{
    const int quantidade = m_grades.at(pagina)->model()->rowCount();
    // Page 0 gets the transferred wording and any other page the cancelled one, both built from
    // the proxy's row count.
    m_status->setText(pagina == 0 ? PlanosTransfCancel::StatusTransferidos(quantidade)
                                  : PlanosTransfCancel::StatusCancelados(quantidade));
}
