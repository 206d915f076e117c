#pragma once

#include <QList>
#include <QVariantMap>

class ReportBand;

// The "Dados Gerais" of the plan report: its heading and one line per item of the plan row, where
// a line whose condition says so is left out and takes no space.
class PlanoDadosGerais {
public:
    // Appends them to the plan band; classificacoes are the product-classification rows.
    static void adiciona(ReportBand &band, qreal larguraMm, const QList<QVariantMap> &classificacoes);
};
