#pragma once

#include <QList>

#include "DemoPlan.h"

class QSqlDatabase;

// Writes the generated plans: TB_Planos, the lot rows of the registered plans (TA_CONTROLE_LOTE)
// and the protocols of plans sent again (TB_PLANOS_PROTOCOLOS).
class PlanWriter {
public:
    static void write(const QSqlDatabase &db, const QString &operatorCode, const QList<DemoPlan> &plans);
};
