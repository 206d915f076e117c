/*
 * Shows the operator's plans in one grid and the establishments linked to the current plan in a
 * second, multi-select grid, both filled from VerificacaoVinculo. Changing the current plan
 * reloads the links, and changing the current or selected link re-runs habilita, which gates the
 * delete and date actions on VerificacaoVinculo::VinculoNovo. Deleting, redating and the link
 * check go back to VerificacaoVinculo or to TfrmCadVinculoPlanoEstab, after which the links are
 * read again. Reports open from a popup menu through ReportCatalog and ReportPreview, using the
 * ReportServices the page holds by value.
 */
#include "PaginaVerificacaoVinculo.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "TfrmCadVinculoPlanoEstab.h"
#include "common/CommonFunctions.h"
#include "common/MyMessageDlg.h"
#include "data/modules/TDMReqInfo.h"
#include "network/ManutencaoRede.h"
#include "network/VerificacaoVinculo.h"
#include "platform/PtBr.h"
#include "reports/ReportCatalog.h"
#include "reports/ui/ReportPreview.h"
#include "widgets/CursorEspera.h"
#include "widgets/GradeLeitura.h"
#include "widgets/ModeloLinhas.h"
#include "widgets/NovoBotao.h"

namespace {

// Builds a text-only tool button that mirrors the action, so its text and enabled state follow
// whatever habilita sets on the action.
QToolButton *botaoDaAcao(QAction *acao, const QString &nome, QWidget *parent)
{
    auto *botao = new QToolButton(parent);
    botao->setObjectName(nome);
    botao->setDefaultAction(acao);
    botao->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return botao;
}

} // namespace

