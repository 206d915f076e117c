#pragma once

#include <QString>

class QCheckBox;
class QDialog;
class QPushButton;
class QRadioButton;

// The shape shared by the list print dialogs: an order group with two choices, one filter box and
// the print button.
struct PrintDialogLayout {
    QRadioButton *primeira;
    QRadioButton *segunda;
    QCheckBox *filtro;
    QPushButton *imprimir;

    static PrintDialogLayout monta(QDialog &dialog, const QString &titulo, const QString &primeira,
                                   const QString &segunda, const QString &filtro);
};
