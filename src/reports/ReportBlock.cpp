/*
 * Builds block-style pieces on bands, measured in millimetres with lines alturaLinha (4.5 mm)
 * high, styled by TqrpModeloRelatorio's label and value fonts.
 */
#include "ReportBlock.h"

#include "TqrpModeloRelatorio.h"
#include "reports/engine/ReportFields.h"

void ReportBlock::titulo(ReportBand &band, const QString &texto, qreal larguraMm)
{
    // A 2 mm gap, a 5.5 mm line for the 9-point heading, and a 1.5 mm line with the rule 0.5 mm
    // down: 9 mm in all.
    band.addLine(2);
    band.addLine(alturaLinha + 1)
        .add(ReportItem::text(QRectF(0, 0, larguraMm, alturaLinha + 1), texto,
                              TqrpModeloRelatorio::rotulo().withPointSize(9)));
    band.addLine(1.5).add(ReportItem::line(QPointF(0, 0.5), QPointF(larguraMm, 0.5)));
}

ReportItem ReportBlock::rotulo(qreal xMm, qreal larguraMm, const QString &texto)
{
    return ReportItem::text(QRectF(xMm, 0, larguraMm, alturaLinha), texto, TqrpModeloRelatorio::rotulo());
}

ReportLine &ReportBlock::par(ReportLine &linha, qreal xMm, const QString &texto, qreal larguraRotuloMm,
                             const ReportField &campo, qreal larguraCampoMm, const ReportCondition &semRotulo)
{
    // The value always starts at xMm + larguraRotuloMm, so hiding the label never moves the value.
    return linha.add(rotulo(xMm, larguraRotuloMm, texto).hideWhen(semRotulo))
        .add(ReportItem::field(QRectF(xMm + larguraRotuloMm, 0, larguraCampoMm, alturaLinha), campo,
                               TqrpModeloRelatorio::valor()));
}

void ReportBlock::separador(ReportBand &band, qreal larguraMm)
{
    // The rule is drawn 0.3 thick, 1 mm down a 2.5 mm line, which leaves 1.5 mm below it.
    band.addLine(2.5).add(ReportItem::line(QPointF(0, 1), QPointF(larguraMm, 1), 0.3));
}

ReportField ReportBlock::simNao(const QString &campo)
{
    return ReportFields::mapped(
        campo, {{QStringLiteral("S"), QStringLiteral("Sim")}, {QStringLiteral("N"), QStringLiteral("Não")}});
}
