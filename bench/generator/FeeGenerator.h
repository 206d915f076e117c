#pragma once

#include <QList>

#include "DemoPlan.h"
#include "platform/Money.h"

class DemoRandom;
class QSqlDatabase;

// Registration fee payments (TB_TAXA) and the shares of them that plans use (RL_PLANOS_TAXA).
// A plan is paid by one payment or by parts of two; what a payment does not settle is its balance.
class FeeGenerator {
public:
    explicit FeeGenerator(DemoRandom &random);

    // Brings TB_TAXA to fees rows: new payments first, the rows already there (the row that
    // consolidates the older payments) after them.
    void write(const QSqlDatabase &db, const QString &operatorCode, const QList<DemoPlan> &plans, int fees,
               Money feePerProduct, int beneficiaries);

private:
    struct Payment {
        int products = 0;
        int used = 0; // in ten-thousandths of a product
        bool entered = false;
    };
    struct Tie {
        int payment = 0;
        int plan = 0;
        int share = 0; // in ten-thousandths
    };

    QList<Tie> tie(const QList<DemoPlan> &plans, QList<Payment> &payments);

    DemoRandom &m_random;
};
