#pragma once

#include "reports/engine/ReportBand.h"

// A group of consecutive rows with the same key; its header prints before the first row of each.
struct ReportGroup {
    ReportField key;
    ReportBand header;
    // Each group after the first starts on a new page.
    bool startsNewPage = false;
};
