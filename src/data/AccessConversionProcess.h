#pragma once

#include <QString>

#include "platform/Progress.h"

// Runs AccessConverter::writeTables in a child process (the hidden qelm-cli command
// ChildCommand) and waits for it. Whatever a damaged file does to the Access reader (a crash, a
// loop) here ends only the child.
class AccessConversionProcess {
public:
    static constexpr char ChildCommand[] = "convert-access-child";
    // The lines of the child's standard output: "P 42", or "E " and the error text in base64.
    static constexpr char ProgressPrefix[] = "P ";
    static constexpr char ErrorPrefix[] = "E ";
    // The child stops answering only when caught in a loop: the longest pause between two
    // progress lines of a real file is far shorter.
    static constexpr int SilenceLimitMs = 30 * 1000;

    // Throws QelmError with the child's own message, or with the damaged-file message when the
    // child crashed or fell silent. sqlitePath is removed on failure.
    static void run(const QString &accessPath, const QString &sqlitePath, const ProgressCallback &progress);
    // qelm-cli beside the running program, or one folder up (the tests' place in the build tree).
    static QString helperProgram();
};
