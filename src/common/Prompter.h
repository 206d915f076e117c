#pragma once

#include <optional>

#include <QString>

// Every message, question and file choice of the program goes through the installed prompter:
// the windows install one that shows dialogs, tests and qelm-cli one that records and answers
// from a script. Logic never creates a dialog itself.
class Prompter {
public:
    enum class Kind { Warning, Error, Information, Confirmation, Custom };
    enum Button {
        Ok = 0x1,
        Yes = 0x2,
        No = 0x4,
        Cancel = 0x8,
        Abort = 0x10,
        Retry = 0x20,
        Ignore = 0x40,
        All = 0x80,
        NoToAll = 0x100,
        YesToAll = 0x200,
        Help = 0x400,
    };
    // The integer a message answers; callers compare it with ResultYes, ResultNo, ResultCancel.
    enum Result {
        ResultNone = 0,
        ResultOk = 1,
        ResultCancel = 2,
        ResultAbort = 3,
        ResultRetry = 4,
        ResultIgnore = 5,
        ResultYes = 6,
        ResultNo = 7,
        ResultAll = 8,
    };

    virtual ~Prompter() = default;

    // Answers the button pressed. picture names an image file replacing the kind's icon.
    virtual Button message(const QString &text, Kind kind, int buttons, const QString &caption = {},
                           const QString &picture = {}) = 0;
    // A line of text typed by the user; nothing when cancelled.
    virtual std::optional<QString> askText(const QString &title, const QString &prompt,
                                           const QString &initial) = 0;
    // A file name, or an empty text when cancelled. filter as for QFileDialog ("Arquivo html (*.htm)");
    // proposed: the folder and name the choice starts from, empty for the last folder used.
    virtual QString chooseFileToSave(const QString &caption, const QString &filter,
                                     const QString &defaultSuffix, const QString &proposed = {}) = 0;
    // folder: where the choice starts; empty for the last folder used.
    virtual QString chooseFileToOpen(const QString &caption, const QString &filter, const QString &folder = {}) = 0;

    // Help answers ResultNone: it never closes a message.
    static Result resultCode(Button button);

    static Prompter &current();
    // The prompter stays owned by the caller; nullptr puts back the one that only writes to stderr.
    static void install(Prompter *prompter);
};
