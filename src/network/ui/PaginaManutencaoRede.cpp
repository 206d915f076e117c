/*
 * Builds the first page of network maintenance: four read-only grids for available plans, selected
 * plans, establishments and selected establishments, with a column of buttons between each list
 * and its selection. Button handlers change the shared SelecaoRede, and mostraSelecao then
 * rebuilds both selection grids from it. ConfirmaVinculos passes that selection to
 * ManutencaoRede::CriaVinculos. Carrega must run before the page is used so that the plan and
 * establishment grids are filled. Status text and progress are only emitted through the status and
 * progresso signals.
 */
#include "PaginaManutencaoRede.h"

#include <algorithm>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "ModeloEstabRede.h"
#include "common/CommonFunctions.h"
#include "data/TDmConexao.h"
#include "network/ManutencaoRede.h"
#include "network/SelecaoRede.h"
#include "platform/PtBr.h"
#include "platform/QelmError.h"
#include "widgets/CursorEspera.h"
#include "widgets/GradeLeitura.h"
#include "widgets/ModeloLinhas.h"
#include "widgets/NovoBotao.h"
#include "widgets/TfrmConsulta.h"

namespace {

const QString TextoInicial = QStringLiteral("   Vincule sua rede credenciada aos planos relacionados...");

// Formatter for the Nr.Registro column of both plan grids.
QString registroPlano(const QVariant &valor)
{
    return FormataRegistroPlano(valor.toString());
}

// Uses the same document formatting as ModeloEstabRede, so the CNPJ looks the same in the
// establishment grid and in its selection.
QString documento(const QVariant &valor)
{
    return ManutencaoRede::DocumentoGrade(valor.toString());
}

QTableView *novaGrade(const QString &nome, QAbstractItemModel *modelo, QWidget *parent)
{
    auto *grade = new QTableView(parent);
    grade->setObjectName(nome);
    grade->setModel(modelo);
    // Extended selection lets several rows be marked with Ctrl or Shift, and linhasMarcadas reads
    // those marked rows.
    PreparaGradeLeitura(*grade, QAbstractItemView::ExtendedSelection);
    return grade;
}

// The four buttons between a list and its selection, top to bottom.
QVBoxLayout *colunaBotoes(const QList<QPushButton *> &botoes)
{
    auto *coluna = new QVBoxLayout;
    // The stretches above and below the buttons center them vertically between the two grids.
    coluna->addStretch();
    for (QPushButton *botao : botoes) {
        botao->setMaximumWidth(60);
        coluna->addWidget(botao);
    }
    coluna->addStretch();
    return coluna;
}

} // namespace

