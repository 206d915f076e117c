/*
 * Holds the prompter every message goes through, starting with a fallback that writes to stderr,
 * and maps buttons to result codes. install swaps the pointer that current() dereferences; the
 * fallback is a file-scope object, so current() always has a prompter to answer with.
 */
#include "Prompter.h"

#include <cstdio>

namespace {

// Used until a window or a test installs its own: says everything on stderr and answers "no".
class StderrPrompter : public Prompter {
public:
    Button message(const QString &text, Kind, int buttons, const QString &caption, const QString &) override
    {
        // Carriage returns become newlines so the CR-separated lines of a message print on
        // separate lines.
        std::fprintf(stderr, "%s%s\n", caption.isEmpty() ? "" : qPrintable(caption + QStringLiteral(": ")),
                     qPrintable(QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n'))));
        // Prefers No, then Cancel, and answers Ok otherwise, even when Ok was not among the
        // buttons offered.
        if (buttons & No)
            return No;
        return (buttons & Cancel) ? Cancel : Ok;
    }
    std::optional<QString> askText(const QString &, const QString &, const QString &) override { return {}; }
    QString chooseFileToSave(const QString &, const QString &, const QString &, const QString &) override
    {
        return {};
    }
    QString chooseFileToOpen(const QString &, const QString &, const QString &) override { return {}; }
};

StderrPrompter g_fallback;
Prompter *g_current = &g_fallback;

} // namespace

Prompter::Result Prompter::resultCode(Button button)
{
    switch (button) {
    case Ok:
        return ResultOk;
    case Yes:
        return ResultYes;
    case No:
        return ResultNo;
    case Cancel:
        return ResultCancel;
    case Abort:
        return ResultAbort;
    case Retry:
        return ResultRetry;
    case Ignore:
        return ResultIgnore;
    case All:
        return ResultAll;
    case NoToAll:
        // NoToAll and YesToAll share the codes of No and All, so a caller cannot tell them apart
        // by the result.
        return ResultNo;
    case YesToAll:
        return ResultAll;
    case Help:
        break;
    }
    return ResultNone;
}

Prompter &Prompter::current()
{
    return *g_current;
}

void Prompter::install(Prompter *prompter)
{
    // A null pointer restores the fallback, so g_current never holds null.
    g_current = prompter ? prompter : &g_fallback;
}
