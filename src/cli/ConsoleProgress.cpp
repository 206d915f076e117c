/*
 * Draws a 30-character bar on standard error, rewriting the same line with "\r", and draws nothing
 * when standard error is not a terminal.
 */
#include "ConsoleProgress.h"

#include <cstdio>

#ifdef Q_OS_WIN
#include <io.h>
#define isatty _isatty
#define fileno _fileno
#else
#include <unistd.h>
#endif

ConsoleProgress::ConsoleProgress(const QString &label) : m_label(label), m_enabled(isatty(fileno(stderr)))
{
}

ConsoleProgress::~ConsoleProgress()
{
    // The line is ended only if a bar was actually drawn.
    if (m_enabled && m_last >= 0)
        std::fputs("\n", stderr);
}

ProgressCallback ConsoleProgress::callback()
{
    return [this](int percent) { draw(percent); };
}

void ConsoleProgress::draw(int percent)
{
    // Repeated percents are skipped, so a run that reports often rewrites the line only when the
    // number changes.
    if (!m_enabled || percent == m_last)
        return;
    m_last = percent;
    constexpr int width = 30;
    // For example 50 percent gives 15 '#' followed by 15 '.'.
    const int filled = percent * width / 100;
    std::fprintf(stderr, "\r%s [%s%s] %3d%%", qPrintable(m_label), QByteArray(filled, '#').constData(),
                 QByteArray(width - filled, '.').constData(), percent);
    std::fflush(stderr);
}
