#pragma once

#include <QString>

#include "platform/Progress.h"

// A one-line progress bar on standard error, drawn only when it is a terminal.
class ConsoleProgress {
public:
    explicit ConsoleProgress(const QString &label);
    ~ConsoleProgress();
    ProgressCallback callback();

private:
    void draw(int percent);

    QString m_label;
    bool m_enabled;
    int m_last = -1;
};
