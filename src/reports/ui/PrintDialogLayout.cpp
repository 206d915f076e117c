/*
 * Builds the shared print-dialog layout on a given dialog. monta and montaConciliacao differ only
 * in the titles, the object-name stem and whether a filter box exists. Both go through montaGrupo,
 * which creates and names the widgets and returns pointers for the caller to wire up. Every widget
 * is parented to the dialog or to its group, so the dialog owns and frees them.
 */
#include "PrintDialogLayout.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

PrintDialogLayout PrintDialogLayout::monta(QDialog &dialog, const QString &titulo, const QString &primeira,
                                           const QString &segunda, const QString &filtro)
{
    return montaGrupo(dialog, titulo, QStringLiteral("  Ordernar por: "), QStringLiteral("Ordem"), primeira,
                      segunda, filtro);
}

PrintDialogLayout PrintDialogLayout::montaConciliacao(QDialog &dialog, const QString &primeira,
                                                      const QString &segunda)
{
    return montaGrupo(dialog, QStringLiteral("Relatório de conciliação"),
                      QStringLiteral("  Relatório de conciliação  "), QStringLiteral("Relatorio"), primeira,
                      segunda, {});
}

PrintDialogLayout PrintDialogLayout::montaGrupo(QDialog &dialog, const QString &titulo, const QString &tituloGrupo,
                                                const QString &nome, const QString &primeira,
                                                const QString &segunda, const QString &filtro)
{
    dialog.setWindowTitle(titulo);
    auto *grupo = new QGroupBox(tituloGrupo, &dialog);
    grupo->setObjectName(QStringLiteral("rgp") + nome);
    // The check box is made only for a non-empty filter text; montaConciliacao passes none, so its
    // filtro stays nullptr.
    PrintDialogLayout partes{new QRadioButton(primeira, grupo), new QRadioButton(segunda, grupo),
                             filtro.isEmpty() ? nullptr : new QCheckBox(filtro, &dialog),
                             new QPushButton(QStringLiteral("&Imprimir"), &dialog)};
    // Object names derive from nome: "Ordem" gives rbOrdem1 and rbOrdem2 under the group rgpOrdem,
    // and "Relatorio" gives rbRelatorio1 and rbRelatorio2.
    partes.primeira->setObjectName(QStringLiteral("rb%1%2").arg(nome).arg(1));
    partes.segunda->setObjectName(QStringLiteral("rb%1%2").arg(nome).arg(2));
    auto *escolhas = new QVBoxLayout(grupo);
    escolhas->addWidget(partes.primeira);
    escolhas->addWidget(partes.segunda);

    partes.imprimir->setObjectName(QStringLiteral("btnImprimir"));
    partes.imprimir->setCursor(Qt::PointingHandCursor);
    // As the default button, Imprimir is pressed by Enter anywhere in the dialog.
    partes.imprimir->setDefault(true);

    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(grupo);
    if (partes.filtro) {
        partes.filtro->setObjectName(QStringLiteral("chkFiltro"));
        layout->addWidget(partes.filtro);
    }
    layout->addWidget(partes.imprimir, 0, Qt::AlignRight);
    // The dialog takes the layout's size and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    return partes;
}
