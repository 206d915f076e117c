#pragma once

#include <QString>

#include "reports/engine/ReportBand.h"

// Pieces of the reports laid out as blocks rather than columns: section headings and bold labels
// followed by their values.
class ReportBlock {
public:
    static constexpr qreal alturaLinha = 4.5;

    // Appends a bold heading over a thin rule, with some space above it.
    static void titulo(ReportBand &band, const QString &texto, qreal larguraMm);
    // A bold label on a line.
    static ReportItem rotulo(qreal xMm, qreal larguraMm, const QString &texto);
    // A bold label and its value after it; the label is left out, its space kept, while semRotulo holds.
    static ReportLine &par(ReportLine &linha, qreal xMm, const QString &rotulo, qreal larguraRotuloMm,
                           const ReportField &campo, qreal larguraCampoMm,
                           const ReportCondition &semRotulo = {});
    // A rule across the band with a little space below it, between one block and the next.
    static void separador(ReportBand &band, qreal larguraMm);
    // "S" as "Sim", "N" as "Não", anything else empty.
    static ReportField simNao(const QString &campo);
};
