#pragma once

#include <QString>

class QCheckBox;
class QDialog;
class QPushButton;
class QRadioButton;

// The shape shared by the print dialogs: a group with two choices, for the lists one filter box,
// and the print button.
struct PrintDialogLayout {
    QRadioButton *primeira;
    QRadioButton *segunda;
    QCheckBox *filtro; // nullptr in the dialogs without one
    QPushButton *imprimir;

    // The list dialogs: the two orders under "  Ordernar por: " and the filter box.
    static PrintDialogLayout monta(QDialog &dialog, const QString &titulo, const QString &primeira,
                                   const QString &segunda, const QString &filtro);
    // The report choice dialogs: the two reports under "  Relatório de conciliação  ", no filter.
    static PrintDialogLayout montaConciliacao(QDialog &dialog, const QString &primeira, const QString &segunda);

private:
    static PrintDialogLayout montaGrupo(QDialog &dialog, const QString &titulo, const QString &grupo,
                                        const QString &nome, const QString &primeira, const QString &segunda,
                                        const QString &filtro);
};
