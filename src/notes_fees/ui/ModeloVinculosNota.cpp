#include "ModeloVinculosNota.h"

#include <QColor>

QVariant ModeloVinculosNota::data(const QModelIndex &index, int role) const
{
    if (role != Qt::ForegroundRole)
        return ModeloLinhas::data(index, role);
    if (!index.isValid())
        return {};
    // Only "S" may be undone; whatever else the column holds is a fixed tie.
    const bool fixo = linha(index.row()).value(QStringLiteral("LG_ALTERA")).toString() != QLatin1String("S");
    return fixo ? QVariant(QColor(Qt::blue)) : QVariant();
}