PaginaVerificacaoVinculo::PaginaVerificacaoVinculo(VerificacaoVinculo &verificacao, ReportServices servicos,
                                                   QWidget *parent)
    : QWidget(parent), m_verificacao(verificacao), m_servicos(servicos)
{
    // Row models keyed by column name: each entry gives a header, the field of the row map and
    // optionally a formatter for its value; SEQ_PLANO, read later, stays in the row maps without
    // being shown.
    m_planos = new ModeloLinhas(
        {{QStringLiteral("Nr. Registro"), QStringLiteral("NR_REG_PLANO"),
          [](const QVariant &v) { return FormataRegistroPlano(v.toString()); }},
         {QStringLiteral("Nome Comercial"), QStringLiteral("NM_PLANO")},
         {QStringLiteral("Data de Registro"), QStringLiteral("DT_REGISTRO"), ModeloLinhas::textoData},
         {QStringLiteral("Tipo de Contratação"), QStringLiteral("DE_TIPO_CONTRATO")},
         {QStringLiteral("Segmentação Assistencial"), QStringLiteral("DE_SEGMENTACAO")},
         {QStringLiteral("Abrangência Geográfica"), QStringLiteral("DE_ABRANGENCIA")}},
        this);
    m_vinculos = new ModeloLinhas({{QStringLiteral("CNPJ"), QStringLiteral("CD_CNPJ_ESTB_SAUD"),
                                    [](const QVariant &v) { return ManutencaoRede::DocumentoGrade(v.toString()); }},
                                   {QStringLiteral("Razão Social"), QStringLiteral("RAZAO_SOCIAL_ESTB_SAUD")},
                                   {QStringLiteral("Data de vínculo"), QStringLiteral("DT_VINCULO"),
                                    ModeloLinhas::textoData}},
                                  this);
    m_dbgProdutosGerais = new QTableView(this);
    m_dbgProdutosGerais->setObjectName(QStringLiteral("dbgProdutosGerais"));
    m_dbgProdutosGerais->setModel(m_planos);
    PreparaGradeLeitura(*m_dbgProdutosGerais);
    // Widths for the first five of the six plan columns; the sixth keeps its default width.
    for (const auto &[coluna, largura] : {std::pair{0, 90}, {1, 220}, {2, 100}, {3, 180}, {4, 220}})
        m_dbgProdutosGerais->setColumnWidth(coluna, largura);
    m_dbgVincEstabSaude = new QTableView(this);
    m_dbgVincEstabSaude->setObjectName(QStringLiteral("dbgVincEstabSaude"));
    m_dbgVincEstabSaude->setModel(m_vinculos);
    // Extended selection lets several links be marked at once, which vinculosMarcados hands as one
    // batch to deletion and to the date dialog.
    PreparaGradeLeitura(*m_dbgVincEstabSaude, QAbstractItemView::ExtendedSelection);
    m_dbgVincEstabSaude->setColumnWidth(0, 130);
    m_dbgVincEstabSaude->setColumnWidth(1, 320);

    m_actExcluirVinculo = new QAction(QStringLiteral("Exclusão de Vínculos"), this);
    m_actExcluirVinculo->setObjectName(QStringLiteral("actExcluirVinculo"));
    m_actExcluirVinculo->setToolTip(QStringLiteral("Exclui vínculo do plano com o Estabelecimento de Saúde."));
    m_actAtualizaData = new QAction(QStringLiteral("Atualiza Data vínculo"), this);
    m_actAtualizaData->setObjectName(QStringLiteral("actAtualizaData"));
    m_actAtualizaData->setToolTip(
        QStringLiteral("Atualiza a data de vínculo do plano com o Estabelecimento de Saúde com o Plano"));
    auto *checar = NovoBotao(QStringLiteral("Checar Vínculo"), QStringLiteral("BitBtn4"), this,
                             QStringLiteral("Verifica se existem Estabelecimentos de Saúde sem planos relacionados"));
    auto *relatorios = NovoBotao(QStringLiteral("Relatórios "), QStringLiteral("btnRelatorios"), this,
                                 QStringLiteral("Mostra a relação de relatórios disponíveis."));

    m_menuRelatorios = new QMenu(this);
    m_menuRelatorios->setObjectName(QStringLiteral("mnuRelatorios"));
    m_menuRelatorios->addAction(QStringLiteral("Relação de Estabelecimentos de Saúde e seus Planos"), this,
                                [this] { mostraRelatorio(QStringLiteral("TqrpEstabSaudePlanos")); });
    m_menuRelatorios->addAction(QStringLiteral("Relação de Planos e seus Estabelecimentos de Saúde"), this,
                                [this] { mostraRelatorio(QStringLiteral("TqrpPlanoEstabSaude")); });
    m_menuRelatorios->addAction(QStringLiteral("Relação de Planos sem Vínculo"), this,
                                &PaginaVerificacaoVinculo::relatorioPlanosSemVinculo);

    connect(m_actExcluirVinculo, &QAction::triggered, this, &PaginaVerificacaoVinculo::ExcluiVinculos);
    connect(m_actAtualizaData, &QAction::triggered, this, &PaginaVerificacaoVinculo::AlteraData);
    // Double-clicking reaches AlteraData directly rather than through the action, so it is not
    // held back by the action's enabled state; only the checks inside AlteraData apply.
    connect(m_dbgVincEstabSaude, &QTableView::doubleClicked, this, &PaginaVerificacaoVinculo::AlteraData);
    connect(checar, &QPushButton::clicked, this, [this] { m_verificacao.ChecaVinculo(); });
    connect(relatorios, &QPushButton::clicked, this, [this] {
        QWidget *janela = window();
        // Places the menu at a fixed offset from the window's bottom-right corner, 320 pixels left
        // and 120 up, mapped to screen coordinates.
        m_menuRelatorios->popup(janela->mapToGlobal(QPoint(janela->width() - 320, janela->height() - 120)));
    });
    // The selection models exist only once setModel has run, so these connections must come after
    // the model assignments above.
    connect(m_dbgProdutosGerais->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &PaginaVerificacaoVinculo::carregaVinculos);
    connect(m_dbgVincEstabSaude->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &PaginaVerificacaoVinculo::habilita);
    // Both the current-row and the selection signals feed habilita, because the date action
    // depends on there being any selection, which can change without the current row moving.
    connect(m_dbgVincEstabSaude->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &PaginaVerificacaoVinculo::habilita);

    const auto grupo = [this](const QString &titulo, QTableView *grade) {
        auto *caixa = new QGroupBox(titulo, this);
        (new QVBoxLayout(caixa))->addWidget(grade);
        return caixa;
    };
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(botaoDaAcao(m_actExcluirVinculo, QStringLiteral("btnExcluirVinculo"), this));
    botoes->addWidget(checar);
    botoes->addWidget(botaoDaAcao(m_actAtualizaData, QStringLiteral("btnAtualizaData"), this));
    botoes->addStretch();
    botoes->addWidget(relatorios);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grupo(QStringLiteral("Relação Geral dos Planos da Operadora"), m_dbgProdutosGerais), 1);
    layout->addWidget(grupo(QStringLiteral("Relação de Estabelecimentos de Saúde Vinculados ao Plano"),
                            m_dbgVincEstabSaude),
                      1);
    layout->addLayout(botoes);
    // Runs once with empty grids so both actions start disabled.
    habilita();
}