PaginaManutencaoRede::PaginaManutencaoRede(ManutencaoRede &manutencao, SelecaoRede &selecao, TDmConexao &conexao,
                                           std::function<void()> abreCadastroEstab, QWidget *parent)
    : QWidget(parent), m_manutencao(manutencao), m_selecao(selecao), m_conexao(conexao),
      m_abreCadastroEstab(std::move(abreCadastroEstab))
{
    // Each column gives a title, the key in the row map and an optional formatter. The selection
    // grids use other keys (CodProduto, CnpjHospital) because their rows come from SelecaoRede.
    m_planos = new ModeloLinhas({{QStringLiteral("Nr.Registro"), QStringLiteral("NR_REG_PLANO"), registroPlano},
                                 {QStringLiteral("Nome Comercial"), QStringLiteral("NM_PLANO")}},
                                this);
    m_prodSele = new ModeloLinhas({{QStringLiteral("Nr.Registro"), QStringLiteral("CodProduto"), registroPlano},
                                   {QStringLiteral("Nome Comercial"), QStringLiteral("NomeProduto")}},
                                  this);
    m_estabelecimentos = new ModeloEstabRede(this);
    m_hospSele = new ModeloLinhas({{QStringLiteral("CNPJ"), QStringLiteral("CnpjHospital"), documento},
                                   {QStringLiteral("CNES"), QStringLiteral("CNES")},
                                   {QStringLiteral("Razão Social"), QStringLiteral("NomeHospital")}},
                                  this);
    m_dbgPlanos = novaGrade(QStringLiteral("dbgPlanos"), m_planos, this);
    m_dbgProdSele = novaGrade(QStringLiteral("dbgProdSele"), m_prodSele, this);
    m_dbgHospitais = novaGrade(QStringLiteral("dbgHospitais"), m_estabelecimentos, this);
    m_dbgHospSele = novaGrade(QStringLiteral("dbgHospSele"), m_hospSele, this);
    for (QTableView *grade : {m_dbgPlanos, m_dbgProdSele})
        grade->setColumnWidth(0, 90);
    m_dbgHospSele->setColumnWidth(0, 130);
    // Clicking a plan passes its registration number to ManutencaoRede, which checks whether its
    // network may change.
    connect(m_dbgPlanos, &QTableView::clicked, this, [this](const QModelIndex &indice) {
        m_manutencao.VerificaAlteracaoRede(m_planos->linha(indice.row()).value(QStringLiteral("NR_REG_PLANO")).toString());
    });

    auto *maisPlano = NovoBotao(QStringLiteral(">"), QStringLiteral("BitBtn10"), this,
                                QStringLiteral("Seleciona um ou mais planos"));
    auto *todosPlanos = NovoBotao(QStringLiteral(">>"), QStringLiteral("btnCopiaPlanos"), this,
                                  QStringLiteral("Seleciona todos os planos"));
    auto *menosPlano = NovoBotao(QStringLiteral("<"), QStringLiteral("btnRetiraPlanos"), this,
                                 QStringLiteral("Retira da seleção plano(s) marcado(s)"));
    auto *limpaPlanos = NovoBotao(QStringLiteral("Limpar"), QStringLiteral("btnCdsLimpaPlanos"), this,
                                  QStringLiteral("Apaga a relação de planos selecionados"));
    auto *maisHosp = NovoBotao(QStringLiteral(">"), QStringLiteral("BitBtn9"), this,
                               QStringLiteral("Seleciona um ou mais estabelecimentos de saúde"));
    auto *todosHosp = NovoBotao(QStringLiteral(">>"), QStringLiteral("btnCopiaHosp"), this,
                                QStringLiteral("Seleciona todos os estabelecimentos de saúde"));
    auto *menosHosp = NovoBotao(QStringLiteral("<"), QStringLiteral("btnRetiraHosp"), this,
                                QStringLiteral("Retira da seleção estabelecimento(s) de saúde marcado(s)"));
    auto *limpaHosp = NovoBotao(QStringLiteral("Limpar"), QStringLiteral("btnLimpaCdsHospital"), this,
                                QStringLiteral("Apaga a relação de estabelecimentos de saúde selecionados"));
    auto *pesquisaPlano = NovoBotao(QStringLiteral("Pesquisar"), QStringLiteral("btnPesquisarPlano"), this);
    auto *pesquisaHosp = NovoBotao(QStringLiteral("Pesquisar"), QStringLiteral("btnPesquisarHospital"), this);
    auto *adicionar = NovoBotao(QStringLiteral("Adicionar"), QStringLiteral("btnAdicionar"), this,
                                QStringLiteral("Cadastro de Estabelecimentos de Saúde "));
    // The button only triggers this action, so the establishment register always opens through
    // actCadEstabSaude and its handler.
    auto *actCadEstabSaude = new QAction(adicionar->text(), this);
    actCadEstabSaude->setObjectName(QStringLiteral("actCadEstabSaude"));
    actCadEstabSaude->setToolTip(adicionar->toolTip());
    auto *confirma = NovoBotao(QStringLiteral("Vincular"), QStringLiteral("btnConfirmaVinculos"), this,
                               QStringLiteral("Confirma o vínculo do(s) plano(s) com o(s) Estabelecimento(s) de Saúde"));

    connect(maisPlano, &QPushButton::clicked, this, [this] { CopiaPlanos(false); });
    connect(todosPlanos, &QPushButton::clicked, this, [this] { CopiaPlanos(true); });
    connect(menosPlano, &QPushButton::clicked, this, &PaginaManutencaoRede::RetiraPlanos);
    connect(limpaPlanos, &QPushButton::clicked, this, [this] {
        m_selecao.LimpaProdutos();
        mostraSelecao();
    });
    connect(maisHosp, &QPushButton::clicked, this, [this] { CopiaHospitais(false); });
    connect(todosHosp, &QPushButton::clicked, this, [this] { CopiaHospitais(true); });
    connect(menosHosp, &QPushButton::clicked, this, &PaginaManutencaoRede::RetiraHospitais);
    connect(limpaHosp, &QPushButton::clicked, this, [this] {
        m_selecao.LimpaHospitais();
        mostraSelecao();
    });
    connect(pesquisaPlano, &QPushButton::clicked, this, &PaginaManutencaoRede::pesquisaPlano);
    connect(pesquisaHosp, &QPushButton::clicked, this, &PaginaManutencaoRede::pesquisaHospital);
    connect(actCadEstabSaude, &QAction::triggered, this, &PaginaManutencaoRede::cadastraEstabelecimento);
    connect(adicionar, &QPushButton::clicked, actCadEstabSaude, &QAction::trigger);
    connect(confirma, &QPushButton::clicked, this, &PaginaManutencaoRede::ConfirmaVinculos);

    // Builds a titled box holding the grid and, when buttons are given, a row of them aligned to
    // the right.
    const auto grupo = [this](const QString &titulo, QTableView *grade, const QList<QPushButton *> &botoes) {
        auto *caixa = new QGroupBox(titulo, this);
        auto *layout = new QVBoxLayout(caixa);
        layout->addWidget(grade);
        if (!botoes.isEmpty()) {
            auto *linha = new QHBoxLayout;
            linha->addStretch();
            for (QPushButton *botao : botoes)
                linha->addWidget(botao);
            layout->addLayout(linha);
        }
        return caixa;
    };
    // Column 0 holds the lists, column 1 the button columns and column 2 the selections; the
    // footer spans all three columns.
    auto *layout = new QGridLayout(this);
    layout->addWidget(grupo(QStringLiteral("Planos"), m_dbgPlanos, {pesquisaPlano}), 0, 0);
    layout->addLayout(colunaBotoes({maisPlano, todosPlanos, menosPlano, limpaPlanos}), 0, 1);
    layout->addWidget(grupo(QStringLiteral("Planos selecionados"), m_dbgProdSele, {}), 0, 2);
    layout->addWidget(grupo(QStringLiteral("Estabelecimentos de Saúde"), m_dbgHospitais, {pesquisaHosp, adicionar}), 1, 0);
    layout->addLayout(colunaBotoes({maisHosp, todosHosp, menosHosp, limpaHosp}), 1, 1);
    layout->addWidget(grupo(QStringLiteral("Estabelecimentos de Saúde selecionados"), m_dbgHospSele, {}), 1, 2);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(confirma);
    layout->addLayout(rodape, 2, 0, 1, 3);
    // Column 1 gets no stretch, so the button columns keep their narrow width.
    layout->setColumnStretch(0, 3);
    layout->setColumnStretch(2, 2);
}

