#pragma once

#include <optional>

#include "reports/engine/LaidOutBand.h"

class ReportBand;
class ReportContext;

// Lays a band out for the current row: evaluates its fields and conditions, leaves hidden lines
// out and grows the lines of stretching text.
class ReportBandLayout {
public:
    // Nothing for an absent or hidden band. widthMm is the printable width, for the row shading.
    static std::optional<LaidOutBand> layOut(const ReportBand &band, const ReportContext &context,
                                             qreal widthMm, bool shadedGrey);
};
