#pragma once

#include <optional>

#include <QDialog>

#include "common/MessageDialogLayout.h"

class QPushButton;

// The program's message window, placed exactly as its layout says. exec() answers the result code
// of the button pressed; Help only shows that it was pressed and leaves the window open.
class TfrmMyMessageDlg : public QDialog {
    Q_OBJECT
public:
    // picture names an image file that replaces the kind's icon.
    explicit TfrmMyMessageDlg(const MessageDialogLayout &layout, const QString &picture = {},
                              QWidget *parent = nullptr);

    // The lines a text shows in the window's text area, wrapped as the area wraps it.
    static MessageDialogLayout::LineCounter shownLines();
    // The layout of a message as this window shows it.
    static MessageDialogLayout layoutFor(const QString &text, Prompter::Kind kind, int buttons,
                                         const QString &caption = {});

    Prompter::Button pressedButton() const { return m_pressed; }
    QPushButton *button(Prompter::Button which) const;

public slots:
    void reject() override;

private:
    void buildButtons(QWidget *panel, const MessageDialogLayout &layout);
    void printWindow();

    QList<std::pair<Prompter::Button, QPushButton *>> m_buttons;
    std::optional<MessageDialogLayout::Button> m_cancelling;
    Prompter::Button m_pressed = Prompter::Cancel;
};