int PaginaManutencaoRede::Carrega()
{
    // The wait cursor lasts until the method returns.
    const CursorEspera espera;
    m_planos->defineLinhas(m_manutencao.Planos());
    leEstabelecimentos();
    mostraSelecao();
    emit status(TextoInicial, true);
    // Returns the number of plans loaded, for the caller to use.
    return m_planos->rowCount();
}

// Finds one of the grids by its object name, such as "dbgPlanos".
QTableView *PaginaManutencaoRede::grade(const QString &nome) const
{
    return findChild<QTableView *>(nome);
}

QList<int> PaginaManutencaoRede::linhasMarcadas(QTableView *grade) const
{
    QList<int> linhas;
    for (const QModelIndex &indice : grade->selectionModel()->selectedRows())
        linhas << indice.row();
    // With no row marked, the current row counts on its own; with no current row either, the list
    // is empty.
    if (linhas.isEmpty() && grade->currentIndex().isValid())
        linhas << grade->currentIndex().row();
    // Sorted so the rows go in grid order whatever order they were clicked in.
    std::sort(linhas.begin(), linhas.end());
    return linhas;
}

ProgressCallback PaginaManutencaoRede::relataProgresso()
{
    // The callback captures this, so it must not be kept after the page is destroyed.
    return [this](int percent) { emit progresso(percent); };
}

