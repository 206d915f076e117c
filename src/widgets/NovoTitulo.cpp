/*
 * Creates a named QLabel under parent, drawn as a raised panel in a bold copy of its own font.
 */
#include "NovoTitulo.h"

#include <QLabel>

QLabel *NovoTitulo(const QString &texto, const QString &nome, QWidget *parent)
{
    auto *titulo = new QLabel(texto, parent);
    titulo->setObjectName(nome);
    titulo->setFrameShape(QFrame::Panel);
    titulo->setFrameShadow(QFrame::Raised);
    QFont negrito = titulo->font();
    negrito.setBold(true);
    titulo->setFont(negrito);
    return titulo;
}
