#include "TfrmDlgImportEstabSaudeSistema.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/ErrorTranslation.h"
#include "common/MyMessageDlg.h"
#include "data/TDmConexao.h"
#include "platform/QelmError.h"
#include "reports/ui/TfrmErrosGenericos.h"
#include "widgets/BarraProgresso.h"
#include "widgets/CampoArquivo.h"
#include "widgets/CursorEspera.h"
#include "widgets/NovoBotao.h"

TfrmDlgImportEstabSaudeSistema::TfrmDlgImportEstabSaudeSistema(TDmConexao &conexao, TDmHospital &hospital,
                                                               const TOperadora &operadora, QWidget *parent)
    : TfrmModBase(parent), m_importacao(conexao, hospital, operadora), m_operadora(operadora)
{
    setWindowTitle(QStringLiteral("Importar os Estabelecimentos de Saúde do Sistema VTD."));

    auto *rotulo = new QLabel(QStringLiteral("Informe o Caminho do Banco de Dados do Sistema VTD"), this);
    m_arquivo = new CampoArquivo(QStringLiteral("edtArquivo"), QStringLiteral("btnProcurar"),
                                 QStringLiteral("Informe o Caminho do Banco de Dados do Sistema VTD"),
                                 QStringLiteral("Arquivos mdb -  (*.mdb)"), this);
    rotulo->setBuddy(m_arquivo->campo());
    m_pbImportacao = new BarraProgresso(QStringLiteral("pbImportacao"), this);

    m_btnImportar = NovoBotao(QStringLiteral("Importar"), QStringLiteral("btnImportar"), this,
                              QStringLiteral("Importar arquivo."));
    m_btnCancelar = NovoBotao(QStringLiteral("Cancelar"), QStringLiteral("btnCancelar"), this,
                              QStringLiteral("Cancelar"));
    connect(m_btnImportar, &QPushButton::clicked, this, &TfrmDlgImportEstabSaudeSistema::Importa);
    connect(m_btnCancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(m_btnImportar);
    botoes->addWidget(m_btnCancelar);
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(rotulo);
    layout->addWidget(m_arquivo);
    layout->addWidget(m_pbImportacao);
    layout->addLayout(botoes);

    const QString padrao = ImportacaoVtd::CaminhoPadrao(conexao.DiretorioAplicacao());
    if (padrao.isEmpty())
        MyMessageDlg(QStringLiteral("Informe o Caminho do Banco de Dados do Sistema VTD."),
                     Prompter::Kind::Information, Prompter::Ok);
    else
        m_arquivo->campo()->setText(padrao);
}

QLineEdit *TfrmDlgImportEstabSaudeSistema::campoArquivo() const
{
    return m_arquivo->campo();
}

void TfrmDlgImportEstabSaudeSistema::Importa()
{
    if (!m_importacao.Conecta(m_arquivo->caminho()))
        return;
    m_btnImportar->setEnabled(false);
    m_btnCancelar->setEnabled(false);
    ImportacaoVtd::Resultado resultado;
    try {
        const CursorEspera espera;
        m_pbImportacao->Reinicia();
        resultado = m_importacao.Importa([this](int percentual) { m_pbImportacao->Mostra(percentual); });
    } catch (const QelmError &erro) {
        const TraducaoErro traducao = TraduzMensagemErro(erro.text());
        MyMessageDlg(traducao.texto, traducao.tipo, Prompter::Ok);
    }
    mostraErros(resultado.erros);
    accept();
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
