/*
 * Runs the network-maintenance window: two tab pages share the ManutencaoRede, VerificacaoVinculo
 * and SelecaoRede members, and the footer shows their status text and progress. On the first show,
 * a zero-delay timer calls Abre. Abre clears the selection, opens the network data and loads the
 * maintenance page. The tabs are enabled only once rows have loaded. Each later tab change reloads
 * the page it lands on. m_aberta records that opening began, so the destructor restores the lists
 * only in that case.
 */
#include "TfrmManutencaoRede.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "PaginaManutencaoRede.h"
#include "PaginaVerificacaoVinculo.h"
#include "common/MyMessageDlg.h"
#include "platform/QelmError.h"
#include "widgets/BarraProgresso.h"
#include "widgets/CursorEspera.h"
#include "widgets/NovoBotao.h"

TfrmManutencaoRede::TfrmManutencaoRede(ReportServices servicos, TDmHospital &hospital,
                                       std::function<void()> abreCadastroEstab, QWidget *parent)
    : TfrmModBase(parent), m_rede(servicos, hospital), m_vinculos(servicos)
{
    setWindowTitle(QStringLiteral("  Manutenção de Rede"));
    resize(1150, 680);

    m_paginas = new QTabWidget(this);
    m_paginas->setObjectName(QStringLiteral("pgcManutencaoRede"));
    m_manutencao =
        new PaginaManutencaoRede(m_rede, m_selecao, servicos.conexao, std::move(abreCadastroEstab), this);
    m_manutencao->setObjectName(QStringLiteral("tsManutencaoRede"));
    m_verificacao = new PaginaVerificacaoVinculo(m_vinculos, servicos, this);
    m_verificacao->setObjectName(QStringLiteral("tsVerificacaoVinculo"));
    m_paginas->addTab(m_manutencao, QStringLiteral("Manutenção de Rede"));
    m_paginas->addTab(m_verificacao, QStringLiteral("Verificação de Vínculo"));
    // The tabs stay disabled until Abre has loaded maintenance rows, so no page can act on data
    // that is not open.
    m_paginas->setEnabled(false);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_progresso = new BarraProgresso(QStringLiteral("pgbProgresso"), this);
    m_progresso->setMaximumWidth(220);
    // The bar stays hidden until a page reports progress; every mostraStatus call hides it again.
    m_progresso->setVisible(false);
    auto *sair = NovoBotao(QStringLiteral("Sair"), QStringLiteral("btnSair"), this,
                           QStringLiteral("Sair da tela atual."));
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(m_status, 1);
    rodape->addWidget(m_progresso);
    rodape->addWidget(sair);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_paginas, 1);
    layout->addLayout(rodape);

    connect(m_manutencao, &PaginaManutencaoRede::status, this, &TfrmManutencaoRede::mostraStatus);
    connect(m_manutencao, &PaginaManutencaoRede::progresso, this, [this](int percent) {
        m_progresso->setVisible(true);
        m_progresso->Mostra(percent);
    });
    connect(m_verificacao, &PaginaVerificacaoVinculo::status, this, &TfrmManutencaoRede::mostraStatus);
    connect(m_paginas, &QTabWidget::currentChanged, this, &TfrmManutencaoRede::mudaPagina);
    connect(sair, &QPushButton::clicked, this, [this] {
        // m_vinculos.Sair runs before accept, while the window and its connection are still alive.
        m_vinculos.Sair();
        accept();
    });
}

TfrmManutencaoRede::~TfrmManutencaoRede()
{
    // A window that was never shown never opened its lists, so there is nothing to restore.
    if (!m_aberta)
        return;
    // Nothing may escape a destructor; this fails only when the connection is already gone.
    try {
        m_rede.RestauraListas();
    } catch (const QelmError &) {
    }
}

void TfrmManutencaoRede::showEvent(QShowEvent *event)
{
    TfrmModBase::showEvent(event);
    // The zero-delay timer lets the show event finish and the window paint before the slow opening
    // runs. Setting m_aberta here keeps a later show from scheduling Abre again.
    if (!m_aberta)
        QTimer::singleShot(0, this, &TfrmManutencaoRede::Abre);
    m_aberta = true;
}

void TfrmManutencaoRede::Abre()
{
    m_aberta = true;
    m_paginas->setEnabled(false);
    bool controle = false;
    {
        // The wait cursor is scoped to this block, so it is gone before any message dialog below
        // appears.
        const CursorEspera espera;
        m_selecao.LimpaHospitais();
        m_selecao.LimpaProdutos();
        controle = m_rede.Abre();
    }
    // If the network data could not be opened, the window stays open with its tabs disabled.
    if (!controle)
        return;
    // Without the blocker, setCurrentIndex would emit currentChanged and mudaPagina would load the
    // page a second time before the explicit Carrega below.
    const QSignalBlocker semMudanca(m_paginas);
    m_paginas->setCurrentIndex(Manutencao);
    // When no rows load, the status is cleared and the tabs stay disabled.
    if (m_manutencao->Carrega() == 0) {
        mostraStatus(QString(), false);
        return;
    }
    m_paginas->setEnabled(true);
    if (!m_rede.TemEstabelecimentoHospitalar()) {
        MyMessageDlg(QStringLiteral("Não existe no cadastro nenhum Estabelecimento de Saúde classificado."),
                     Prompter::Kind::Warning, Prompter::Ok);
        fecha();
    }
}

QString TfrmManutencaoRede::status() const
{
    return m_status->text();
}

void TfrmManutencaoRede::mostraStatus(const QString &texto, bool negrito)
{
    QFont fonte = m_status->font();
    fonte.setBold(negrito);
    m_status->setFont(fonte);
    m_status->setText(texto);
    m_progresso->setVisible(false);
    // repaint draws the label immediately, because status can change during long work that does
    // not return to the event loop.
    m_status->repaint();
}

void TfrmManutencaoRede::mudaPagina(int pagina)
{
    // The verification page loads without the establishment check that the maintenance page needs.
    if (pagina == Verificacao) {
        m_verificacao->Carrega();
        return;
    }
    if (!m_rede.TemEstabelecimentoHospitalar()) {
        MyMessageDlg(QStringLiteral("Não Existe nenhum Estabelecimento de Saúde cadastrado."),
                     Prompter::Kind::Warning, Prompter::Ok);
        fecha();
        return;
    }
    m_manutencao->Carrega();
}

void TfrmManutencaoRede::fecha()
{
    // Closing from inside the opening or a page change: let that finish first.
    QTimer::singleShot(0, this, &QDialog::reject);
}
