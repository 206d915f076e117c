#pragma once

#include <QList>

#include "DemoPlan.h"

class DemoRandom;
class QSqlDatabase;

// Optional services (RL_PLANOS_SERV_OPC) and additional coverage types (RL_PLANOS_TIPO_COBERTURA)
// of the plans, fitting each plan's segmentation; copies carry their source's rows.
class PlanOptionGenerator {
public:
    explicit PlanOptionGenerator(DemoRandom &random);

    void write(const QSqlDatabase &db, const QString &operatorCode, const QList<DemoPlan> &plans);

private:
    QList<int> services(const DemoPlan &plan);
    QList<int> coverageTypes(const DemoPlan &plan);
    QList<int> some(QList<int> codes, int most);

    DemoRandom &m_random;
};
