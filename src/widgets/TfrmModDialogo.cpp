/*
 * Lays out a dialog template: an empty content panel that takes the spare height, over a framed
 * bottom panel with a right-aligned Confirmar and Cancelar. Only Cancelar is wired, to reject.
 */
#include "TfrmModDialogo.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TfrmModDialogo::TfrmModDialogo(QWidget *parent) : TfrmModBase(parent)
{
    setWindowTitle(QStringLiteral("Tela de Modelo de Dialogo"));

    pnlConteudo = new QWidget(this);
    pnlConteudo->setObjectName(QStringLiteral("pnlConteudo"));

    pnlBotoes = new QFrame(this);
    pnlBotoes->setObjectName(QStringLiteral("pnlBotoes"));
    pnlBotoes->setFrameShape(QFrame::StyledPanel);
    // The lambda makes each bottom button with a standard style icon, a tooltip equal to its text
    // and the hand cursor.
    const auto botao = [&](const char *nome, const QString &texto, QStyle::StandardPixmap icone) {
        auto *b = new QPushButton(style()->standardIcon(icone), texto, pnlBotoes);
        b->setObjectName(QLatin1String(nome));
        b->setToolTip(texto);
        b->setCursor(Qt::PointingHandCursor);
        return b;
    };
    btnConfirma = botao("btnConfirma", QStringLiteral("Confirmar"), QStyle::SP_DialogOkButton);
    btnCancelar = botao("btnCancelar", QStringLiteral("Cancelar"), QStyle::SP_DialogCancelButton);
    // As the default button, Confirmar receives Enter; it does nothing until a derived dialog
    // connects its clicked signal.
    btnConfirma->setDefault(true);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto *botoes = new QHBoxLayout(pnlBotoes);
    botoes->addStretch();
    botoes->addWidget(btnConfirma);
    botoes->addWidget(btnCancelar);

    auto *layout = new QVBoxLayout(this);
    // The stretch factor 1 gives all extra height to the content panel, so the buttons stay at the
    // bottom.
    layout->addWidget(pnlConteudo, 1);
    layout->addWidget(pnlBotoes);
}
