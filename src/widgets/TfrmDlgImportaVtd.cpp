/*
 * Dialog that takes a file path and runs an import from it. The constructor builds the file field,
 * the progress bar (optionally hidden until importing) and the two buttons, filling the field from
 * the given default path. Importa requires a path, calls conecta, disables the buttons, runs
 * importa with a callback that drives the bar, shows any translated exception and the returned
 * error list, then closes the dialog as accepted.
 */
#include "TfrmDlgImportaVtd.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "BarraProgresso.h"
#include "CampoArquivo.h"
#include "CursorEspera.h"
#include "NovoBotao.h"
#include "common/ErrorTranslation.h"
#include "common/MyMessageDlg.h"
#include "platform/QelmError.h"

TfrmDlgImportaVtd::TfrmDlgImportaVtd(const Textos &textos, const QString &caminhoPadrao, QWidget *parent)
    : TfrmModBase(parent)
{
    setWindowTitle(textos.titulo);

    auto *rotulo = new QLabel(textos.rotulo, this);
    m_arquivo = new CampoArquivo(QStringLiteral("edtArquivo"), QStringLiteral("btnProcurar"), textos.tituloEscolha,
                                 QStringLiteral("Arquivos mdb -  (*.mdb)"), this);
    m_arquivo->campo()->setToolTip(textos.dicaArquivo);
    rotulo->setBuddy(m_arquivo->campo());
    m_pbImportacao = new BarraProgresso(QStringLiteral("pbImportacao"), this);
    m_pbImportacao->setVisible(!textos.barraOcultaAteImportar);

    m_btnImportar = NovoBotao(QStringLiteral("Importar"), QStringLiteral("btnImportar"), this,
                              QStringLiteral("Importar arquivo."));
    m_btnCancelar = NovoBotao(QStringLiteral("Cancelar"), QStringLiteral("btnCancelar"), this,
                              QStringLiteral("Cancelar"));
    connect(m_btnImportar, &QPushButton::clicked, this, &TfrmDlgImportaVtd::Importa);
    connect(m_btnCancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(m_btnImportar);
    botoes->addWidget(m_btnCancelar);
    auto *layout = new QVBoxLayout(this);
    // The dialog's size follows the layout, so showing the bar later grows it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(rotulo);
    layout->addWidget(m_arquivo);
    layout->addWidget(m_pbImportacao);
    layout->addLayout(botoes);

    // Without a default path an information message appears during construction and the field
    // stays empty, so Importa will ask for a file.
    if (caminhoPadrao.isEmpty())
        MyMessageDlg(QStringLiteral("Informe o Caminho do Banco de Dados do Sistema VTD."),
                     Prompter::Kind::Information, Prompter::Ok);
    else
        m_arquivo->campo()->setText(caminhoPadrao);
}

QLineEdit *TfrmDlgImportaVtd::campoArquivo() const
{
    return m_arquivo->campo();
}

void TfrmDlgImportaVtd::Importa()
{
    // An empty field is a file not chosen yet, not a wrong one.
    if (m_arquivo->caminho().isEmpty() && !m_arquivo->escolhe())
        return;
    // When conecta fails the buttons stay enabled and the dialog stays open.
    if (!conecta(m_arquivo->caminho()))
        return;
    // Disabled during the import so it cannot be cancelled or started again.
    m_btnImportar->setEnabled(false);
    m_btnCancelar->setEnabled(false);
    QStringList erros;
    try {
        // The cursor is restored on leaving the try block, also when importa throws.
        const CursorEspera espera;
        m_pbImportacao->Reinicia();
        m_pbImportacao->show();
        // importa reports progress as a percentage, passed straight to the bar.
        erros = importa([this](int percentual) { m_pbImportacao->Mostra(percentual); });
    } catch (const QelmError &erro) {
        // The exception text is translated into a message and the kind of dialog to show it with.
        const TraducaoErro traducao = TraduzMensagemErro(erro.text());
        MyMessageDlg(traducao.texto, traducao.tipo, Prompter::Ok);
    }
    if (!erros.isEmpty())
        mostraErros(erros);
    // Reached after success, a caught exception or reported errors alike, so the dialog always
    // closes as accepted.
    accept();
}
