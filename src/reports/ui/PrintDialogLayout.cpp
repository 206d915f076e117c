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
    dialog.setWindowTitle(titulo);
    auto *grupo = new QGroupBox(QStringLiteral("  Ordernar por: "), &dialog);
    grupo->setObjectName(QStringLiteral("rgpOrdem"));
    PrintDialogLayout partes{new QRadioButton(primeira, grupo), new QRadioButton(segunda, grupo),
                             new QCheckBox(filtro, &dialog),
                             new QPushButton(QStringLiteral("&Imprimir"), &dialog)};
    partes.primeira->setObjectName(QStringLiteral("rbOrdem1"));
    partes.segunda->setObjectName(QStringLiteral("rbOrdem2"));
    partes.filtro->setObjectName(QStringLiteral("chkFiltro"));
    auto *ordem = new QVBoxLayout(grupo);
    ordem->addWidget(partes.primeira);
    ordem->addWidget(partes.segunda);

    partes.imprimir->setObjectName(QStringLiteral("btnImprimir"));
    partes.imprimir->setCursor(Qt::PointingHandCursor);
    partes.imprimir->setDefault(true);

    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(grupo);
    layout->addWidget(partes.filtro);
    layout->addWidget(partes.imprimir, 0, Qt::AlignRight);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    return partes;
}