void PaginaManutencaoRede::CopiaHospitais(bool todos)
{
    QList<QVariantMap> linhas;
    // "All" asks ManutencaoRede for the full list, because the establishment model may not have
    // fetched every row yet.
    if (todos) {
        emit status(QStringLiteral(" Aguarde. Copiando Estabelecimentos de Saúde Selecionados..."), false);
        const CursorEspera espera;
        linhas = m_manutencao.TodosEstabelecimentos(relataProgresso());
    } else {
        for (const int linha : linhasMarcadas(m_dbgHospitais))
            linhas << m_estabelecimentos->linha(linha);
    }
    m_selecao.AdicionaHospitais(linhas, todos);
    mostraSelecao();
    // The normal status returns only after the long copy of all rows.
    if (todos)
        emit status(TextoInicial, true);
}

void PaginaManutencaoRede::CopiaPlanos(bool todos)
{
    if (todos) {
        emit status(QStringLiteral(" Aguarde. Copiando Produtos Selecionados..."), false);
        m_selecao.AdicionaProdutos(m_planos->linhas(), SelecaoRede::Origem::Todos);
        emit status(TextoInicial, true);
    } else {
        // The count of truly marked rows is taken before linhasMarcadas falls back to the current
        // row. Zero marked means the current row was used, one gives UmMarcado, and more give
        // VariosMarcados.
        const qsizetype marcadas = m_dbgPlanos->selectionModel()->selectedRows().size();
        QList<QVariantMap> linhas;
        for (const int linha : linhasMarcadas(m_dbgPlanos))
            linhas << m_planos->linha(linha);
        m_selecao.AdicionaProdutos(linhas, marcadas == 0   ? SelecaoRede::Origem::LinhaAtual
                                           : marcadas == 1 ? SelecaoRede::Origem::UmMarcado
                                                           : SelecaoRede::Origem::VariosMarcados);
    }
    mostraSelecao();
}

void PaginaManutencaoRede::RetiraHospitais()
{
    QList<int> ids;
    // Selected establishments are removed by their IdHospital, not by grid position.
    for (const int linha : linhasMarcadas(m_dbgHospSele))
        ids << m_hospSele->linha(linha).value(QStringLiteral("IdHospital")).toInt();
    m_selecao.RetiraHospitais(ids);
    mostraSelecao();
}

void PaginaManutencaoRede::RetiraPlanos()
{
    QStringList codigos;
    for (const int linha : linhasMarcadas(m_dbgProdSele))
        codigos << m_prodSele->linha(linha).value(QStringLiteral("CodProduto")).toString();
    m_selecao.RetiraProdutos(codigos);
    mostraSelecao();
}

