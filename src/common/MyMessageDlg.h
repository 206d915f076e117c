#pragma once

#include <QString>

#include "common/Prompter.h"

// The one call every message of the program goes through. Answers the result code of the button
// pressed (Prompter::ResultYes, ...); the installed prompter decides how it is asked.
int MyMessageDlg(const QString &text, Prompter::Kind kind, int buttons, const QString &caption = {},
                 const QString &picture = {});
