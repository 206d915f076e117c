/*
 * Tests the fee module's tie queries against the demo database. planoPago inserts fee ties for
 * plan 2 with the given shares, then checks three results against each other: the formatted total,
 * the module's paid flag, and the plan list's LgPago column. vinculos reads the demo's existing
 * ties by plan, by fee and by operator, and checks the fields joined from the payment and the
 * plan. Each test builds its own demo objects locally.
 */
#include <QtTest>

#include "notes_fees/TDmPlanoTaxa.h"
#include "platform/Money.h"
#include "platform/PtBr.h"
#include "support/DemoModules.h"

namespace {

// Operator code used for every tie this file inserts and queries; the negative cases use "999999"
// as an operator that has no ties.
const QString Operadora = QStringLiteral("123455");
// Plan 2 of the demo has no fee ties of its own.
const int SeqPlano = 2;
// Registration number of plan 2. It is always passed together with SeqPlano, since vinculos shows
// that the number alone does not identify a plan.
const QString NrRegPlano = QStringLiteral("452102999");

// Collects one column of each row as a string, in row order, so a whole result set can be compared
// in one QCOMPARE; a row without the column gives an empty string, because an invalid QVariant
// converts to one.
QStringList valores(const QList<QVariantMap> &linhas, const QString &coluna)
{
    QStringList lista;
    for (const QVariantMap &linha : linhas)
        lista << linha.value(coluna).toString();
    return lista;
}

} // namespace

class TestDmPlanoTaxa : public QObject {
    Q_OBJECT

private slots:
    // Shares are currency columns of 4 decimals: a third is stored 0,3333, so three of them make
    // 0,9999 and the plan is not paid until one share carries the remainder (0,3334). A share
    // written with more decimals is read at its 4.
    void planoPago_data()
    {
        QTest::addColumn<QList<double>>("proporcoes");
        QTest::addColumn<QString>("total");
        QTest::addColumn<bool>("pago");
        // A plan with no ties totals zero and is not paid, so an empty tie list never counts as
        // paid.
        QTest::newRow("no ties") << QList<double>{} << "0,0000" << false;
        QTest::newRow("whole") << QList<double>{1} << "1,0000" << true;
        QTest::newRow("halves") << QList<double>{0.5, 0.5} << "1,0000" << true;
        QTest::newRow("short") << QList<double>{0.5, 0.4} << "0,9000" << false;
        QTest::newRow("over") << QList<double>{0.6, 0.6} << "1,2000" << false;
        QTest::newRow("tenths") << QList<double>{0.7, 0.2, 0.1} << "1,0000" << true;
        QTest::newRow("thirds at 4 decimals") << QList<double>{0.3333, 0.3333, 0.3333} << "0,9999" << false;
        QTest::newRow("thirds with remainder") << QList<double>{0.3333, 0.3333, 0.3334} << "1,0000" << true;
        QTest::newRow("thirds with more decimals")
            << QList<double>{1.0 / 3, 1.0 / 3, 1.0 / 3} << "0,9999" << false;
        // One ten-thousandth over 1 is already not paid: the test is equality with 1,0000 at 4
        // decimals, not "at least 1".
        QTest::newRow("a ten-thousandth over") << QList<double>{0.5, 0.5001} << "1,0001" << false;
        QTest::newRow("zero share") << QList<double>{1, 0} << "1,0000" << true;
        // Only the sum counts: a share outside 0 to 1 is accepted as long as the total is exactly
        // 1,0000.
        QTest::newRow("negative share") << QList<double>{1.5, -0.5} << "1,0000" << true;
    }

