/*
 * Builds the notice dialog on the content panel of its base dialog: a bold, raised title, a
 * read-only box with the notice text and one OK button that accepts. texto() joins fixed
 * paragraphs with the URL that Settings gives at the moment of the call and ends the text with a
 * period.
 */
#include "TfrmDlgAviso.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Settings.h"

TfrmDlgAviso::TfrmDlgAviso(QWidget *parent) : TfrmModDialogo(parent)
{
    setWindowTitle(QStringLiteral("Atenção"));

    // Parented to pnlConteudo, which the base dialog provides, so the title lives and dies with
    // the panel.
    auto *titulo = new QLabel(QStringLiteral("Aviso"), pnlConteudo);
    titulo->setObjectName(QStringLiteral("pnlTitulo"));
    titulo->setFrameShape(QFrame::Panel);
    titulo->setFrameShadow(QFrame::Raised);
    QFont negrito = titulo->font();
    negrito.setBold(true);
    titulo->setFont(negrito);

    // The text is read once, here, so a URL that changes after construction does not reach an open
    // notice.
    auto *memo = new QPlainTextEdit(texto(), pnlConteudo);
    memo->setObjectName(QStringLiteral("mmoAviso"));
    memo->setReadOnly(true);
    // The minimum size keeps a useful part of the long text visible without scrolling.
    memo->setMinimumSize(560, 300);

    btnConfirma->setText(QStringLiteral("OK"));
    btnConfirma->setDefault(true);
    // OK is the only path to an Accepted result, because Cancel is hidden on the next line.
    connect(btnConfirma, &QPushButton::clicked, this, &QDialog::accept);
    btnCancelar->setVisible(false);

    auto *layout = new QVBoxLayout(pnlConteudo);
    layout->addWidget(titulo);
    // Stretch factor 1 gives all spare height to the text box, while the title keeps its natural
    // height.
    layout->addWidget(memo, 1);
}

QString TfrmDlgAviso::texto()
{
    // The URL is read from Settings on every call and is followed by a single '.', so the text
    // ends with the address and a period.
    return QStringLiteral(
               "Em breve, as operadoras que tiveram planos desdobrados em função do acerto das "
               "características que "
               "estavam incompatíveis com a RN 100/05 ou planos desdobrados no aplicativo Qelm através da "
               "função cópia "
               "receberão uma ofício da KDV informando o novo número de registro do plano, se for o caso, "
               "além de "
               "instruções para continuidade do processo de adequação desses planos e correções de "
               "informações no WBN "
               "(Sistema de WBN).\n\n"
               "Lembramos que os planos resultantes do desdobramento do registro provisório deverão ter a "
               "Taxa de "
               "Registro de Produto recolhida e vinculada ao aplicativo Qelm, conforme está previsto nos "
               "normativos "
               "vigentes. Lembramos ainda que, respeitando a exigibilidade legal, também deverá ser "
               "vinculada aos planos "
               "uma nova NTRP.\n\n"
               "Identificamos ainda que muitos planos desdobrados possuem \"nomes comerciais\" incompatíveis "
               "com as "
               "características informadas para o plano. Assim, lembramos que essa versão do aplicativo Qelm "
               "possibilitará que as operadoras alterem os nomes comerciais desses planos para adequá-los às "
               "suas novas "
               "características.\n\n"
               "Informações detalhadas sobre a vinculação de TRP, a alteração de nome comercial e a "
               "mesclagem de base de "
               "dados encontram-se no Manual do aplicativo Qelm, disponível no endereço eletrônico da "
               "KDV: ") +
           Settings::instance().regulatorUrl() + QLatin1Char('.');
}
