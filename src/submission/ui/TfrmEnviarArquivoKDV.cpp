/*
 * Loads the list of plans not yet sent, checks them and drives the send of the ticked ones.
 * ListaEnvio holds the rows and ticks, ModeloListaEnvio shows them in the grid, and ExecucaoEnvio
 * runs the three kinds of run against that same list: the first check of all plans, the check of
 * one plan, and the send. Every run goes through executa, which marks the window busy, paints the
 * status and percentage the run reports through RitmoPintura, and restores the controls at the
 * end. A send that yields envios opens the password dialog, then the result window and the
 * reports. The first check starts once, just after the window first appears.
 */
#include "TfrmEnviarArquivoKDV.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "ModeloListaEnvio.h"
#include "TfrmDlgResultadoEnvioKDV.h"
#include "TfrmDlgTransmissaoArq.h"
#include "data/TDmConexao.h"
#include "widgets/CursorEspera.h"
#include "data/modules/TDMReqInfo.h"
#include "notes_fees/ui/TfrmConsDemonstrativo.h"
#include "reports/TqrpPlanosExportados.h"
#include "reports/ui/ReportPreview.h"
#include "submission/TDmExportacao.h"
#include "submission/TqrpSolicitaRegPlano.h"
#include "widgets/NovoBotao.h"

