#pragma once

#include "common/Prompter.h"

class QWidget;

// The prompter of the windows: the program's message window and standard dialogs over the active window.
class DialogPrompter : public Prompter {
public:
    Button message(const QString &text, Kind kind, int buttons, const QString &caption = {},
                   const QString &picture = {}) override;
    std::optional<QString> askText(const QString &title, const QString &prompt,
                                   const QString &initial) override;
    QString chooseFileToSave(const QString &caption, const QString &filter, const QString &defaultSuffix,
                             const QString &proposed = {}) override;
    QString chooseFileToOpen(const QString &caption, const QString &filter, const QString &folder) override;
};
