#include "TfrmDlgImportEstabSaudeSistema.h"

#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/ErrorTranslation.h"
#include "common/MyMessageDlg.h"
#include "data/TDmConexao.h"
#include "platform/QelmError.h"
#include "reports/ui/TfrmErrosGenericos.h"
#include "widgets/CursorEspera.h"
#include "widgets/NovoBotao.h"

namespace {

constexpr int kIntervaloPinturaMs = 50; // at most about twenty repaints a second

} // namespace

TfrmDlgImportEstabSaudeSistema::TfrmDlgImportEstabSaudeSistema(TDmConexao &conexao, TDmHospital &hospital,
                                                               const TOperadora &operadora, QWidget *parent)
    : TfrmModBase(parent), m_importacao(conexao, hospital, operadora), m_operadora(operadora)
{
    setWindowTitle(QStringLiteral("Importar os Estabelecimentos de Saúde do Sistema VTD."));

    auto *rotulo = new QLabel(QStringLiteral("Informe o Caminho do Banco de Dados do Sistema VTD"), this);
    m_edtArquivo = new QLineEdit(this);
    m_edtArquivo->setObjectName(QStringLiteral("edtArquivo"));
    m_edtArquivo->setMinimumWidth(420);
    rotulo->setBuddy(m_edtArquivo);
    auto *procurar = new QToolButton(this);
    procurar->setObjectName(QStringLiteral("btnProcurar"));
    procurar->setText(QStringLiteral("..."));
    procurar->setCursor(Qt::PointingHandCursor);
    connect(procurar, &QToolButton::clicked, this, &TfrmDlgImportEstabSaudeSistema::escolheArquivo);

    m_pbImportacao = new QProgressBar(this);
    m_pbImportacao->setObjectName(QStringLiteral("pbImportacao"));
    m_pbImportacao->setRange(0, 100);
    m_pbImportacao->setValue(0);

    m_btnImportar = NovoBotao(QStringLiteral("Importar"), QStringLiteral("btnImportar"), this,
                              QStringLiteral("Importar arquivo."));
    m_btnCancelar = NovoBotao(QStringLiteral("Cancelar"), QStringLiteral("btnCancelar"), this,
                              QStringLiteral("Cancelar"));
    connect(m_btnImportar, &QPushButton::clicked, this, &TfrmDlgImportEstabSaudeSistema::Importa);
    connect(m_btnCancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto *arquivo = new QHBoxLayout;
    arquivo->addWidget(m_edtArquivo, 1);
    arquivo->addWidget(procurar);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(m_btnImportar);
    botoes->addWidget(m_btnCancelar);
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(rotulo);
    layout->addLayout(arquivo);
    layout->addWidget(m_pbImportacao);
    layout->addLayout(botoes);

    const QString padrao = ImportacaoVtd::CaminhoPadrao(conexao.DiretorioAplicacao());
    if (padrao.isEmpty())
        MyMessageDlg(QStringLiteral("Informe o Caminho do Banco de Dados do Sistema VTD."),
                     Prompter::Kind::Information, Prompter::Ok);
    else
        m_edtArquivo->setText(padrao);
}

void TfrmDlgImportEstabSaudeSistema::escolheArquivo()
{
    const QString arquivo = Prompter::current().chooseFileToOpen(
        QStringLiteral("Informe o Caminho do Banco de Dados do Sistema VTD"), QStringLiteral("Arquivos mdb -  (*.mdb)"));
    if (!arquivo.isEmpty())
        m_edtArquivo->setText(QDir::toNativeSeparators(arquivo));
}

void TfrmDlgImportEstabSaudeSistema::Importa()
{
    if (!m_importacao.Conecta(m_edtArquivo->text()))
        return;
    m_btnImportar->setEnabled(false);
    m_btnCancelar->setEnabled(false);
    ImportacaoVtd::Resultado resultado;
    try {
        const CursorEspera espera;
        m_ultimaPintura.start();
        resultado = m_importacao.Importa([this](int percentual) { mostraProgresso(percentual); });
    } catch (const QelmError &erro) {
        const TraducaoErro traducao = TraduzMensagemErro(erro.text());
        MyMessageDlg(traducao.texto, traducao.tipo, Prompter::Ok);
    }
    mostraErros(resultado.erros);
    accept();
}

void TfrmDlgImportEstabSaudeSistema::mostraProgresso(int percentual)
{
    m_pbImportacao->setValue(percentual);
    if (percentual < 100 && m_ultimaPintura.elapsed() < kIntervaloPinturaMs)
        return;
    m_ultimaPintura.restart();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmDlgImportEstabSaudeSistema::mostraErros(const QStringList &erros)
{
    if (erros.isEmpty())
        return;
    TfrmErrosGenericos lista(m_operadora, this);
    lista.DefineTitulo(ImportacaoVtd::tituloErros);
    for (const QString &erro : erros)
        lista.AdicionaErro(erro);
    lista.exec();
}
