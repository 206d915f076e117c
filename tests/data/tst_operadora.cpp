/*
 * Unit tests for TOperadora covering registration number validation, CNPJ and code formatting, the
 * product fee's dependence on beneficiary count, and loading an operator from a database. Each
 * data-driven slot pairs a _data method, which declares columns and rows, with a test method that
 * reads each row through QFETCH. The database tests build a fresh in-memory SQLite connection per
 * row through OperatorDatabase and fill both tables. They then call PreencheDaBase and compare the
 * loaded properties.
 */
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include "data/TOperadora.h"
#include "platform/QelmError.h"

namespace {

// An in-memory database with the two operator tables, removed again when the test ends.
class OperatorDatabase {
public:
    // Each instance takes a distinct connection name from the incremented static counter, so
    // consecutive test rows never clash with a connection that is still registered.
    OperatorDatabase() : m_name(QStringLiteral("tst_operadora_%1").arg(++s_count))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        // With :memory: the data lives only in this named connection, and db() looks up the same
        // name, so every exec sees these tables.
        db.setDatabaseName(QStringLiteral(":memory:"));
        QVERIFY(db.open());
        exec("CREATE TABLE OPERADORAS (CD_OPER TEXT, ds_classificacao TEXT, QTD_BENEFICIARIOS INTEGER, "
             "CD_REGIAO_ATUACAO INTEGER, DT_GERACAO DATETIME)");
        exec("CREATE TABLE DadosPessoas (CD_OPER TEXT, CD_CPF_CNPJ TEXT, NM_PSOA TEXT, NM_FANT TEXT)");
    }
    // Removing the connection discards the in-memory database, so no rows carry over between test
    // rows.
    ~OperatorDatabase() { QSqlDatabase::removeDatabase(m_name); }

    QSqlDatabase db() const { return QSqlDatabase::database(m_name); }

    // Binds values positionally, in list order, to the ? placeholders; a failed prepare or exec
    // fails the current test with the driver's error text.
    void exec(const QString &sql, const QVariantList &values = {}) const
    {
        QSqlQuery query(db());
        QVERIFY2(query.prepare(sql), qPrintable(query.lastError().text()));
        for (const QVariant &value : values)
            query.addBindValue(value);
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    }

private:
    static inline int s_count = 0;
    QString m_name;
};

} // namespace

class TestOperadora : public QObject {
    Q_OBJECT

private slots:
    void validaRegistroOperadora_data();
    void validaRegistroOperadora();
    void formattedValues_data();
    void formattedValues();
    void feeFollowsBeneficiaries_data();
    void feeFollowsBeneficiaries();
    void preencheDaBase_data();
    void preencheDaBase();
    void preencheDaBaseWithoutOperator();
};

// Six digits with a matching check digit pass, and shorter input is padded so "1" passes; seven
// characters, empty text, a letter and the hyphen-masked form all fail.
void TestOperadora::validaRegistroOperadora_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("valid");
    QTest::newRow("000000") << "000000" << false;
    QTest::newRow("000001") << "000001" << true;
    QTest::newRow("123455") << "123455" << true;
    QTest::newRow("123450") << "123450" << false;
    // S = 12 leaves remainder 1, whose check digit is 0.
    QTest::newRow("remainder 1") << "000400" << true;
    QTest::newRow("1 is padded") << "1" << true;
    QTest::newRow("seven characters") << "0123455" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("non-digit") << "12345a" << false;
    QTest::newRow("masked") << "12345-5" << false;
}

void TestOperadora::validaRegistroOperadora()
{
    QFETCH(QString, number);
    QFETCH(bool, valid);
    QCOMPARE(TOperadora::ValidaRegistroOperadora(number), valid);
}

void TestOperadora::formattedValues_data()
{
    QTest::addColumn<QString>("cnpj");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("cnpjFormatted");
    QTest::addColumn<QString>("codeFormatted");
    // The CNPJ is masked into 2.3.3/4-2 digit groups, and the code has its last digit split off
    // after a hyphen.
    QTest::newRow("values") << "11222333000181" << "123455" << "11.222.333/0001-81" << "12345-5";
    // Input made only of spaces formats to empty strings, the same as empty input.
    QTest::newRow("blank") << "  " << "  " << "" << "";
    QTest::newRow("empty") << "" << "" << "" << "";
}

