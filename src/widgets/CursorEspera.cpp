/*
 * Pushes the wait cursor onto Qt's override-cursor stack and pops it in the destructor, so nested
 * instances stack and unwind in order.
 */
#include "CursorEspera.h"

#include <QApplication>

CursorEspera::CursorEspera()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

CursorEspera::~CursorEspera()
{
    QApplication::restoreOverrideCursor();
}
