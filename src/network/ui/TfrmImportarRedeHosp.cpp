/*
 * Implements a dialog that imports establishments from a chosen text file through
 * ImportacaoEstabelecimentos, with a progress bar fed by its callback. The outcome decides what
 * follows: a missing file clears the path, errors trigger the error report before closing, and a
 * clean run simply closes. The import's error list is emptied on every close.
 */
#include "TfrmImportarRedeHosp.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "reports/TfrmRelConsiste.h"
#include "reports/ui/ReportPreview.h"
#include "widgets/BarraProgresso.h"
#include "widgets/CampoArquivo.h"
#include "widgets/CursorEspera.h"
#include "widgets/NovoBotao.h"

TfrmImportarRedeHosp::TfrmImportarRedeHosp(TDmConexao &conexao, TDmHospital &hospital,
                                           const TOperadora &operadora, QWidget *parent)
    : TfrmModBase(parent), m_importacao(conexao, hospital, operadora)
{
    setWindowTitle(QStringLiteral("Importar Estabelecimentos de Saúde"));

    m_origem =
        new CampoArquivo(QStringLiteral("edtOrigem"), QStringLiteral("btnOrigem"), QStringLiteral("Origem"),
                         QStringLiteral("Arquivos Texto -  (*.TXT *.txt)"), this);
    // Importar is enabled only while the path holds something other than spaces.
    connect(m_origem->campo(), &QLineEdit::textChanged, this,
            [this](const QString &texto) { m_btnImportar->setEnabled(!texto.trimmed().isEmpty()); });
    m_gauge = new BarraProgresso(QStringLiteral("Gauge"), this);

    m_btnImportar = NovoBotao(QStringLiteral("Importar"), QStringLiteral("btnImportar"), this,
                              QStringLiteral("Importar arquivo"));
    m_btnCancelar = NovoBotao(QStringLiteral("Cancelar"), QStringLiteral("btnCancelar"), this,
                              QStringLiteral("Cancelar"));
    m_btnImprimirErros = NovoBotao(QStringLiteral("Imprimir"), QStringLiteral("btnImprimirErros"), this,
                                   QStringLiteral("Imprimir relatórios de erros."));
    // The print button stays hidden; it is only clicked from code after an import with errors.
    m_btnImprimirErros->setVisible(false);
    // Every button starts disabled. Cancelar is enabled when the dialog is shown, and Importar
    // once a path is typed.
    for (QPushButton *botao : {m_btnImportar, m_btnCancelar, m_btnImprimirErros})
        botao->setEnabled(false);
    connect(m_btnImportar, &QPushButton::clicked, this, &TfrmImportarRedeHosp::importa);
    connect(m_btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_btnImprimirErros, &QPushButton::clicked, this, &TfrmImportarRedeHosp::imprimeErros);

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(m_btnImprimirErros);
    botoes->addStretch();
    botoes->addWidget(m_btnImportar);
    botoes->addWidget(m_btnCancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Origem"), this));
    layout->addWidget(m_origem);
    layout->addWidget(m_gauge);
    layout->addLayout(botoes);

    // Processa reports progress as a percentage, which goes straight to the bar.
    m_importacao.DefineProgresso([this](int percentual) { m_gauge->Mostra(percentual); });
}

void TfrmImportarRedeHosp::showEvent(QShowEvent *event)
{
    TfrmModBase::showEvent(event);
    m_btnCancelar->setEnabled(true);
}

// Any way of closing, including accept after an import, empties the import's errors.
void TfrmImportarRedeHosp::done(int resultado)
{
    m_importacao.EsvaziaErros();
    TfrmModBase::done(resultado);
}

void TfrmImportarRedeHosp::importa()
{
    ImportacaoEstabelecimentos::Desfecho desfecho;
    // Both buttons are off during Processa so the import cannot be started twice or cancelled
    // mid-run. The bar restarts from zero.
    m_btnImportar->setEnabled(false);
    m_btnCancelar->setEnabled(false);
    m_gauge->Reinicia();
    {
        CursorEspera espera;
        desfecho = m_importacao.Processa(m_origem->caminho());
    }
    m_btnCancelar->setEnabled(true);
    m_btnImportar->setEnabled(!m_origem->caminho().isEmpty());
    switch (desfecho) {
    case ImportacaoEstabelecimentos::Desfecho::ArquivoInexistente:
        m_origem->campo()->clear();
        break;
    case ImportacaoEstabelecimentos::Desfecho::ComErros:
        m_btnImprimirErros->setEnabled(true);
        // The report must be printed before accept, because accept goes through done, which
        // empties the errors it reads.
        m_btnImprimirErros->click();
        accept();
        break;
    case ImportacaoEstabelecimentos::Desfecho::SemErros:
        accept();
        break;
    // Any other outcome leaves the dialog open so the user can choose another file.
    default:
        break;
    }
}

void TfrmImportarRedeHosp::imprimeErros()
{
    // The error rows are copied into a local list, and the preview builds the consistency report
    // from them.
    const QList<QVariantMap> linhas = m_importacao.Erros().linhasRelatorio();
    ReportPreview::show([&linhas] { return TfrmRelConsiste(0, linhas).prepara(); }, this);
}
