/*
 * Asks the installed prompter and turns the button it answers into that button's result code.
 */
#include "MyMessageDlg.h"

int MyMessageDlg(const QString &text, Prompter::Kind kind, int buttons, const QString &caption,
                 const QString &picture)
{
    return Prompter::resultCode(Prompter::current().message(text, kind, buttons, caption, picture));
}