TfrmEnviarArquivoKDV::TfrmEnviarArquivoKDV(TDmConexao &conexao, TDMReqInfo &reqInfo, TDmPlano &plano,
                                           TdmInfoPlano &infoPlano, TDmExportacao &exportacao,
                                           QWidget *parent)
    : TfrmModBase(parent), m_conexao(conexao), m_reqInfo(reqInfo), m_exportacao(exportacao), m_lista(conexao),
      m_execucao(conexao, reqInfo.Operadora(), plano, infoPlano, exportacao, m_lista)
{
    setWindowTitle(QStringLiteral("Enviar dados para KDV"));
    auto *titulo = new QLabel(QStringLiteral("  Enviar dados para KDV"), this);
    titulo->setObjectName(QStringLiteral("pnlTitulo"));
    QFont negrito = titulo->font();
    negrito.setBold(true);
    negrito.setPointSize(negrito.pointSize() + 2);
    titulo->setFont(negrito);

    // The list is loaded before the model is made, so the model starts with the loaded rows.
    m_lista.Carrega();
    m_modelo = new ModeloListaEnvio(m_lista, reqInfo, this);
    m_dbgPlanos = new QTableView(this);
    m_dbgPlanos->setObjectName(QStringLiteral("dbgPlanos"));
    m_dbgPlanos->setModel(m_modelo);
    m_dbgPlanos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_dbgPlanos->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_dbgPlanos->setSelectionMode(QAbstractItemView::SingleSelection);
    m_dbgPlanos->verticalHeader()->setVisible(false);
    m_dbgPlanos->setWordWrap(false);
    m_dbgPlanos->verticalHeader()->setDefaultSectionSize(m_dbgPlanos->fontMetrics().height() + 8);
    m_dbgPlanos->setColumnWidth(ModeloListaEnvio::Checado, 24);
    m_dbgPlanos->setColumnWidth(ModeloListaEnvio::Nome, 300);
    // Wide enough for every title, so no caption is cut.
    for (int coluna = ModeloListaEnvio::DataRegistro; coluna < ModeloListaEnvio::Registro; ++coluna)
        m_dbgPlanos->setColumnWidth(coluna, std::max(m_dbgPlanos->horizontalHeader()->sectionSizeHint(coluna),
                                                     coluna == ModeloListaEnvio::DataRegistro ? 100 : 180));
    // Registro, the one column the width loop stops before, takes the remaining width.
    m_dbgPlanos->horizontalHeader()->setStretchLastSection(true);
    // A tick changes only by a click in the Checado column, and never while a run is busy
    // (m_ocupado). A double-click on any column checks that one plan.
    connect(m_dbgPlanos, &QTableView::clicked, this, [this](const QModelIndex &index) {
        if (index.column() == ModeloListaEnvio::Checado && !m_ocupado)
            ClicaMarca(index.row());
    });
    connect(m_dbgPlanos, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        if (!m_ocupado)
            CriticaPlano(index.row());
    });

    // The status line is visible only during a run. The progress panel is visible only during the
    // first check.
    m_lblInformacao = new QLabel(this);
    m_lblInformacao->setObjectName(QStringLiteral("lblInformacao"));
    m_lblInformacao->setVisible(false);
    m_pnlBarraProgresso = new QWidget(this);
    m_pnlBarraProgresso->setObjectName(QStringLiteral("pnlBarraProgresso"));
    m_pgrInfoPlanos = new QProgressBar(m_pnlBarraProgresso);
    m_pgrInfoPlanos->setObjectName(QStringLiteral("pgrInfoPlanos"));
    m_pgrInfoPlanos->setRange(0, 100);
    auto *barra = new QHBoxLayout(m_pnlBarraProgresso);
    barra->addWidget(
        new QLabel(QStringLiteral("Verificando informações dos Planos..."), m_pnlBarraProgresso));
    barra->addWidget(m_pgrInfoPlanos, 1);
    m_pnlBarraProgresso->setVisible(false);

    m_marcaTodos = NovoBotao(QStringLiteral("Marcar todos"), QStringLiteral("actMarcaTodos"), this);
    m_desmarca = NovoBotao(QStringLiteral("Desmarcar todos"), QStringLiteral("actMarcaDesmarcar"), this);
    m_enviar = NovoBotao(QStringLiteral("Enviar"), QStringLiteral("actLstEnviar"), this);
    m_enviar->setDefault(true);
    m_cancelar = NovoBotao(QStringLiteral("Cancelar"), QStringLiteral("actLstCancelar"), this);
    m_demonstrativo = NovoBotao(QStringLiteral("Demonstrativo"), QStringLiteral("btnDemonstrativoPagto"), this);
    m_demonstrativo->setToolTip(QStringLiteral("Exibir Demonstrativo de Pagamentos Efetuados"));
    connect(m_marcaTodos, &QPushButton::clicked, this, [this] {
        m_lista.MarcaTodos();
        m_modelo->atualiza();
        habilita(false);
    });
    connect(m_desmarca, &QPushButton::clicked, this, [this] {
        m_lista.DesmarcaTodos();
        m_modelo->atualiza();
        habilita(false);
    });
    connect(m_enviar, &QPushButton::clicked, this, &TfrmEnviarArquivoKDV::Enviar);
    connect(m_demonstrativo, &QPushButton::clicked, this, &TfrmEnviarArquivoKDV::MostraDemonstrativo);
    connect(m_cancelar, &QPushButton::clicked, this, &QDialog::reject);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(m_marcaTodos);
    botoes->addWidget(m_desmarca);
    botoes->addWidget(m_demonstrativo);
    botoes->addStretch();
    botoes->addWidget(m_enviar);
    botoes->addWidget(m_cancelar);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(m_dbgPlanos, 1);
    layout->addWidget(m_pnlBarraProgresso);
    layout->addWidget(m_lblInformacao);
    layout->addLayout(botoes);
    resize(1180, 560);
    // Enabling from the loaded list: with no rows both mark buttons are off, and with nothing
    // ticked Enviar stays off.
    habilita(false);

    // The run reports a dozen steps per plan; only the latest shows, at the painting's pace.
    m_execucao.DefineStatus([this](const QString &texto) {
        // The text is stored first, and the paint callback reads m_status and m_percentual
        // whenever it runs, so a skipped repaint only loses intermediate texts. An empty text is
        // always painted.
        m_status = texto;
        m_ritmo.Pinta([this] { mostraAndamento(); }, texto.isEmpty());
    });
    m_execucao.DefineProgresso([this](int feitos, int total) {
        // Integer percentage: 7 of 20 done gives 35. A total of 0 counts as 100, which avoids
        // dividing by zero and forces the paint.
        m_percentual = total > 0 ? feitos * 100 / total : 100;
        m_ritmo.Pinta([this] { mostraAndamento(); }, m_percentual >= 100);
    });
}