void PaginaManutencaoRede::ConfirmaVinculos()
{
    // The waiting status only appears when both lists have entries, but CriaVinculos is called in
    // either case.
    const bool selecionados = !m_selecao.Hospitais().isEmpty() && !m_selecao.Produtos().isEmpty();
    if (selecionados)
        emit status(QStringLiteral(" Aguarde. Vinculando Planos/Estabelecimentos de Saúde Selecionados..."), true);
    int criados = 0;
    {
        const CursorEspera espera;
        // The block ends the wait cursor before the final status is sent.
        criados = m_manutencao.CriaVinculos(m_selecao, relataProgresso());
    }
    // Pairs already linked, or that may not be linked, are skipped: the count tells what was done.
    QString feito;
    // With nothing selected, feito stays empty and the status line is cleared. For example,
    // criados 3 gives " 3 vínculos criados.".
    if (selecionados)
        feito = criados == 0   ? QStringLiteral(" Nenhum vínculo novo foi criado.")
                : criados == 1 ? QStringLiteral(" 1 vínculo criado.")
                               : QStringLiteral(" %1 vínculos criados.").arg(PtBr::formatNumber(criados, 0));
    emit status(feito, false);
}

void PaginaManutencaoRede::mostraSelecao()
{
    // Both selection grids are rebuilt entirely from SelecaoRede after every change.
    m_hospSele->defineLinhas(m_selecao.Hospitais());
    m_prodSele->defineLinhas(m_selecao.Produtos());
}

void PaginaManutencaoRede::pesquisaHospital()
{
    // The dialog lists CNPJ, CNES and Razão Social and returns ID_ESTB_SAUD, which it keeps
    // hidden.
    TfrmConsulta consulta(this, QStringLiteral("Consulta de Estabelecimento de Saúde"),
                          QStringLiteral("CNPJ;CNES;Razão Social"), QStringLiteral("ID_ESTB_SAUD"),
                          ManutencaoRede::ConsultaEstabelecimentos(), m_conexao);
    consulta.OcultaCampo(QStringLiteral("ID_ESTB_SAUD"));
    if (consulta.exec() != QDialog::Accepted || consulta.resultado().isEmpty())
        return;
    // linhaDoId fetches until the row is loaded; -1 leaves the selection as it was.
    const int linha = m_estabelecimentos->linhaDoId(consulta.resultado().first().toInt());
    if (linha >= 0)
        m_dbgHospitais->selectRow(linha);
}

void PaginaManutencaoRede::pesquisaPlano()
{
    TfrmConsulta consulta(this, QStringLiteral("Consulta de Planos de Saúde"), QStringLiteral("Nr.Registro;Nome Comercial"),
                          QStringLiteral("NR_REG_PLANO"), ManutencaoRede::ConsultaPlanos(), m_conexao);
    if (consulta.exec() != QDialog::Accepted || consulta.resultado().isEmpty())
        return;
    const QString numero = consulta.resultado().first().toString();
    // The plan model already holds every row, so a plain scan is enough, and the first matching
    // row is selected.
    for (int linha = 0; linha < m_planos->rowCount(); ++linha) {
        if (m_planos->linha(linha).value(QStringLiteral("NR_REG_PLANO")).toString() == numero) {
            m_dbgPlanos->selectRow(linha);
            return;
        }
    }
}

void PaginaManutencaoRede::cadastraEstabelecimento()
{
    // The list is reloaded after the callback returns, and also when there is no callback, so any
    // establishment just registered appears in the grid.
    if (m_abreCadastroEstab)
        m_abreCadastroEstab();
    const CursorEspera espera;
    leEstabelecimentos();
}

void PaginaManutencaoRede::leEstabelecimentos()
{
    // carrega throws DatabaseError, which this page does not catch.
    m_estabelecimentos->carrega(m_conexao.ADOConnection());
    // The columns exist only once the statement ran.
    m_dbgHospitais->setColumnWidth(ModeloEstabRede::Documento, 130);
    m_dbgHospitais->setColumnWidth(ModeloEstabRede::RazaoSocial, 260);
    m_dbgHospitais->setColumnWidth(ModeloEstabRede::Municipio, 140);
    // Hides the id, the urgency flag and any later column the statement returns.
    for (int coluna = ModeloEstabRede::Visiveis; coluna < m_estabelecimentos->columnCount(); ++coluna)
        m_dbgHospitais->hideColumn(coluna);
}
