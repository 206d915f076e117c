/*
 * Gives every dialog of the program a common base: F5 starts a desktop calculator when one is
 * found, and each button gets the hand cursor when the window is shown.
 */
#include "TfrmModBase.h"

#include <QAbstractButton>
#include <QProcess>
#include <QShortcut>
#include <QStandardPaths>

TfrmModBase::TfrmModBase(QWidget *parent) : QDialog(parent)
{
    // QDialog centres itself over its parent, or over the screen without one.
    auto *calculadora = new QShortcut(QKeySequence(Qt::Key_F5), this);
    // With this context, F5 fires while focus is anywhere inside this dialog or its child widgets.
    calculadora->setContext(Qt::WidgetWithChildrenShortcut);
    connect(calculadora, &QShortcut::activated, this, &TfrmModBase::abreCalculadora);
}

// The names are tried in list order and the first one found on the PATH wins. With none installed
// the result is empty, and abreCalculadora then does nothing.
QString TfrmModBase::CaminhoCalculadora()
{
#ifdef Q_OS_WIN
    const QStringList programas{QStringLiteral("calc.exe")};
#else
    const QStringList programas{QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
                                QStringLiteral("galculator"),       QStringLiteral("mate-calc"),
                                QStringLiteral("qalculate-gtk"),    QStringLiteral("xcalc")};
#endif
    for (const QString &programa : programas) {
        const QString caminho = QStandardPaths::findExecutable(programa);
        if (!caminho.isEmpty())
            return caminho;
    }
    return {};
}

void TfrmModBase::showEvent(QShowEvent *event)
{
    // Derived windows add their buttons after this constructor, so the cursor is set on showing.
    for (QAbstractButton *botao : findChildren<QAbstractButton *>())
        botao->setCursor(Qt::PointingHandCursor);
    QDialog::showEvent(event);
}

void TfrmModBase::abreCalculadora()
{
    const QString caminho = CaminhoCalculadora();
    // Started detached, so the calculator keeps running after the dialog closes and the dialog
    // never waits on it.
    if (!caminho.isEmpty())
        QProcess::startDetached(caminho, {});
}