// Paints the status and the bar together, from the latest stored values.
void TfrmEnviarArquivoKDV::mostraAndamento()
{
    m_lblInformacao->setText(m_status);
    m_pgrInfoPlanos->setValue(m_percentual);
}

void TfrmEnviarArquivoKDV::showEvent(QShowEvent *event)
{
    TfrmModBase::showEvent(event);
    // Only the first show starts the check; later shows, such as the return from a child dialog,
    // change nothing.
    if (m_ativado)
        return;
    m_ativado = true;
    // A zero-delay timer lets the window finish appearing before the check, which runs in this
    // thread until it returns.
    QTimer::singleShot(0, this, &TfrmEnviarArquivoKDV::PrimeiraCritica);
}

void TfrmEnviarArquivoKDV::MostraDemonstrativo()
{
    // Made on the first request; a child of this window, it goes when the window goes.
    if (!m_frmDemonstrativo)
        m_frmDemonstrativo = new TfrmConsDemonstrativo(m_conexao, this);
    // Later requests reuse the same window; exec shows it modally each time.
    m_frmDemonstrativo->exec();
}

void TfrmEnviarArquivoKDV::habilita(bool ocupado)
{
    m_ocupado = ocupado;
    const bool temLinhas = m_lista.tamanho() > 0;
    m_marcaTodos->setEnabled(!ocupado && temLinhas);
    m_desmarca->setEnabled(!ocupado && temLinhas && m_lista.Marcados() > 0);
    m_enviar->setEnabled(!ocupado && m_lista.Marcados() > 0);
    m_cancelar->setEnabled(!ocupado);
    m_demonstrativo->setEnabled(!ocupado);
}

ExecucaoEnvio::Resultado TfrmEnviarArquivoKDV::executa(ExecucaoEnvio::Modo modo, int linha)
{
    // Whatever happens, the window is usable again afterwards.
    struct Restaura {
        TfrmEnviarArquivoKDV *janela;
        // Runs when executa returns and also when ExecutarCritica throws. It clears and hides the
        // status, hides the progress panel, redraws the list the run may have changed, and
        // re-enables the buttons from the current ticks.
        ~Restaura()
        {
            janela->m_lblInformacao->clear();
            janela->m_lblInformacao->setVisible(false);
            janela->m_pnlBarraProgresso->setVisible(false);
            janela->m_modelo->atualiza();
            janela->habilita(false);
        }
    } restaura{this};
    // The window goes busy before anything runs. The paint rhythm, status and percentage are reset
    // so the previous run's last values never show.
    habilita(true);
    m_lblInformacao->setVisible(true);
    m_ritmo.Reinicia();
    m_status.clear();
    m_percentual = 0;
    // Only the first check shows the bar, and only when the list has rows.
    if (modo == ExecucaoEnvio::Modo::PrimeiraCritica) {
        m_pgrInfoPlanos->setValue(0);
        m_pnlBarraProgresso->setVisible(m_lista.tamanho() > 0);
    }
    // Declared after the restore guard, so it is destroyed first: the cursor comes back before the
    // window is re-enabled.
    CursorEspera espera;
    return m_execucao.ExecutarCritica(modo, linha);
}

void TfrmEnviarArquivoKDV::PrimeiraCritica()
{
    executa(ExecucaoEnvio::Modo::PrimeiraCritica);
    // Once the check ends, the first row is selected, if there is one.
    if (m_lista.tamanho() > 0)
        m_dbgPlanos->selectRow(0);
}

