#pragma once

#include "TfrmModBase.h"

class QFrame;
class QPushButton;

// The dialog template: a content panel over a bottom panel with Confirmar and Cancelar. Derived
// dialogs fill pnlConteudo and connect btnConfirma; btnCancelar closes with the Cancel result.
class TfrmModDialogo : public TfrmModBase {
    Q_OBJECT

public:
    explicit TfrmModDialogo(QWidget *parent = nullptr);

protected:
    QWidget *pnlConteudo = nullptr; // empty, without a layout: the derived dialog gives it one
    QFrame *pnlBotoes = nullptr;    // its layout holds a stretch, then the two buttons
    QPushButton *btnConfirma = nullptr;
    QPushButton *btnCancelar = nullptr;
};