void TestOperadora::formattedValues()
{
    QFETCH(QString, cnpj);
    QFETCH(QString, code);
    QFETCH(QString, cnpjFormatted);
    QFETCH(QString, codeFormatted);
    TOperadora operadora;
    operadora.SetCnpj(cnpj);
    operadora.SetCodigoOperadora(code);
    QCOMPARE(operadora.CnpjFormatado(), cnpjFormatted);
    QCOMPARE(operadora.CodigoFormatado(), codeFormatted);
}

void TestOperadora::feeFollowsBeneficiaries_data()
{
    QTest::addColumn<int>("beneficiaries");
    QTest::addColumn<qint64>("fee");
    // The fee steps up only above 20000 beneficiaries: 0 and 20000 give 500, while 20001 gives
    // 1000.
    QTest::newRow("none") << 0 << qint64(500);
    QTest::newRow("20000") << 20000 << qint64(500);
    QTest::newRow("20001") << 20001 << qint64(1000);
}

void TestOperadora::feeFollowsBeneficiaries()
{
    QFETCH(int, beneficiaries);
    QFETCH(qint64, fee);
    TOperadora operadora;
    QCOMPARE(operadora.ValorTaxaProduto(), Money());
    operadora.SetQtdBeneficiarios(beneficiaries);
    // The expected fee is given in whole units and multiplied by Money::Scale before being passed
    // to fromTenThousandths.
    QCOMPARE(operadora.ValorTaxaProduto(), Money::fromTenThousandths(fee * Money::Scale));
}

void TestOperadora::preencheDaBase_data()
{
    QTest::addColumn<QString>("classification");
    QTest::addColumn<bool>("dental");
    QTest::newRow("group dentistry") << "Odontologia de Grupo" << true;
    // Needs a Unicode upper case: ó becomes Ó.
    QTest::newRow("dental cooperative") << "cooperativa odontológica" << true;
    QTest::newRow("medical cooperative") << "Cooperativa Médica" << false;
    QTest::newRow("self-managed") << "Autogestão" << false;
    QTest::newRow("null") << QString() << false;
}

void TestOperadora::preencheDaBase()
{
    QFETCH(QString, classification);
    QFETCH(bool, dental);
    const OperatorDatabase base;
    base.exec("INSERT INTO OPERADORAS VALUES (?, ?, ?, ?, ?)",
              {"123455", classification, 20001, 3, "2005-10-16 13:45:01"});
    // A row for another operator is inserted first, so the test fails if person data is taken from
    // the first row rather than from the row whose CD_OPER matches.
    base.exec("INSERT INTO DadosPessoas VALUES (?, ?, ?, ?)",
              {"999991", "00000000000000", "Outra Ltda", "Outra"});
    base.exec("INSERT INTO DadosPessoas VALUES (?, ?, ?, ?)",
              {"123455", "11222333000181", "Saúde Exemplo S/A", "Exemplo"});

    // No code is set beforehand, so the code checked below must come from the OPERADORAS row.
    TOperadora operadora;
    operadora.PreencheDaBase(base.db());
    QCOMPARE(operadora.CodigoOperadora(), "123455");
    QCOMPARE(operadora.Cnpj(), "11222333000181");
    QCOMPARE(operadora.RazaoSocial(), "Saúde Exemplo S/A");
    QCOMPARE(operadora.NomeFantasia(), "Exemplo");
    QCOMPARE(operadora.QtdBeneficiarios(), 20001);
    // 20001 is above the 20000 threshold, so the loaded fee is 1000.
    QCOMPARE(operadora.ValorTaxaProduto(), Money::fromTenThousandths(1000 * Money::Scale));
    QCOMPARE(operadora.RegiaoAtuacao(), 3);
    QCOMPARE(operadora.DataGeracao().date(), QDate(2005, 10, 16));
    QCOMPARE(operadora.DataGeracao().time(), QTime(13, 45, 1));
    QCOMPARE(operadora.Odontologica(), dental);
}

// With both tables empty, loading must throw QelmError and leave the code set beforehand
// untouched.
void TestOperadora::preencheDaBaseWithoutOperator()
{
    const OperatorDatabase base;
    TOperadora operadora;
    operadora.SetCodigoOperadora("000001");
    QVERIFY_THROWS_EXCEPTION(QelmError, operadora.PreencheDaBase(base.db()));
    QCOMPARE(operadora.CodigoOperadora(), "000001");
}

QTEST_GUILESS_MAIN(TestOperadora)
#include "tst_operadora.moc"
