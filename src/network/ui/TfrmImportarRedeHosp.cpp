#include "TfrmImportarRedeHosp.h"

#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/Prompter.h"
#include "reports/TfrmRelConsiste.h"
#include "reports/ui/ReportPreview.h"
#include "widgets/CursorEspera.h"
#include "widgets/NovoBotao.h"

TfrmImportarRedeHosp::TfrmImportarRedeHosp(TDmConexao &conexao, TDmHospital &hospital,
                                           const TOperadora &operadora, QWidget *parent)
    : TfrmModBase(parent), m_importacao(conexao, hospital, operadora)
{
    setWindowTitle(QStringLiteral("Importar Estabelecimentos de Saúde"));

    m_edtOrigem = new QLineEdit(this);
    m_edtOrigem->setObjectName(QStringLiteral("edtOrigem"));
    m_edtOrigem->setMinimumWidth(420);
    auto *procurar = new QToolButton(this);
    procurar->setObjectName(QStringLiteral("btnOrigem"));
    procurar->setText(QStringLiteral("..."));
    connect(procurar, &QToolButton::clicked, this, &TfrmImportarRedeHosp::escolheArquivo);
    connect(m_edtOrigem, &QLineEdit::textChanged, this,
            [this](const QString &texto) { m_btnImportar->setEnabled(!texto.trimmed().isEmpty()); });

    m_gauge = new QProgressBar(this);
    m_gauge->setObjectName(QStringLiteral("Gauge"));
    m_gauge->setRange(0, 100);
    m_gauge->setValue(0);

    m_btnImportar = NovoBotao(QStringLiteral("Importar"), QStringLiteral("btnImportar"), this,
                              QStringLiteral("Importar arquivo"));
    m_btnCancelar = NovoBotao(QStringLiteral("Cancelar"), QStringLiteral("btnCancelar"), this,
                              QStringLiteral("Cancelar"));
    m_btnImprimirErros = NovoBotao(QStringLiteral("Imprimir"), QStringLiteral("btnImprimirErros"), this,
                                   QStringLiteral("Imprimir relatórios de erros."));
    m_btnImprimirErros->setVisible(false);
    for (QPushButton *botao : {m_btnImportar, m_btnCancelar, m_btnImprimirErros})
        botao->setEnabled(false);
    connect(m_btnImportar, &QPushButton::clicked, this, &TfrmImportarRedeHosp::importa);
    connect(m_btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_btnImprimirErros, &QPushButton::clicked, this, &TfrmImportarRedeHosp::imprimeErros);

    auto *origem = new QHBoxLayout;
    origem->addWidget(m_edtOrigem, 1);
    origem->addWidget(procurar);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(m_btnImprimirErros);
    botoes->addStretch();
    botoes->addWidget(m_btnImportar);
    botoes->addWidget(m_btnCancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Origem"), this));
    layout->addLayout(origem);
    layout->addWidget(m_gauge);
    layout->addLayout(botoes);

    m_importacao.DefineProgresso([this](int percentual) { mostraProgresso(percentual); });
}

void TfrmImportarRedeHosp::showEvent(QShowEvent *event)
{
    TfrmModBase::showEvent(event);
    m_btnCancelar->setEnabled(true);
}

void TfrmImportarRedeHosp::done(int resultado)
{
    m_importacao.EsvaziaErros();
    TfrmModBase::done(resultado);
}

void TfrmImportarRedeHosp::escolheArquivo()
{
    const QString arquivo = Prompter::current().chooseFileToOpen(QStringLiteral("Origem"),
                                                                 QStringLiteral("Arquivos Texto -  (*.TXT *.txt)"));
    if (!arquivo.isEmpty())
        m_edtOrigem->setText(QDir::toNativeSeparators(arquivo));
}

void TfrmImportarRedeHosp::importa()
{
    ImportacaoEstabelecimentos::Desfecho desfecho;
    m_btnImportar->setEnabled(false);
    m_btnCancelar->setEnabled(false);
    m_gauge->setValue(0);
    m_ultimaPintura.start();
    {
        CursorEspera espera;
        desfecho = m_importacao.Processa(QDir::fromNativeSeparators(m_edtOrigem->text().trimmed()));
    }
    m_btnCancelar->setEnabled(true);
    m_btnImportar->setEnabled(!m_edtOrigem->text().trimmed().isEmpty());
    switch (desfecho) {
    case ImportacaoEstabelecimentos::Desfecho::ArquivoInexistente:
        m_edtOrigem->clear();
        break;
    case ImportacaoEstabelecimentos::Desfecho::ComErros:
        m_btnImprimirErros->setEnabled(true);
        m_btnImprimirErros->click();
        accept();
        break;
    case ImportacaoEstabelecimentos::Desfecho::SemErros:
        accept();
        break;
    default:
        break;
    }
}

void TfrmImportarRedeHosp::imprimeErros()
{
    const QList<QVariantMap> linhas = m_importacao.Erros().linhasRelatorio();
    ReportPreview::show([&linhas] { return TfrmRelConsiste(0, linhas).prepara(); }, this);
}

void TfrmImportarRedeHosp::mostraProgresso(int percentual)
{
    // At most about twenty repaints a second, whatever the file's size.
    if (percentual < 100 && m_ultimaPintura.isValid() && m_ultimaPintura.elapsed() < 50)
        return;
    m_ultimaPintura.restart();
    m_gauge->setValue(percentual);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
