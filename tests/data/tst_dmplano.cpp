/*
 * Tests the plan data module through DemoModules, which holds a demo database copy and the modules
 * built on it. AbrePlanos is checked for each variant's plan list, its column set and the
 * calculated paid flag. The fee-conciliation filter is probed by inserting one plan with chosen
 * values. The counts of plans still needing adaptation or lacking a network are checked after
 * single changes to the demo, and a few one-plan questions come last. Helpers insert fee ties for
 * plan 2 and pick one plan's row out of a result list.
 */
#include <QtTest>

#include "platform/Money.h"
#include "support/DemoModules.h"

namespace {

using Variante = TDmPlano::Variante;

// The plan-list columns, calculated ones included.
const QStringList ColunasPlano{"CD_ABRANGENCIA",
                               "CD_OPER",
                               "CD_SEGMENTACAO",
                               "CD_TIPO_CONTRATO",
                               "DE_ABRANGENCIA",
                               "DE_SEGMENTACAO",
                               "DE_TIPO_CONTRATO",
                               "DT_REGISTRO",
                               "DT_SITUACAO",
                               "DT_TRANSFERENCIA",
                               "LG_CANCELADO",
                               "LG_CONF_SEGM",
                               "LG_VB_SEM_VINCULO",
                               "LG_VB_VINCULO_ATIVO",
                               "LG_VB_VINCULO_INATIVO",
                               "LgPago",
                               "NM_PLANO",
                               "NR_REG_PLANO",
                               "SEQ_PLANO",
                               "SQ_DESDOBRAMENTO",
                               "TP_TRANSFERENCIA",
                               "TotPropUtiliz"};

// Plan 2 of the demo, which has no fee ties of its own.
void ligaTaxas(DemoCopy &demo, const QList<double> &proporcoes)
{
    // Each share gets its own SEQ_TAXA, starting at 100 and rising by one. For example, shares
    // {0.7, 0.2, 0.1} become ties 100, 101 and 102, all under plan 2's operator and registration
    // number.
    int seqTaxa = 100;
    for (double proporcao : proporcoes)
        demo.exec(
            "INSERT INTO RL_PLANOS_TAXA (CD_OPER, SEQ_PLANO, NR_REG_PLANO, SEQ_TAXA, VL_PROPORCAO_UTILIZADA, "
            "LG_ALTERA) VALUES ('123455', 2, '452102999', ?, ?, 'S')",
            {seqTaxa++, proporcao});
}

// Returns the first row whose SEQ_PLANO matches. When no row matches it returns an empty map, so a
// missing plan shows up as null values in the later comparisons rather than as a crash.
QVariantMap linhaDoPlano(const QList<QVariantMap> &planos, int seqPlano)
{
    for (const QVariantMap &plano : planos) {
        if (plano.value("SEQ_PLANO").toInt() == seqPlano)
            return plano;
    }
    return {};
}

} // namespace

