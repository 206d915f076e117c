#pragma once

#include <QList>
#include <QString>

#include "DemoPlan.h"

class DemoRandom;
class QSqlDatabase;

// The operator's clauses (TB_CLAUSULA_OPERADORA) over the regulator's themes, and their ties to
// plans (RL_PLANO_CLAUSULA). A clause states the plan attributes its theme asks for, and is tied
// only to plans with those values; copies carry their source's ties.
class ClauseGenerator {
public:
    explicit ClauseGenerator(DemoRandom &random);

    void write(const QSqlDatabase &db, const QString &operatorCode, const QList<DemoPlan> &plans,
               int clauses);

private:
    struct Theme {
        int code = 0;
        QString name;
        QString flags; // the nine LG_ attribute flags, in the order of Clause::attributes
    };
    struct Clause {
        int theme = 0; // index into the themes
        QString identification, description;
        bool published = false;
        // Segmentation, coverage, contract type, pricing, accommodation, age bands, additional
        // coverage, form of access and moderating factor; empty where the theme states nothing.
        QList<QVariant> attributes;
        bool tiedToSentPlan = false;
    };

    static QList<Theme> themes(const QSqlDatabase &db);
    Clause clause(const Theme &theme, int themeIndex, int number);
    QString text(int number);
    static bool fits(const Clause &clause, const DemoPlan &plan);

    DemoRandom &m_random;
};
