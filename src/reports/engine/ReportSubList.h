#pragma once

#include <functional>
#include <memory>

#include "reports/engine/ReportBand.h"
#include "reports/engine/ReportRowSource.h"

// The rows of a sub-list for the current row; nullptr prints nothing (a section switched off).
using ReportRowsFunction = std::function<std::unique_ptr<ReportRowSource>(const ReportContext &)>;

// A list printed under each detail row, such as a plan's establishments: its heading, kept on one
// page with the first row, then one detail band per row. Nothing prints when it has no rows,
// unless the heading is asked for anyway.
struct ReportSubList {
    ReportRowsFunction rows;
    ReportBand heading;
    ReportBand detail;
    bool headingWhenEmpty = false;
};
