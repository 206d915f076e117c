#pragma once

#include <functional>

// Long jobs report 0..100 through this; the window repaints in it, the CLI draws a bar, tests pass nothing.
using ProgressCallback = std::function<void(int percent)>;

inline void reportProgress(const ProgressCallback &progress, int percent)
{
    if (progress)
        progress(percent);
}
