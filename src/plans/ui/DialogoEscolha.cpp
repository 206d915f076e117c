/*
 * Builds the shared body of a choice dialog: the caller's option group above a right-aligned
 * "Confirma"/"Cancela" row, with "Confirma" running the caller's callback and "Cancela" rejecting
 * the dialog.
 */
#include "DialogoEscolha.h"

#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

void DialogoEscolha::monta(QDialog &dialogo, QGroupBox *grupo, const QString &dicaConfirma,
                           const std::function<void()> &confirma)
{
    dialogo.setWindowTitle(QStringLiteral("Sistema de Qelm"));
    auto *confirmar = new QPushButton(QStringLiteral("Confirma"), &dialogo);
    confirmar->setObjectName(QStringLiteral("btnConfirma"));
    confirmar->setToolTip(dicaConfirma);
    // As the default button, Confirma is pressed by Enter, so Enter also runs confirma.
    confirmar->setDefault(true);
    auto *cancelar = new QPushButton(QStringLiteral("Cancela"), &dialogo);
    cancelar->setObjectName(QStringLiteral("btnCancela"));
    // The callback does not close the dialog by itself; confirma must call accept, or anything
    // else, to end it.
    QObject::connect(confirmar, &QPushButton::clicked, &dialogo, confirma);
    QObject::connect(cancelar, &QPushButton::clicked, &dialogo, &QDialog::reject);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(confirmar);
    botoes->addWidget(cancelar);
    // Installing the layout on the dialog reparents grupo and the buttons to it.
    auto *layout = new QVBoxLayout(&dialogo);
    layout->addWidget(grupo);
    layout->addLayout(botoes);
}
