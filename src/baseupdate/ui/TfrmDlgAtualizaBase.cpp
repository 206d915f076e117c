/*
 * Dialog that takes the package path, runs TdmAtualizaBase on it and mirrors its progress. The
 * constructor wires the update's busy, step and row callbacks to mostraOcupado, mostraPasso and
 * mostraLinha. inicia runs the whole update synchronously and maps its result to accept, to reject
 * or to keeping the dialog open. The callbacks pump the event loop without user input, so the bars
 * repaint while clicks cannot start a second run.
 */
#include "TfrmDlgAtualizaBase.h"

#include <QAction>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

#include "widgets/CampoArquivo.h"

namespace {

// Builds a text-only button that mirrors its action's text and enabled state, so atualizaAcoes
// only needs to change the actions.
QToolButton *botao(QAction *acao, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setDefaultAction(acao);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumWidth(90);
    return button;
}

} // namespace

TfrmDlgAtualizaBase::TfrmDlgAtualizaBase(TDmConexao &conexao, TdmAtualizaBase::Modo modo, QWidget *parent)
    : TfrmModBase(parent), m_atualizacao(conexao, modo)
{
    setWindowTitle(QStringLiteral("Atualização de base"));

    auto *texto =
        new QLabel(QStringLiteral("Informe o diretório onde se encontra a base de dados recebida da \n"
                                  "KDV, para atualização de base."),
                   this);
    texto->setObjectName(QStringLiteral("lblTexto"));

    const QString dica = QStringLiteral("Selecione o arquivo");
    m_arquivo = new CampoArquivo(QStringLiteral("fleCaminho"), QStringLiteral("btnProcurar"), dica,
                                 QStringLiteral("Arquivos mdb -  (RequinfoKDV.mdb)"), this);
    m_fleCaminho = m_arquivo->campo();
    m_fleCaminho->setToolTip(dica);
    m_arquivo->botao()->setToolTip(dica);
    // Iniciar follows the field's text and is enabled only while the text is not empty.
    connect(m_fleCaminho, &QLineEdit::textChanged, this, &TfrmDlgAtualizaBase::atualizaAcoes);

    // Both bars appear only once the update itself starts.
    m_progresso = new QWidget(this);
    m_progresso->setObjectName(QStringLiteral("pnlProgresso"));
    m_progresso->setVisible(false);
    m_pbTotal = new QProgressBar(m_progresso);
    m_pbTotal->setObjectName(QStringLiteral("pbTotal"));
    // The range 0..totalPassos matches the step numbers the update reports.
    m_pbTotal->setRange(0, TdmAtualizaBase::totalPassos);
    m_lblArquivo = new QLabel(QStringLiteral("Processando arquivo de "), m_progresso);
    m_lblArquivo->setObjectName(QStringLiteral("lblArquivo"));
    m_pbArquivo = new QProgressBar(m_progresso);
    m_pbArquivo->setObjectName(QStringLiteral("pbArquivo"));
    auto *barras = new QVBoxLayout(m_progresso);
    barras->setContentsMargins(0, 0, 0, 0);
    barras->addWidget(new QLabel(QStringLiteral("Total Processado"), m_progresso));
    barras->addWidget(m_pbTotal);
    barras->addWidget(m_lblArquivo);
    barras->addWidget(m_pbArquivo);

    m_actIniciar = new QAction(QStringLiteral("Iniciar"), this);
    m_actIniciar->setObjectName(QStringLiteral("actIniciar"));
    connect(m_actIniciar, &QAction::triggered, this, &TfrmDlgAtualizaBase::inicia);
    m_actSair = new QAction(QStringLiteral("Sair"), this);
    m_actSair->setObjectName(QStringLiteral("actSair"));
    connect(m_actSair, &QAction::triggered, this, &QDialog::reject);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(botao(m_actIniciar, this));
    botoes->addWidget(botao(m_actSair, this));
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(texto);
    layout->addWidget(m_arquivo);
    layout->addWidget(m_progresso);
    layout->addLayout(botoes);

    m_atualizacao.DefineIndicadorOcupado([this](bool ocupado) { mostraOcupado(ocupado); });
    m_atualizacao.DefineBarraProgresso([this](int passo) { mostraPasso(passo); });
    m_atualizacao.DefineProgressoLinhas(
        [this](const QString &tabela, int linha, int total) { mostraLinha(tabela, linha, total); });
    // Sets the initial state: with the field still empty, only Sair is enabled.
    atualizaAcoes();
}

void TfrmDlgAtualizaBase::inicia()
{
    // Raised before the run so every control is disabled; the guard lowers it and re-enables them
    // however Inicia ends.
    m_executando = true;
    atualizaAcoes();
    const auto liberaAcoes = qScopeGuard([this] {
        m_executando = false;
        atualizaAcoes();
    });
    switch (m_atualizacao.Inicia(m_fleCaminho->text())) {
    case TdmAtualizaBase::Resultado::Interrompida:
        // A check failed, and the dialog stays open so the user can correct the path.
        break;
    case TdmAtualizaBase::Resultado::Realizada:
    case TdmAtualizaBase::Resultado::NaoRealizada:
        // Both finished outcomes close with accept and ask the caller to end the program.
        m_deveEncerrar = true;
        accept();
        break;
    case TdmAtualizaBase::Resultado::Desfeita:
        // The data file was restored, so the dialog closes without asking for the program to end.
        reject();
        break;
    }
}

void TfrmDlgAtualizaBase::atualizaAcoes()
{
    m_actIniciar->setEnabled(!m_executando && !m_fleCaminho->text().isEmpty());
    m_actSair->setEnabled(!m_executando);
    m_fleCaminho->setEnabled(!m_executando);
}

void TfrmDlgAtualizaBase::mostraOcupado(bool ocupado)
{
    if (ocupado) {
        m_progresso->setVisible(true);
        // The panel is shown once and never hidden again; the wait cursor lasts for as long as the
        // optional holds it.
        m_cursorEspera.emplace();
    } else {
        m_cursorEspera.reset();
    }
}

void TfrmDlgAtualizaBase::mostraPasso(int passo)
{
    m_pbTotal->setValue(passo);
    // User input is excluded, so a click during the run cannot re-enter inicia or close the
    // dialog.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmDlgAtualizaBase::mostraLinha(const QString &tabela, int linha, int total)
{
    const QString texto = QStringLiteral("Processando arquivo de ") + tabela;
    // A new table is recognised by a change in its label text, which also resets the bar's range
    // to that table's total.
    const bool novaTabela = m_lblArquivo->text() != texto;
    if (novaTabela) {
        m_lblArquivo->setText(texto);
        m_pbArquivo->setRange(0, total);
    }
    m_pbArquivo->setValue(linha);
    // Repainting on every row would cost more than the merge itself on a large package.
    constexpr int kLinhasPorPintura = 256;
    // Example: a table of 1000 rows repaints on its first report, at rows 256, 512 and 768, and at
    // row 1000.
    if (novaTabela || linha == total || linha % kLinhasPorPintura == 0)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
