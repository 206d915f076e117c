#pragma once

#include <QList>

#include "DemoPlan.h"

class DemoGeography;
class DemoRandom;
class EstablishmentGenerator;
class QSqlDatabase;

// The coverage areas (RL_PLANOS_UF and RL_PLANOS_MUNICIPIO): the states of plans of kinds 2 and 3,
// the municipalities of kinds 4 and 5, each area passing the coverage-area rules. Areas lie where
// the operator has establishments, so that a plan's network can cover them.
class AreaGenerator {
public:
    AreaGenerator(const DemoGeography &geography, const EstablishmentGenerator &establishments,
                  DemoRandom &random);

    // Fills ufs, municipios and regiao of the plans, rows rows in all.
    void assign(QList<DemoPlan> &plans, int rows);
    static void write(const QSqlDatabase &db, const QString &operatorCode, const QList<DemoPlan> &plans);

private:
    void assignSmallest(DemoPlan &plan);
    // Adds one state or municipality to the plan's area; false when it can take no more.
    bool grow(DemoPlan &plan);
    int anyUf();
    int municipalityUf();

    const DemoGeography &m_geography;
    const EstablishmentGenerator &m_establishments;
    DemoRandom &m_random;
};
