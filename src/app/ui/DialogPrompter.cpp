/*
 * Implements Prompter with Qt dialogs, each parented to the active window. message picks an icon
 * and a default caption from the kind of message and builds its buttons from a bit mask. askText
 * separates a cancel from an empty answer. The file choosers return an empty string on cancel.
 */
#include "DialogPrompter.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

QMessageBox::Icon iconFor(Prompter::Kind kind)
{
    switch (kind) {
    case Prompter::Kind::Warning: return QMessageBox::Warning;
    case Prompter::Kind::Error: return QMessageBox::Critical;
    case Prompter::Kind::Information: return QMessageBox::Information;
    case Prompter::Kind::Confirmation: return QMessageBox::Question;
    // Custom has no icon and uses the application name as its caption.
    case Prompter::Kind::Custom: break;
    }
    return QMessageBox::NoIcon;
}

QString captionFor(Prompter::Kind kind)
{
    switch (kind) {
    case Prompter::Kind::Warning: return QStringLiteral("CUIDADO");
    case Prompter::Kind::Error: return QStringLiteral("E R R O");
    case Prompter::Kind::Information: return QStringLiteral("Informação");
    case Prompter::Kind::Confirmation: return QStringLiteral("Confirme");
    case Prompter::Kind::Custom: break;
    }
    return QApplication::applicationName();
}

} // namespace

Prompter::Button DialogPrompter::message(const QString &text, Kind kind, int buttons, const QString &caption)
{
    // A caption that is passed in overrides the default caption of the kind. Each '\r' becomes
    // '\n', so "a\r\nb" shows as "a", a blank line, then "b".
    QMessageBox box(iconFor(kind), caption.isEmpty() ? captionFor(kind) : caption,
                    QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')), QMessageBox::NoButton,
                    QApplication::activeWindow());
    const std::pair<Button, QString> choices[] = {{Ok, QStringLiteral("OK")},
                                                 {Yes, QStringLiteral("&Sim")},
                                                 {No, QStringLiteral("&Não")},
                                                 {Cancel, QStringLiteral("Cancelar")}};
    QHash<QAbstractButton *, Button> pressed;
    // Buttons are added in the fixed order OK, Sim, Não, Cancelar, and only those whose bit is set
    // in buttons. Cancel alone takes the reject role.
    for (const auto &[button, label] : choices) {
        if (buttons & button)
            pressed.insert(static_cast<QAbstractButton *>(box.addButton(
                               label, button == Cancel ? QMessageBox::RejectRole : QMessageBox::AcceptRole)),
                           button);
    }
    box.exec();
    // When the clicked button maps to none of these (for example a null button), the fallback is
    // Cancel if offered, else No, else Ok. With Yes|No, that fallback is No.
    return pressed.value(box.clickedButton(), (buttons & Cancel) ? Cancel : (buttons & No) ? No : Ok);
}

std::optional<QString> DialogPrompter::askText(const QString &title, const QString &prompt, const QString &initial)
{
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), title, prompt, QLineEdit::Normal, initial, &ok);
    // std::nullopt marks a cancel, so an accepted empty answer still returns an empty string.
    if (!ok)
        return std::nullopt;
    return text;
}

QString DialogPrompter::chooseFileToSave(const QString &caption, const QString &filter, const QString &defaultSuffix)
{
    QFileDialog dialog(QApplication::activeWindow(), caption, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Qt appends defaultSuffix when the chosen name has none.
    dialog.setDefaultSuffix(defaultSuffix);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

QString DialogPrompter::chooseFileToOpen(const QString &caption, const QString &filter)
{
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, QString(), filter);
}
