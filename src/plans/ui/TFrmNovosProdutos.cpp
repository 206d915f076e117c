/*
 * Shows a modal, read-only grid of the split products, with a "Relatórios" menu and two buttons
 * that both close the dialog. Mostra fills ModeloProdutosDesdobrados from ProdutosDesdobrados,
 * either every product or only one plan's, and then runs exec, so the caller waits until the
 * dialog closes. Each menu entry previews one report. The verification report is prepared through
 * ReportCatalog from a copy of the services. The not-adapted report is built locally and is
 * previewed only when it has at least one entry; with none, an information message is shown
 * instead.
 */
#include "TFrmNovosProdutos.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "ModeloProdutosDesdobrados.h"
#include "common/MyMessageDlg.h"
#include "data/modules/TDMReqInfo.h"
#include "plans/ProdutosDesdobrados.h"
#include "reports/ReportCatalog.h"
#include "reports/TqrpPlanosNaoAdequados.h"
#include "reports/ui/ReportPreview.h"
#include "widgets/GradeLeitura.h"

TFrmNovosProdutos::TFrmNovosProdutos(ReportServices servicos, QWidget *parent)
    : TfrmModBase(parent), m_servicos(servicos)
{
    setWindowTitle(QStringLiteral("Sistema de Qelm"));
    resize(900, 420);

    auto *titulo = new QLabel(QStringLiteral("Característica dos novos planos"), this);
    titulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont negrito = titulo->font();
    negrito.setBold(true);
    negrito.setPointSize(negrito.pointSize() + 2);
    titulo->setFont(negrito);

    // The model, the grid and every other widget are parented to the dialog, so Qt deletes them
    // with it.
    m_modelo = new ModeloProdutosDesdobrados(servicos.reqInfo, true, this);
    m_grade = new QTableView(this);
    m_grade->setObjectName(QStringLiteral("dbgNovosProdutos"));
    m_grade->setToolTip(QStringLiteral("Exibe as características do novo plano"));
    m_grade->setModel(m_modelo);
    PreparaGradeLeitura(*m_grade);
    // Only the Nome column gets a fixed width; the others keep what PreparaGradeLeitura leaves
    // them.
    m_grade->setColumnWidth(ModeloProdutosDesdobrados::Nome, 220);

    auto *relatorios = new QPushButton(QStringLiteral("Relatórios"), this);
    relatorios->setObjectName(QStringLiteral("btnRelatorios"));
    relatorios->setToolTip(QStringLiteral("Relação dos Relatórios Disponíveis"));
    // Parented to the button so it goes away with it; setMenu makes a click on the button pop this
    // menu up instead of emitting a plain action.
    auto *menu = new QMenu(relatorios);
    menu->setObjectName(QStringLiteral("pmRelatorios"));
    menu->addAction(QStringLiteral("Relatório de Verificação"), this, &TFrmNovosProdutos::RelatorioVerificacao);
    menu->addAction(QStringLiteral("Planos não Adequados"), this, &TFrmNovosProdutos::PlanosNaoAdequados);
    relatorios->setMenu(menu);
    auto *anterior = new QPushButton(QStringLiteral("Tela Anterior"), this);
    anterior->setObjectName(QStringLiteral("btnTelaAnterior"));
    anterior->setToolTip(QStringLiteral("Retorna a tela anterior"));
    auto *sair = new QPushButton(QStringLiteral("Sair"), this);
    sair->setObjectName(QStringLiteral("btnSair"));
    sair->setToolTip(QStringLiteral("Sair"));
    // "Tela Anterior" and "Sair" are wired identically: both reject the dialog.
    connect(anterior, &QPushButton::clicked, this, &QDialog::reject);
    connect(sair, &QPushButton::clicked, this, &QDialog::reject);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("stbStatus"));
    m_status->setFont(negrito);

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(relatorios);
    botoes->addStretch();
    botoes->addWidget(anterior);
    botoes->addWidget(sair);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(m_grade, 1);
    layout->addLayout(botoes);
    layout->addWidget(m_status);
}

void TFrmNovosProdutos::Mostra(const QString &nrRegPlano)
{
    // A new ProdutosDesdobrados is built on every call from the connection and request info held
    // in m_servicos.
    const ProdutosDesdobrados produtos(m_servicos.conexao, m_servicos.reqInfo);
    // An empty nrRegPlano (the default) selects every split product; any other value restricts the
    // rows to that plan.
    m_modelo->defineLinhas(nrRegPlano.isEmpty() ? produtos.todos() : produtos.doPlano(nrRegPlano));
    // Rows are loaded before exec, because exec blocks until the dialog is closed.
    exec();
}

void TFrmNovosProdutos::RelatorioVerificacao()
{
    // repaint draws the label at once; a plain setText would only schedule an update, and the
    // report preparation below runs before the event loop could paint it.
    m_status->setText(QStringLiteral(" Aguarde. Processando Relatório..."));
    m_status->repaint();
    // The lambda below captures this local copy by reference, so it stays valid only while this
    // function is running.
    ReportServices servicos = m_servicos;
    ReportPreview::show(
        [&servicos] { return ReportCatalog::prepare(QStringLiteral("TqrpConferenciaPlanos"), {}, servicos); },
        this);
    // Cleared once ReportPreview::show returns, so the waiting message covers the whole
    // preparation and preview.
    m_status->clear();
}

void TFrmNovosProdutos::PlanosNaoAdequados()
{
    // Built from the plan services and the current operator; the same object answers the count
    // check and prepares the preview.
    const TqrpPlanosNaoAdequados relatorio(m_servicos.plano, m_servicos.reqInfo.Operadora());
    // A count of zero means nothing to print: the user gets an information message and no preview
    // opens.
    if (relatorio.quantidade() == 0) {
        MyMessageDlg(QStringLiteral("Todos os Planos foram adequados."), Prompter::Kind::Information,
                     Prompter::Ok);
        return;
    }
    // relatorio is a local captured by reference, so the preparation must happen before this
    // function returns.
    ReportPreview::show([&relatorio] { return relatorio.prepara(); }, this);
}
