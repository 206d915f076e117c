#pragma once

#include <QList>

#include "DemoPlan.h"

class DemoRandom;
class QSqlDatabase;

// Technical notes (TB_NOTA_TECNICA) and their ties to plans (RL_PLANOS_NOTA_TECNICA). A note of a
// registration is tied to that registration's rows in force; the regulator's registration notes
// ("999999999") are tied to plans of any registration, and take up what is left of the ties.
class NoteGenerator {
public:
    explicit NoteGenerator(DemoRandom &random);

    void write(const QSqlDatabase &db, const QString &operatorCode, const QList<DemoPlan> &plans, int ties);

private:
    struct Note {
        QString nrReg, planName;
        bool entered = false; // entered in the program, not yet sent
        QList<int> plans;
    };

    QList<Note> notesOf(const QList<DemoPlan> &plans);

    DemoRandom &m_random;
};
