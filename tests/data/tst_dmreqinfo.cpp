/*
 * Tests the requirement-info data module on one demo database copy, created in initTestCase and
 * released in cleanupTestCase, so every slot shares it. No slot runs a statement on the copy
 * itself; each builds its own TDMReqInfo on the shared connection. The slots cover what creation
 * reads about the operator, the next split number for a registration, the validation message for
 * the beneficiary count, and two shared plan queries.
 */
#include <QtTest>

#include "data/modules/TDMReqInfo.h"
#include "support/DemoCopy.h"

namespace {

// The two messages the beneficiary-count check can give; an empty expected string means no error.
const QString Preenchida = QStringLiteral("A Quantidade de Beneficiários deve ser preenchida.");
const QString MaiorQueZero = QStringLiteral("A Quantidade de Beneficiários deve ser maior que zero.");

} // namespace

class TestDmReqInfo : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_demo = std::make_unique<DemoCopy>(); }
    void cleanupTestCase() { m_demo.reset(); }

    void creationReadsTheOperator()
    {
        const TDMReqInfo reqInfo(m_demo->conexao());
        QCOMPARE(reqInfo.Operadora().CodigoOperadora(), "123455");
        QCOMPARE(reqInfo.Operadora().NomeFantasia(), "Saúde Integral");
        QCOMPARE(reqInfo.ADOTbDadosPessoas().size(), 1);
        // Beneficiary-count validation starts switched off.
        QVERIFY(!reqInfo.ValidaQtdBeneficiarios());
        QCOMPARE(reqInfo.DescricaoClassifProduto(2), "Sistema de desconto");
        QCOMPARE(reqInfo.DescricaoTipoFinanc(2), "Pós-Estabelecido");
        // A financing code with no description gives an empty string.
        QCOMPARE(reqInfo.DescricaoTipoFinanc(9), "");
        QCOMPARE(reqInfo.ADOTaTipoSegmentacao().value(4), "Odontológico");
        QCOMPARE(reqInfo.TaClassifEstabSaude().value(3), "Demais Estabelecimentos de Saúde");
    }

    void proximoSqDesdobramento_data()
    {
        QTest::addColumn<QString>("nrRegPlano");
        QTest::addColumn<int>("proximo");
        // The next split number is one past the highest existing one: splits 1 and 2 give 3. A
        // registered plan with no split, or an unknown number, gives 1.
        QTest::newRow("split into 1 and 2") << "452116991" << 3;
        QTest::newRow("registered plan without split") << "452101991" << 1;
        QTest::newRow("unknown number") << "999999999" << 1;
    }

    void proximoSqDesdobramento()
    {
        QFETCH(QString, nrRegPlano);
        QFETCH(int, proximo);
        QCOMPARE(TDMReqInfo(m_demo->conexao()).ProximoSqDesdobramento(nrRegPlano), proximo);
    }

    void erroQtdBeneficiarios_data()
    {
        QTest::addColumn<bool>("valida");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<int>("linhas");
        QTest::addColumn<QString>("erro");
        // With validation off, even an empty value gives no message.
        QTest::newRow("validation off") << false << QVariant() << 1 << "";
        QTest::newRow("one") << true << QVariant(1) << 1 << "";
        // "Preenchida" appears only for an empty value with a single row. With several rows, an
        // empty value gives the "maior que zero" message, just as zero and negative values do.
        QTest::newRow("empty, only row") << true << QVariant() << 1 << Preenchida;
        QTest::newRow("zero, only row") << true << QVariant(0) << 1 << MaiorQueZero;
        QTest::newRow("empty, several rows") << true << QVariant() << 2 << MaiorQueZero;
        QTest::newRow("negative, several rows") << true << QVariant(-3) << 3 << MaiorQueZero;
        QTest::newRow("positive, several rows") << true << QVariant(320) << 2 << "";
    }

    void erroQtdBeneficiarios()
    {
        QFETCH(bool, valida);
        QFETCH(QVariant, valor);
        QFETCH(int, linhas);
        QFETCH(QString, erro);
        TDMReqInfo reqInfo(m_demo->conexao());
        reqInfo.DefineValidaQtdBeneficiarios(valida);
        QCOMPARE(reqInfo.ErroQtdBeneficiarios(valor, linhas), erro);
    }

    void sharedQueries()
    {
        const TDMReqInfo reqInfo(m_demo->conexao());
        // Joined by registration number alone, so the split products 18 and 19 come with plan 16;
        // the start-up gives the network flag to plan 15 and takes it from the cancelled plan 11.
        QList<int> pegaPlanos = DemoCopy::ints(reqInfo.ADOqryPegaPlanos(), "SEQ_PLANO");
        // The query's row order is not relied on, so the plan numbers are sorted before the
        // comparison.
        std::sort(pegaPlanos.begin(), pegaPlanos.end());
        QCOMPARE(pegaPlanos, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 14, 15, 16, 17, 18, 19}));

        QList<int> planosDoHospital = DemoCopy::ints(reqInfo.QrySelHospital(1), "SEQ_PLANO");
        std::sort(planosDoHospital.begin(), planosDoHospital.end());
        QCOMPARE(planosDoHospital, (QList<int>{1, 12, 16}));
    }

private:
    // Created before the first slot and reset in cleanupTestCase, so the copy is destroyed before
    // QTest exits.
    std::unique_ptr<DemoCopy> m_demo;
};

QTEST_GUILESS_MAIN(TestDmReqInfo)
#include "tst_dmreqinfo.moc"
