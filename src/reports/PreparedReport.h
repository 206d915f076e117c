#pragma once

#include <memory>

#include "reports/engine/ReportDefinition.h"
#include "reports/engine/ReportRowSource.h"

// A report ready to be laid out: its bands and its rows.
struct PreparedReport {
    ReportDefinition definition;
    std::unique_ptr<ReportRowSource> rows;
};
