#pragma once

#include <QList>

#include "DemoPlan.h"

class DemoRandom;

// Decides the operator's plans in memory: the registered plans with their adaptation lots, the
// products of the adaptations that were processed and the copies made in plan maintenance, which
// of them are complete and consistent, and which were sent to the regulator.
class PlanGenerator {
public:
    explicit PlanGenerator(DemoRandom &random);

    // registeredCount registered plans followed by derivedCount products and copies.
    QList<DemoPlan> generate(int registeredCount, int derivedCount);

private:
    DemoPlan registeredPlan(int index, int count);
    void setSituation(DemoPlan &plan);
    void fillAttributes(DemoPlan &plan);
    void leaveIncomplete(DemoPlan &plan);
    DemoPlan::Lot lotFor(const DemoPlan &plan);
    QList<DemoPlan> productsOf(const DemoPlan &plan, bool registrationComplete);
    void sendRegistration(QList<DemoPlan> &plans, const QList<int> &rows);
    // Copies of unsent registered plans until the list holds total rows.
    void addCopies(QList<DemoPlan> &plans, int total);
    QList<int> copySources(const QList<DemoPlan> &plans) const;

    DemoRandom &m_random;
    int m_nextProtocol = 1200;
};