void PaginaVerificacaoVinculo::Carrega()
{
    {
        // The wait cursor lives only for this block, covering the read of the plans but not the
        // reload of the links.
        const CursorEspera espera;
        m_planos->defineLinhas(m_verificacao.Planos());
    }
    // Selecting row 0 reaches carregaVinculos through currentRowChanged; the explicit call below
    // still empties the links when there are no plans, or when row 0 was already current and no
    // signal fired.
    if (m_planos->rowCount() > 0)
        m_dbgProdutosGerais->selectRow(0);
    carregaVinculos();
}

QTableView *PaginaVerificacaoVinculo::grade(const QString &nome) const
{
    return findChild<QTableView *>(nome);
}

void PaginaVerificacaoVinculo::carregaVinculos()
{
    // With no current plan the links grid is emptied; otherwise the plan's SEQ_PLANO picks the
    // links, and a missing key would read as 0.
    const QModelIndex atual = m_dbgProdutosGerais->currentIndex();
    m_vinculos->defineLinhas(
        atual.isValid() ? m_verificacao.Vinculos(m_planos->linha(atual.row()).value(QStringLiteral("SEQ_PLANO")).toInt())
                        : QList<QVariantMap>{});
    habilita();
}

void PaginaVerificacaoVinculo::habilita()
{
    const QModelIndex atual = m_dbgVincEstabSaude->currentIndex();
    // Both actions depend on the current link passing VerificacaoVinculo::VinculoNovo; the date
    // action also needs a selection, since the dialog receives the selected rows.
    const bool novo = atual.isValid() && VerificacaoVinculo::VinculoNovo(m_vinculos->linha(atual.row()));
    m_actExcluirVinculo->setEnabled(novo);
    m_actAtualizaData->setEnabled(novo && m_dbgVincEstabSaude->selectionModel()->hasSelection());
}

QList<QVariantMap> PaginaVerificacaoVinculo::vinculosMarcados() const
{
    QList<QVariantMap> marcados;
    for (const QModelIndex &indice : m_dbgVincEstabSaude->selectionModel()->selectedRows())
        marcados << m_vinculos->linha(indice.row());
    return marcados;
}

void PaginaVerificacaoVinculo::ExcluiVinculos()
{
    // Reloads only when VerificacaoVinculo reports success, so a refused or failed deletion leaves
    // the grid as it was.
    if (m_verificacao.ExcluiVinculos(vinculosMarcados()))
        carregaVinculos();
}

void PaginaVerificacaoVinculo::AlteraData()
{
    const QModelIndex atual = m_dbgProdutosGerais->currentIndex();
    // Needs a current plan and at least one link; PodeAlterarData then decides, from the plan's
    // SEQ_PLANO, whether the dialog opens at all.
    if (!atual.isValid() || m_vinculos->rowCount() == 0)
        return;
    const QVariantMap &plano = m_planos->linha(atual.row());
    if (!m_verificacao.PodeAlterarData(plano.value(QStringLiteral("SEQ_PLANO")).toInt()))
        return;
    // The dialog runs modally with the operator code, the plan's register, name and registration
    // date, and the marked links; the links are reloaded afterwards whatever the dialog's result.
    TfrmCadVinculoPlanoEstab dialogo(m_servicos.conexao, m_servicos.reqInfo.Operadora().CodigoOperadora(),
                                     plano.value(QStringLiteral("NR_REG_PLANO")).toString(),
                                     plano.value(QStringLiteral("NM_PLANO")).toString(),
                                     PtBr::fromDbText(plano.value(QStringLiteral("DT_REGISTRO")).toString()).date(),
                                     vinculosMarcados(), this);
    dialogo.exec();
    carregaVinculos();
}

void PaginaVerificacaoVinculo::mostraRelatorio(const QString &relatorio)
{
    ReportPreview::show([&] { return ReportCatalog::prepare(relatorio, {}, m_servicos); }, this);
}

void PaginaVerificacaoVinculo::relatorioPlanosSemVinculo()
{
    // The status line is set before the count and cleared after the report or message; a zero
    // count shows a message instead of an empty report.
    emit status(QStringLiteral("Aguarde. Processando o relatório ..."), false);
    if (m_verificacao.PlanosSemRede() == 0)
        MyMessageDlg(VerificacaoVinculo::TextoPlanosSemRede(0), Prompter::Kind::Information, Prompter::Ok);
    else
        mostraRelatorio(QStringLiteral("TqrpPlanosSemEstabSaude"));
    emit status(QString(), false);
}