class TestDmPlano : public QObject {
    Q_OBJECT

private slots:
    void abrePlanos_data()
    {
        QTest::addColumn<Variante>("variante");
        QTest::addColumn<QList<int>>("planos");
        // With every plan listed, the demo's 19 plans come back in SEQ_PLANO order.
        QTest::newRow("0: all") << Variante::Todos << QList<int>{1,  2,  3,  4,  5,  6,  7,  8,  9, 10,
                                                                 11, 12, 13, 14, 15, 16, 17, 18, 19};
        // Transferred and cancelled plans and the splits have no "N"; the start-up makes the
        // situation-29 plan 15 active.
        QTest::newRow("1: active") << Variante::Ativos
                                   << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 14, 15, 16, 17};
        // Out: 3, 9, 12 and 18 (collective, sponsored, with an employment link), 10 and 11 (not active),
        // 13 (discount system), 16 (processed lot), 19 (employment links and financing unknown).
        QTest::newRow("2: fee conciliation")
            << Variante::ConciliacaoTaxa << QList<int>{1, 2, 4, 5, 6, 7, 8, 14, 15, 17};
    }

    void abrePlanos()
    {
        QFETCH(Variante, variante);
        QFETCH(QList<int>, planos);
        DemoModules modulos;
        // The rows are compared with the data table's expected list in exact order, not as a set.
        const QList<QVariantMap> linhas = modulos.plano.AbrePlanos(variante, false);
        QCOMPARE(DemoCopy::ints(linhas, "SEQ_PLANO"), planos);
        // QVariantMap::keys() returns keys sorted by code point, which is why ColunasPlano is
        // alphabetical. LgPago follows every LG_ column because 'G' comes before 'g', and
        // TotPropUtiliz follows TP_TRANSFERENCIA.
        QCOMPARE(linhas.first().keys(), ColunasPlano);
        QCOMPARE(linhas.first().value("DE_ABRANGENCIA").toString(), "Estadual");
        // With false as the second argument, TotPropUtiliz is still a key but holds null.
        QVERIFY(linhas.first().value("TotPropUtiliz").isNull());
    }

    // Whether a plan inserted with these values is listed for the fee conciliation. An unknown
    // value in a compared column leaves the plan out, as the Jet statement did.
    void conciliacaoTaxa_data()
    {
        QTest::addColumn<int>("contrato");
        QTest::addColumn<QVariant>("vinculoAtivo");
        QTest::addColumn<QVariant>("vinculoInativo");
        QTest::addColumn<QVariant>("patrocinio");
        QTest::addColumn<QVariant>("financiamento");
        QTest::addColumn<bool>("listado");
        // A default-constructed QVariant binds as SQL NULL and stands for an unknown value in the
        // rows below.
        const QVariant nulo;
        // Contract type 2 is left out when it has an active link and sponsorship "C", and also
        // when sponsorship is unknown.
        QTest::newRow("employer, sponsored, active link")
            << 2 << QVariant("S") << QVariant("N") << QVariant("C") << QVariant(1) << false;
        QTest::newRow("employer, not sponsored")
            << 2 << QVariant("S") << QVariant("S") << QVariant("S") << QVariant(1) << true;
        QTest::newRow("employer, sponsorship unknown")
            << 2 << QVariant("S") << QVariant("S") << nulo << QVariant(1) << false;
        // Contract type 3 with sponsorship "C" is listed when neither link is set. One unknown
        // link column is enough to leave it out.
        QTest::newRow("adhesion, sponsored, no link")
            << 3 << QVariant("N") << QVariant("N") << QVariant("C") << QVariant(1) << true;
        QTest::newRow("adhesion, sponsored, one link unknown")
            << 3 << QVariant("N") << nulo << QVariant("C") << QVariant(1) << false;
        // Financing 2, or unknown financing, leaves out an employer plan. An individual plan (type
        // 1) with the same financing, or with every value unknown, is still listed.
        QTest::newRow("employer, post-established")
            << 2 << QVariant("N") << QVariant("N") << QVariant("S") << QVariant(2) << false;
        QTest::newRow("employer, financing unknown")
            << 2 << QVariant("N") << QVariant("N") << QVariant("S") << nulo << false;
        QTest::newRow("individual, everything unknown") << 1 << nulo << nulo << nulo << nulo << true;
        QTest::newRow("individual, post-established") << 1 << nulo << nulo << nulo << QVariant(2) << true;
    }

    void conciliacaoTaxa()
    {
        QFETCH(int, contrato);
        QFETCH(QVariant, vinculoAtivo);
        QFETCH(QVariant, vinculoInativo);
        QFETCH(QVariant, patrocinio);
        QFETCH(QVariant, financiamento);
        QFETCH(bool, listado);
        DemoModules modulos;
        // The bound values do not follow the column order of the statement. The first placeholder
        // takes the contract type, the second takes financiamento for CD_TIPO_FINANC, and the last
        // three take the two link flags and then patrocinio for CD_PARTC_FINANC_PJ. SEQ_PLANO 100
        // keeps the new plan apart from the demo's plans 1 to 19.
        modulos.demo.exec("INSERT INTO TB_Planos (SEQ_PLANO, CD_OPER, NR_REG_PLANO, NM_PLANO, "
                          "CD_SEGMENTACAO, CD_TIPO_CONTRATO, "
                          "CD_ABRANGENCIA, CD_TIPO_FINANC, CD_CLASSIF_PRODUTO, CD_SITUACAO, TP_SITUACAO, "
                          "LG_VB_VINCULO_ATIVO, "
                          "LG_VB_VINCULO_INATIVO, CD_PARTC_FINANC_PJ) VALUES (100, '123455', '452199999', "
                          "'Teste', 6, ?, 3, ?, "
                          "1, 1, 'N', ?, ?, ?)",
                          {contrato, financiamento, vinculoAtivo, vinculoInativo, patrocinio});
        const auto planos = modulos.plano.AbrePlanos(Variante::ConciliacaoTaxa, false);
        // Only whether plan 100 is listed is checked; the rest of the list is not compared.
        QCOMPARE(DemoCopy::ints(planos, "SEQ_PLANO").contains(100), listado);
    }

    void lgPago_data()
    {
        QTest::addColumn<QList<double>>("proporcoes");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("pago");
        // Totals are in ten-thousandths: with no ties the total is 0, and 0.3333 + 0.6666 gives
        // 9999, one short of 10000, so the plan is not paid.
        QTest::newRow("no fee") << QList<double>{} << qint64(0) << "N";
        QTest::newRow("0.9999") << QList<double>{0.3333, 0.6666} << qint64(9999) << "N";
        QTest::newRow("exactly 1") << QList<double>{1.0} << qint64(10000) << "S";
        // As doubles these add up to 0.9999999999999998.
        QTest::newRow("1 in three shares") << QList<double>{0.7, 0.2, 0.1} << qint64(10000) << "S";
        // A total above one is not paid either. In these rows only a total of exactly 10000 gives
        // "S", and 1.5, as 15000, gives "N".
        QTest::newRow("1.5") << QList<double>{1.0, 0.5} << qint64(15000) << "N";
    }

    void lgPago()
    {
        QFETCH(QList<double>, proporcoes);
        QFETCH(qint64, total);
        QFETCH(QString, pago);
        DemoModules modulos;
        // The ties go in before AbrePlanos runs, so the sums read from RL_PLANOS_TAXA include
        // them.
        ligaTaxas(modulos.demo, proporcoes);
        const QVariantMap plano = linhaDoPlano(modulos.plano.AbrePlanos(Variante::Todos, true), 2);
        // The total is compared as an integer count of ten-thousandths. The three shares whose
        // double sum falls just short of 1 must still read exactly 10000.
        QCOMPARE(plano.value("TotPropUtiliz").value<Money>().tenThousandths(), total);
        QCOMPARE(plano.value("LgPago").toString(), pago);
    }

    void paidPlansOfTheDemo()
    {
        DemoModules modulos;
        QList<int> pagos;
        for (const QVariantMap &plano : modulos.plano.AbrePlanos(Variante::Todos, true)) {
            if (plano.value("LgPago") == "S")
                pagos << plano.value("SEQ_PLANO").toInt();
        }
        // Among the demo's own plans, only these four come out as paid.
        QCOMPARE(pagos, (QList<int>{1, 12, 14, 17}));
    }

    // One change to the demo, and how many plans still need adaptation and still lack a network
    // after it. The demo's are plans 1, 2, 3, 4, 6, 7, 8, 9 and plans 2, 3, 4, 5, 8, 9, 11 of the
    // fixture's plan table.
    void contagens_data()
    {
        QTest::addColumn<QString>("alteracao");
        QTest::addColumn<int>("naoAdequados");
        QTest::addColumn<int>("semEstabSaude");
        // The empty statement means the demo is counted unchanged, since an empty alteracao skips
        // exec.
        QTest::newRow("demo") << "" << 8 << 6;
        // Changing plan 9's lot, marking it as needing no change or as processed, or clearing
        // LG_SEM_ALT each take it out of the adaptation count, from 8 to 7. The no-network count
        // stays at 6.
        QTest::newRow("lot 99") << "UPDATE TA_CONTROLE_LOTE SET CD_LOTE = 99 WHERE SEQ_PLANO = 9" << 7 << 6;
        QTest::newRow("nothing to change")
            << "UPDATE TA_CONTROLE_LOTE SET LG_SEM_ALT = 'S' WHERE SEQ_PLANO = 9" << 7 << 6;
        QTest::newRow("change not stated")
            << "UPDATE TA_CONTROLE_LOTE SET LG_SEM_ALT = NULL WHERE SEQ_PLANO = 9" << 7 << 6;
        QTest::newRow("processed") << "UPDATE TA_CONTROLE_LOTE SET LG_REG_PROC = 'S' WHERE SEQ_PLANO = 9" << 7
                                   << 6;
        // A blank LG_REG_PROC is not treated as processed: plan 9 stays in the adaptation count of
        // 8.
        QTest::newRow("blank is not processed")
            << "UPDATE TA_CONTROLE_LOTE SET LG_REG_PROC = ' ' WHERE SEQ_PLANO = 9" << 8 << 6;
        // Classification 2 on plan 9 drops it from both counts. A null classification on plan 13
        // adds it to both, giving 9 and 7.
        QTest::newRow("discount system")
            << "UPDATE TB_Planos SET CD_CLASSIF_PRODUTO = 2 WHERE SEQ_PLANO = 9" << 7 << 5;
        QTest::newRow("unclassified")
            << "UPDATE TB_Planos SET CD_CLASSIF_PRODUTO = NULL WHERE SEQ_PLANO = 13" << 9 << 7;
        // A network link counts for a plan only when SEQ_PLANO matches as well. The same
        // registration number under SEQ_PLANO 99 leaves the no-network count at 6.
        QTest::newRow("linked")
            << "INSERT INTO RL_PLANOS_ESTAB_SAUDE (CD_OPER, SEQ_PLANO, NR_REG_PLANO, ID_ESTB_SAUD) "
               "VALUES ('123455', 2, '452102999', 5)"
            << 8 << 5;
        QTest::newRow("linked to another plan of the number")
            << "INSERT INTO RL_PLANOS_ESTAB_SAUDE (CD_OPER, SEQ_PLANO, NR_REG_PLANO, ID_ESTB_SAUD) "
               "VALUES ('123455', 99, '452102999', 5)"
            << 8 << 6;
        // LG_ALT_REDE 'N' on plan 2 takes it off the no-network count, from 6 to 5, without
        // touching the adaptation count.
        QTest::newRow("network may not change")
            << "UPDATE TA_CONTROLE_LOTE SET LG_ALT_REDE = 'N' WHERE SEQ_PLANO = 2" << 8 << 5;
    }

    void contagens()
    {
        QFETCH(QString, alteracao);
        QFETCH(int, naoAdequados);
        QFETCH(int, semEstabSaude);
        DemoModules modulos;
        if (!alteracao.isEmpty())
            modulos.demo.exec(alteracao);
        // The counting methods and the row-returning methods must agree, so each pair is checked
        // on the same changed copy.
        QCOMPARE(modulos.plano.ContaNaoAdequados(), naoAdequados);
        QCOMPARE(modulos.plano.ContaSemEstabSaude(), semEstabSaude);
        const QList<QVariantMap> linhas = modulos.plano.cdsNaoAdequados();
        QCOMPARE(linhas.size(), naoAdequados);
        // "Integral Enfermaria" must head the non-adapted list in every row of the table, and the
        // rows carry their lot code as CD_LOTE.
        QCOMPARE(linhas.first().value("NM_PLANO").toString(), "Integral Enfermaria");
        QVERIFY(linhas.first().contains("CD_LOTE"));
        QCOMPARE(modulos.plano.cdsSemEstabSaude().size(), semEstabSaude);
    }

    void planQuestions()
    {
        DemoModules modulos;
        const TDmPlano &dmPlano = modulos.plano;
        // TemDesdobramento is true for the registration number that has split products and false
        // for one that has none.
        QVERIFY(dmPlano.TemDesdobramento("452116991"));
        QVERIFY(!dmPlano.TemDesdobramento("452101991"));
        QVERIFY(dmPlano.PlanoEnviado(12));
        QVERIFY(!dmPlano.PlanoEnviado(1));
        QCOMPARE(dmPlano.SeqPlanoRegistrado("452116991"), 16);
        // A registration number with no plan gives SEQ_PLANO 0, not an error.
        QCOMPARE(dmPlano.SeqPlanoRegistrado("999999999"), 0);
    }
};

QTEST_GUILESS_MAIN(TestDmPlano)
#include "tst_dmplano.moc"
