#pragma once

#include <QList>
#include <QStringList>

#include "reports/engine/ReportPrimitive.h"

// A band laid out for one row: its primitives from the band's top-left corner, its height, and for
// a detail row its fields in column order.
struct LaidOutBand {
    qreal heightMm = 0;
    QList<ReportPrimitive> primitives;
    bool isRow = false;
    QStringList fields;
};
