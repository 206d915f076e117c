/*
 * Checks which lots require a health establishment, and what LoteExigeEstabelecimento leaves in
 * the global PlanoTemEstabelecimento. Each row runs against its own copy of the demo database in a
 * temporary folder.
 */
#include <QTemporaryDir>
#include <QTest>

#include "data/RegrasLote.h"
#include "data/TDmConexao.h"
#include "support/TestFiles.h"

class TestRegrasLote : public QObject {
    Q_OBJECT

private slots:
    void loteExigeEstabelecimento_data();
    void loteExigeEstabelecimento();
};

void TestRegrasLote::loteExigeEstabelecimento_data()
{
    QTest::addColumn<int>("lote");
    QTest::addColumn<QString>("plano");
    QTest::addColumn<bool>("exige");
    QTest::addColumn<bool>("temEstabelecimento");
    // Lots 2 and 34 require an establishment, and for lot 2 the flag follows whether the plan has
    // links. Lots 21, 99 and 40 leave the flag false even for the linked plan.
    QTest::newRow("lot 2, plan with links") << 2 << "452101991" << true << true;
    QTest::newRow("lot 2, plan without links") << 2 << "452102999" << true << false;
    QTest::newRow("lot 34") << 34 << "452101991" << true << true;
    QTest::newRow("lot 21") << 21 << "452101991" << false << false;
    QTest::newRow("lot 99") << 99 << "452101991" << false << false;
    QTest::newRow("lot 40") << 40 << "452101991" << false << false;
}

void TestRegrasLote::loteExigeEstabelecimento()
{
    QFETCH(int, lote);
    QFETCH(QString, plano);
    QFETCH(bool, exige);
    QFETCH(bool, temEstabelecimento);
    // A fresh copy per row keeps one row's connection and writes away from the next.
    QTemporaryDir dir;
    TestFiles::copyInto(TestFiles::repositoryRoot() + QStringLiteral("/resources/demo/Requinfo.mdb"), dir.path(),
                        QStringLiteral("Requinfo.mdb"));
    TDmConexao conexao(dir.path());
    QVERIFY(conexao.ConectaBase());
    PlanoTemEstabelecimento = true; // a stale answer from an earlier plan must not survive
    QCOMPARE(LoteExigeEstabelecimento(lote, plano, conexao), exige);
    QCOMPARE(PlanoTemEstabelecimento, temEstabelecimento);
}

QTEST_GUILESS_MAIN(TestRegrasLote)
#include "tst_regraslote.moc"
