/*
 * Drives start-up. executa checks for the data file, shows the splash and calls abreBase. abreBase
 * connects, creates the modules, the main window and the clause module, then makes the window the
 * application's error handler. Each exit returns a Desfecho. On success the splash closes itself;
 * otherwise executa closes it. The destructor removes the handler before the window is freed.
 */
#include "Startup.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QProgressBar>

#include "QelmApplication.h"
#include "TFrmSplach.h"
#include "TfrmPrincipal.h"
#include "common/CommonFunctions.h"
#include "common/MyMessageDlg.h"
#include "common/StartupMessages.h"
#include "data/TDmConexao.h"
#include "baseupdate/ui/TfrmDlgAtualizaBaseInf.h"
#include "platform/QelmError.h"

Startup::Startup(const QString &dataDirectory) : m_diretorio(dataDirectory)
{
}

// The main window goes before the modules it shows.
Startup::~Startup()
{
    // The handler holds a raw pointer to the main window, so it is cleared before m_principal is
    // reset.
    if (auto *app = QelmApplication::instance())
        app->setErrorHandler({});
    m_principal.reset();
}

Startup::Desfecho Startup::executa()
{
    m_modulos.conexao = std::make_unique<TDmConexao>(m_diretorio);
    TDmConexao &conexao = *m_modulos.conexao;
    const QString diretorioExibido = QDir::toNativeSeparators(conexao.DiretorioAplicacao());
    if (!QFileInfo(conexao.caminhoArquivoDados()).isFile()) {
        MyMessageDlg(StartupMessages::arquivoAusente(diretorioExibido), Prompter::Kind::Error, Prompter::Ok);
        return Desfecho::ArquivoAusente;
    }

    // The splash frees itself once its timer finds the bar full.
    QPointer<TFrmSplach> splash = new TFrmSplach;
    splash->show();
    splash->repaint();
    const Desfecho desfecho = abreBase(*splash);
    // The QPointer is null if the splash has already deleted itself, so close is only called on a
    // live window.
    if (desfecho != Desfecho::JanelaPrincipal && splash)
        splash->close();
    return desfecho;
}

Startup::Desfecho Startup::abreBase(TFrmSplach &splash)
{
    TDmConexao &conexao = *m_modulos.conexao;
    conexao.DefineBarraProgresso([&splash](int percent) { splash.DefinePosicao(percent); });
    bool atualizada = false;
    try {
        atualizada = conexao.ConectaBase();
    } catch (const QelmError &erro) {
        // The callback holds the splash by reference, so it is cleared on every path before
        // start-up returns.
        conexao.DefineBarraProgresso({});
        splash.hide();
        MyMessageDlg(TraduzErro(erro), Prompter::Kind::Error, Prompter::Ok);
        return Desfecho::FalhaAbertura;
    }
    // The splash does not outlive the start-up; a later reconnection must not reach it.
    conexao.DefineBarraProgresso({});
    if (!atualizada) {
        splash.hide();
        MyMessageDlg(
            StartupMessages::arquivoNaoAtualizado(QDir::toNativeSeparators(conexao.DiretorioAplicacao())),
            Prompter::Kind::Error, Prompter::Ok);
        atualizaBase();
        return Desfecho::BaseNaoAtualizada;
    }

    m_modulos.criaModulos([&splash](int percent) { splash.DefinePosicao(percent); });
    // The window is created between the main modules and the clause module. If FormCreate fails,
    // the window is freed and the modules are left for the destructor.
    m_principal = std::make_unique<TfrmPrincipal>(m_modulos);
    m_modulos.criaClausula();
    if (!m_principal->FormCreate()) {
        m_principal.reset();
        return Desfecho::VersaoDesatualizada;
    }
    if (auto *app = QelmApplication::instance()) {
        TfrmPrincipal *principal = m_principal.get();
        app->setErrorHandler(
            [principal](const QString &mensagem) { principal->TrataMensagemErro(mensagem); });
    }
    // A full bar lets the splash's timer close it.
    splash.DefinePosicao(100);
    m_principal->showMaximized();
    return Desfecho::JanelaPrincipal;
}

void Startup::atualizaBase()
{
    TfrmDlgAtualizaBaseInf informacao(*m_modulos.conexao, TdmAtualizaBase::Modo::Substituicao);
    informacao.exec();
}
