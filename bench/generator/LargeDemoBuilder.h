#pragma once

#include <QString>

#include "platform/Progress.h"

// Turns the small demo data file into a large synthetic operator, in place: the sample
// operator's own rows give way to thousands of plans, a national establishment register and
// a million network links, all deterministic and consistent with the program's rules. The file
// is expected to be a scratch copy: on failure it is left half-written for the caller to delete.
class LargeDemoBuilder {
public:
    static void build(const QString &sqlitePath, const ProgressCallback &progress = {});
};