    // The plan list's "paid" flag agrees with the fee module on every case.
    void planoPago()
    {
        QFETCH(QList<double>, proporcoes);
        QFETCH(QString, total);
        QFETCH(bool, pago);
        DemoModules modulos;
        // Each share gets its own fee number (100, 101, 102, ...), so every inserted row is a
        // distinct tie of the same plan.
        int seqTaxa = 100;
        for (double proporcao : proporcoes)
            modulos.demo.exec("INSERT INTO RL_PLANOS_TAXA (CD_OPER, SEQ_PLANO, NR_REG_PLANO, SEQ_TAXA, "
                              "VL_PROPORCAO_UTILIZADA, LG_ALTERA) VALUES (?, ?, ?, ?, ?, 'S')",
                              {Operadora, SeqPlano, NrRegPlano, seqTaxa++, proporcao});
        // Built after the inserts, on the same connection, so its queries see the new ties.
        const TDmPlanoTaxa taxas(modulos.demo.conexao());
        // The total is formatted in pt-BR with 4 decimals. For example, 0.7 + 0.2 + 0.1 reads
        // "1,0000", and three shares of 1.0/3 read "0,9999".
        QCOMPARE(PtBr::formatMoney(taxas.TotalPagoPlano(Operadora, SeqPlano, NrRegPlano), 4), total);
        QCOMPARE(taxas.PlanoPago(Operadora, SeqPlano, NrRegPlano), pago);

        // Lists every plan; only plan 2's row is checked, and the other plans are skipped.
        for (const QVariantMap &plano : modulos.plano.AbrePlanos(TDmPlano::Variante::Todos, true)) {
            if (plano.value("SEQ_PLANO").toInt() == SeqPlano)
                QCOMPARE(plano.value("LgPago").toString(), pago ? QStringLiteral("S") : QStringLiteral("N"));
        }
    }

    // The demo's plan 1 is paid by payments 2 (0,3333) and 3 (0,6667); payment 2 also pays half
    // of plan 14.
    void vinculos()
    {
        DemoCopy demo;
        const TDmPlanoTaxa taxas(demo.conexao());

        const QList<QVariantMap> doPlano =
            taxas.AbrePlanoTaxaPorPlano(Operadora, 1, QStringLiteral("452101991"));
        // Ties come ordered by fee number; the payment ID and date below come from each fee's
        // payment.
        QCOMPARE(valores(doPlano, "SEQ_TAXA"), QStringList({"2", "3"}));
        QCOMPARE(valores(doPlano, "ID_PAGAMENTO"), QStringList({"804980002455", "80498000380X"}));
        QCOMPARE(valores(doPlano, "DT_PAGAMENTO"),
                 QStringList({"2008-05-20 00:00:00", "2008-08-05 00:00:00"}));
        QVERIFY(doPlano.at(0).contains("QT_BENEFICIARIOS") && doPlano.at(0).contains("VL_PAGAMENTO"));
        QVERIFY(!doPlano.at(0).value("NM_PLANO").toString().isEmpty());
        QVERIFY(taxas.PlanoPago(Operadora, 1, QStringLiteral("452101991")));
        // The same plan number under another sequence is another plan.
        QVERIFY(taxas.AbrePlanoTaxaPorPlano(Operadora, 2, QStringLiteral("452101991")).isEmpty());

        const QList<QVariantMap> daTaxa = taxas.AbrePlanoTaxaPorTaxa(Operadora, 2);
        QCOMPARE(valores(daTaxa, "NR_REG_PLANO"), QStringList({"452101991", "452114995"}));
        // Proportions are read as stored, with a dot as the decimal separator, not formatted as
        // money.
        QCOMPARE(valores(daTaxa, "VL_PROPORCAO_UTILIZADA"), QStringList({"0.3333", "0.5"}));
        QVERIFY(taxas.AbrePlanoTaxaPorTaxa(QStringLiteral("999999"), 2).isEmpty());

        // TaxaTemVinculo is true only when the fee has a tie under that operator: fee 4 has none,
        // and operator 999999 has none.
        QVERIFY(taxas.TaxaTemVinculo(Operadora, 2));
        QVERIFY(!taxas.TaxaTemVinculo(Operadora, 4));
        QVERIFY(!taxas.TaxaTemVinculo(QStringLiteral("999999"), 2));
    }
};

QTEST_GUILESS_MAIN(TestDmPlanoTaxa)
#include "tst_dmplanotaxa.moc"