void TfrmEnviarArquivoKDV::CriticaPlano(int linha)
{
    const ExecucaoEnvio::Resultado resultado = executa(ExecucaoEnvio::Modo::CriticaPlano, linha);
    // Errors found in the one plan open their report, and the checked row is selected again
    // afterwards.
    if (resultado.erros > 0)
        mostraErros(QStringLiteral("Relatório de erros ocorridos no plano"));
    m_dbgPlanos->selectRow(linha);
}

void TfrmEnviarArquivoKDV::Enviar()
{
    // Counted before the run, because a successful send reloads the list. It gives the not-sent
    // figure: 5 ticked with 3 accepted shows 2 not sent.
    const int marcados = m_lista.Marcados();
    const ExecucaoEnvio::Resultado resultado = executa(ExecucaoEnvio::Modo::Envio);
    bool cancelado = false;
    bool enviado = false;
    QString protocolo;
    QDateTime dataHora;
    int aceitos = 0;
    QStringList planosEnviados;
    // Without envios there is nothing to transmit, so the password dialog is skipped and the
    // ending is Erros or NadaEnviado.
    if (!resultado.envios.isEmpty()) {
        TfrmDlgTransmissaoArq transmissao(m_conexao, m_exportacao, m_reqInfo.Operadora(), resultado.envios,
                                          this);
        // Closing the password dialog without a successful send counts as cancelled, which shows
        // neither the result window nor the reports.
        enviado = transmissao.exec() == QDialog::Accepted;
        cancelado = !enviado;
        protocolo = transmissao.transmissao().protocolo();
        dataHora = transmissao.transmissao().dataHora();
        aceitos = transmissao.transmissao().planosPrincipais();
        planosEnviados = transmissao.transmissao().planosEnviados();
    }
    if (enviado) {
        // Sent plans leave the list.
        m_lista.Carrega();
        m_modelo->atualiza();
        habilita(false);
    }
    if (!cancelado) {
        using Forma = TfrmDlgResultadoEnvioKDV::Forma;
        // Sent gives Enviado; otherwise, errors recorded by the export give Erros; else
        // NadaEnviado.
        const Forma forma =
            enviado ? Forma::Enviado : (m_exportacao.TemErros() ? Forma::Erros : Forma::NadaEnviado);
        TfrmDlgResultadoEnvioKDV(forma, this, protocolo, dataHora, aceitos, marcados - aceitos).exec();
        if (enviado)
            mostraEnviados(planosEnviados);
        // The error report also follows a partial send, after the report of the plans sent.
        if (m_exportacao.TemErros())
            mostraErros(TqrpSolicitaRegPlano::tituloPadrao);
    }
    // Errors are cleared at the end of every send, cancelled ones included, so the next run starts
    // without them.
    m_exportacao.LimpaErros();
}

void TfrmEnviarArquivoKDV::mostraEnviados(const QStringList &planos)
{
    // Sent plans arrive as text. Each is turned into an int for the report, and text that is not a
    // number becomes 0.
    QList<int> seqs;
    for (const QString &plano : planos)
        seqs << plano.toInt();
    ReportPreview::show(
        [&] {
            TqrpPlanosExportados relatorio(m_conexao, m_reqInfo.Operadora());
            relatorio.DefineListaPlanos(seqs);
            return relatorio.prepara();
        },
        this);
}

void TfrmEnviarArquivoKDV::ClicaMarca(int linha)
{
    // Alterna answers whether the tick changed; only then are the grid and buttons refreshed.
    if (m_lista.Alterna(linha)) {
        m_modelo->atualiza();
        habilita(false);
    }
}

void TfrmEnviarArquivoKDV::mostraErros(const QString &titulo)
{
    // The three code tables from the request info, given to the error report along with the
    // export's error records.
    const TqrpSolicitaRegPlano::Descricoes descricoes{
        m_reqInfo.ADOTaTipoContrato(), m_reqInfo.ADOTaTipoAbrangencia(), m_reqInfo.ADOTaTipoSegmentacao()};
    ReportPreview::show(
        [&] { return TqrpSolicitaRegPlano(m_exportacao.cdsErrosCarga(), descricoes, titulo).prepara(); },
        this);
}
