/*
 * Implements Prompter with Qt dialogs, each shown modally and parented to the application's active
 * window at the moment of the call.
 */
#include "DialogPrompter.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>

#include "widgets/TfrmMyMessageDlg.h"

Prompter::Button DialogPrompter::message(const QString &text, Kind kind, int buttons, const QString &caption,
                                         const QString &picture)
{
    // TfrmMyMessageDlg::layoutFor builds the layout from the text, kind, buttons and caption. The
    // answer is the button pressed.
    TfrmMyMessageDlg window(TfrmMyMessageDlg::layoutFor(text, kind, buttons, caption), picture,
                            QApplication::activeWindow());
    window.exec();
    return window.pressedButton();
}

std::optional<QString> DialogPrompter::askText(const QString &title, const QString &prompt,
                                               const QString &initial)
{
    bool ok = false;
    const QString text =
        QInputDialog::getText(QApplication::activeWindow(), title, prompt, QLineEdit::Normal, initial, &ok);
    // ok is false on cancel, giving nullopt, so a cancel is told apart from an empty text.
    if (!ok)
        return std::nullopt;
    return text;
}

QString DialogPrompter::chooseFileToSave(const QString &caption, const QString &filter,
                                         const QString &defaultSuffix, const QString &proposed)
{
    QFileDialog dialog(QApplication::activeWindow(), caption, proposed, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    // The first selected file, or an empty string on cancel. A name typed without a suffix gets
    // defaultSuffix.
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

QString DialogPrompter::chooseFileToOpen(const QString &caption, const QString &filter, const QString &folder)
{
    // Empty on cancel.
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, folder, filter);
}
