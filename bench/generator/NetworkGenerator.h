#pragma once

#include <vector>

#include <QList>

#include "DemoPlan.h"
#include "platform/Progress.h"

class DemoGeography;
class DemoRandom;
class EstablishmentGenerator;
class QSqlDatabase;
class QVariant;
class TableInserter;

// The plans' networks (RL_PLANOS_ESTAB_SAUDE). Only registered plans carry links; their products
// and copies use the registration's network. A network has an establishment in every state or
// municipality of the coverage areas of its registration's complete rows, so those pass the
// submission's network checks, and lies mostly inside those areas.
class NetworkGenerator {
public:
    NetworkGenerator(const DemoGeography &geography, const EstablishmentGenerator &establishments,
                     DemoRandom &random);

    void write(const QSqlDatabase &db, const QString &operatorCode, const QList<DemoPlan> &plans, int links,
               const ProgressCallback &progress);

private:
    // Lists of establishments drawn from as one.
    using Pool = std::vector<const std::vector<int> *>;

    struct Network {
        int plan = 0;
        Pool units; // one list per state or municipality the network must reach
        int size = 0;
    };

    Network networkOf(const QList<DemoPlan> &plans, const QList<int> &rows) const;
    void spread(std::vector<Network> &networks, int links);
    // Adds up to wanted establishments of the pool that the plan's network does not hold yet.
    void draw(const Pool &pool, int wanted, int plan, std::vector<int> &chosen);
    void writeLinks(TableInserter &insert, const QVariant &oper, const DemoPlan &plan,
                    const std::vector<int> &chosen);

    const DemoGeography &m_geography;
    const EstablishmentGenerator &m_establishments;
    DemoRandom &m_random;
    std::vector<int> m_usedBy; // by establishment: the plan whose network holds it
};
