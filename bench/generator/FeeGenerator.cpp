/*
 * Creates registration fee payments and ties parts of them to plans. write sizes the new payments
 * from the rows TB_TAXA already holds. tie then fills those payments, in order, with shares of
 * shuffled payable plans. write finally inserts the payments with their leftover balance, followed
 * by the ties. Shares and used amounts are kept in ten-thousandths of a product, so a split into
 * thirds is stored exactly as 3333 and 6667.
 */
#include "FeeGenerator.h"

#include <array>

#include <QSqlDatabase>
#include <QSqlQuery>

#include "CheckDigits.h"
#include "DemoCalendar.h"
#include "DemoRandom.h"
#include "TableInserter.h"
#include "platform/SqlConnection.h"

namespace {

const QString kConsolidated = QStringLiteral("CONSOLIDADO");

} // namespace

FeeGenerator::FeeGenerator(DemoRandom &random) : m_random(random)
{
}

QList<FeeGenerator::Tie> FeeGenerator::tie(const QList<DemoPlan> &plans, QList<Payment> &payments)
{
    // Shares in ten-thousandths: paid at once, in two parts, or only partly.
    static const std::array<QList<int>, 5> patterns{QList<int>{10000}, QList<int>{5000, 5000},
                                                    QList<int>{3333, 6667}, QList<int>{2500, 7500},
                                                    QList<int>{2500}};
    QList<int> payable;
    for (int i = 0; i < plans.size(); ++i) {
        const DemoPlan &plan = plans.at(i);
        // A plan is payable when it is in force, is not a discount and is not replaced by
        // products, and even then only 80% of such plans are kept; the shuffle scatters them over
        // the payments.
        if (plan.inForce() && !plan.discount() && !plan.replacedByProducts() && m_random.percent(80))
            payable.append(i);
    }
    m_random.shuffle(payable);

    QList<Tie> ties;
    int current = 0;
    for (const int row : payable) {
        // Entered payments are the last ones, so once current reaches them sent plans get no more
        // ties, and a two-part plan may end with only its first part tied.
        const bool sent = plans.at(row).statusEnvio != 0;
        const QList<int> &shares = patterns[m_random.weighted({80, 8, 5, 4, 3})];
        for (qsizetype k = 0; k < shares.size(); ++k) {
            const int share = shares.at(k);
            // A payment too full for this share is passed over for good; for example, a 2-product
            // payment with 15000 used has 5000 free, enough for half a product but not for a whole
            // one.
            while (current < payments.size() &&
                   payments.at(current).products * 10000 - payments.at(current).used < share)
                ++current;
            // Payments entered in the program are never tied to a plan already sent.
            if (current >= payments.size() || (payments.at(current).entered && sent))
                break;
            ties.append({current, row, share});
            payments[current].used += share;
            // After a first part, current moves on, so the two parts of a plan land on different
            // payments; after a last part it stays, so the next plan can use what is left.
            if (k + 1 < shares.size())
                ++current;
        }
        // Once the payments run out, the remaining plans stay untied.
        if (current >= payments.size())
            break;
    }
    return ties;
}

void FeeGenerator::write(const QSqlDatabase &db, const QString &operatorCode, const QList<DemoPlan> &plans,
                         int fees, Money feePerProduct, int beneficiaries)
{
    // Rows already in TB_TAXA count toward fees. For example, with one kept row and fees 10000,
    // the new payments are numbered 1 to 9999 and the update moves the consolidated row to 10000,
    // after them.
    QSqlQuery kept = SqlConnection::exec(db, QStringLiteral("SELECT COUNT(*) FROM TB_TAXA"));
    kept.next();
    const int paymentCount = fees - kept.value(0).toInt();
    SqlConnection::exec(db, QStringLiteral("UPDATE TB_TAXA SET SEQ_TAXA = ? WHERE ID_PAGAMENTO = ?"),
                        {fees, kConsolidated});

    QList<Payment> payments(paymentCount);
    for (int p = 0; p < paymentCount; ++p) {
        // Each payment covers 1 to 5 products, weighted 45/30/15/7/3.
        payments[p].products = 1 + m_random.weighted({45, 30, 15, 7, 3});
        // The last 5% of payments are marked as entered in the program; with 9999 payments, that
        // is from index 9499 on.
        payments[p].entered = p >= paymentCount * 95 / 100;
    }
    const QList<Tie> ties = tie(plans, payments);

    TableInserter paymentInsert(db, QStringLiteral("TB_TAXA"),
                                {"SEQ_TAXA", "CD_OPER", "ID_PAGAMENTO", "DT_PAGAMENTO", "VL_PAGAMENTO",
                                 "QT_PRODUTOS", "QT_BENEFICIARIOS", "CD_TIPO_DOC", "QT_SALDO", "LG_NOVO"});
    const QVariant oper(operatorCode);
    const int firstDay = DemoCalendar::day(2008, 1, 2);
    const int lastDay = DemoCalendar::day(2008, 9, 12);
    for (int p = 0; p < paymentCount; ++p) {
        const Payment &payment = payments.at(p);
        // A step prime to the serial range keeps every document number distinct.
        const QString document = CheckDigits::feeDocument(1 + (p + 1) * 7919 % 999999);
        paymentInsert.insert(
            {p + 1, oper, document, DemoCalendar::text(firstDay + (lastDay - firstDay) * p / paymentCount),
             (feePerProduct * payment.products).toDouble(), double(payment.products), double(beneficiaries),
             std::array{"DKDV", "GRU", "DEPOSITO"}[m_random.weighted({60, 25, 15})],
             (payment.products * 10000 - payment.used) / 10000.0, payment.entered ? "S" : "N"});
    }
    TableInserter tieInsert(
        db, QStringLiteral("RL_PLANOS_TAXA"),
        {"CD_OPER", "SEQ_PLANO", "NR_REG_PLANO", "SEQ_TAXA", "VL_PROPORCAO_UTILIZADA", "LG_ALTERA"});
    for (const Tie &tie : ties) {
        const DemoPlan &plan = plans.at(tie.plan);
        // SEQ_TAXA is the payment index plus one, matching the numbering of the payment rows, and
        // LG_ALTERA follows whether the payment was entered.
        tieInsert.insert({oper, plan.seq, plan.nrReg, tie.payment + 1, tie.share / 10000.0,
                          payments.at(tie.payment).entered ? "S" : "N"});
    }
}
