/*
 * Checks the pt-BR number, money and date conversions. Money::parse and Money::fromDouble turn
 * text and doubles into a signed 64-bit count of ten-thousandths, and PtBr formats them back with
 * full stops between thousands and a decimal comma. Each data function fills rows that its paired
 * slot fetches and checks one by one. initTestCase first sets an English default locale, so any
 * formatter that follows the process locale fails its rows. The database text tests check that the
 * text the code reads and writes round-trips, even across a local midnight that daylight saving
 * skipped.
 */
#include <limits>

#include <QLocale>
#include <QTest>

#include "platform/Money.h"
#include "platform/PtBr.h"
#include "platform/QelmError.h"

class TestPtBrMoney : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void parseMoney_data();
    void parseMoney();
    void parseMoneyRefuses_data();
    void parseMoneyRefuses();
    void moneyFromDouble_data();
    void moneyFromDouble();
    void moneyFromDoubleRefuses_data();
    void moneyFromDoubleRefuses();
    void moneyArithmeticIsExact();

    void formatNumber_data();
    void formatNumber();
    void formatMoney_data();
    void formatMoney();
    void formatDates();
    void parseDate_data();
    void parseDate();

    void dbTextReadsEveryForm_data();
    void dbTextReadsEveryForm();
    void dbTextRefusesOtherText_data();
    void dbTextRefusesOtherText();
    void dbTextSurvivesDaylightSavingGap();
};

void TestPtBrMoney::initTestCase()
{
    // A formatter that leaks the process locale would write 1,234.56 here.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestPtBrMoney::parseMoney_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("units");
    // Units are ten-thousandths: 1.240.294,00 is 1240294 × 10000 = 12402940000, 0,00005 is half a
    // unit and rounds up to 1, and 9,99995 is 99999.5 units, which rounds to 100000.
    QTest::newRow("thousands") << "1.240.294,00" << qint64(12402940000);
    QTest::newRow("negative") << "-12,5" << qint64(-125000);
    QTest::newRow("four decimals") << "0,3333" << qint64(3333);
    QTest::newRow("no separators") << "1240294" << qint64(12402940000);
    QTest::newRow("surrounding blanks") << " 7,25 " << qint64(72500);
    QTest::newRow("fifth decimal rounds up") << "0,00005" << qint64(1);
    QTest::newRow("negative rounds away from zero") << "-0,00005" << qint64(-1);
    QTest::newRow("rounding carries") << "9,99995" << qint64(100000);
    // This is the qint64 maximum written as text, with its last four digits after the comma; the
    // refusal row one unit above it must throw instead of wrapping.
    QTest::newRow("largest") << "922.337.203.685.477,5807" << qint64(9223372036854775807);
}

void TestPtBrMoney::parseMoney()
{
    QFETCH(QString, text);
    QFETCH(qint64, units);
    QCOMPARE(Money::parse(text).tenThousandths(), units);
}

// Every row must make Money::parse throw QelmError: only a comma may mark decimals, full stops
// must split groups of exactly three, blanks may appear only at the ends, and only one leading
// minus sign is accepted.
void TestPtBrMoney::parseMoneyRefuses_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("two commas") << "1,2,3";
    QTest::newRow("full stop as decimal point") << "12.34";
    QTest::newRow("group of four") << "1.2345,00";
    QTest::newRow("leading full stop") << ".123";
    QTest::newRow("trailing full stop") << "1.234.";
    QTest::newRow("comma without decimals") << "12,";
    QTest::newRow("letters") << "12,3a";
    QTest::newRow("inner blank") << "1 234";
    QTest::newRow("double sign") << "--1";
    QTest::newRow("non-ASCII digits") << QString::fromUtf8("١٢");
    QTest::newRow("beyond range") << "922.337.203.685.477,5808";
}

void TestPtBrMoney::parseMoneyRefuses()
{
    QFETCH(QString, text);
    QVERIFY_THROWS_EXCEPTION(QelmError, Money::parse(text));
}

void TestPtBrMoney::moneyFromDouble_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("units");
    // 0.00015 is stored as 0.000149999...; rounding the product with 10000 would give 1.
    QTest::newRow("binary just below half") << 0.00015 << qint64(2);
    // As a double, 0.1 + 0.2 is 0.30000000000000004, and it must still give exactly 3000 units.
    QTest::newRow("sum of tenths") << 0.1 + 0.2 << qint64(3000);
    // -2.00005 is -20000.5 units, which rounds away from zero to -20001, while -0.00001 is -0.1
    // units and comes out as zero.
    QTest::newRow("negative half") << -2.00005 << qint64(-20001);
    QTest::newRow("tiny negative is zero") << -0.00001 << qint64(0);
    QTest::newRow("whole") << 500.0 << qint64(5000000);
}

void TestPtBrMoney::moneyFromDouble()
{
    QFETCH(double, value);
    QFETCH(qint64, units);
    const Money money = Money::fromDouble(value);
    QCOMPARE(money.tenThousandths(), units);
    QCOMPARE(Money::fromDouble(money.toDouble()), money);
}

void TestPtBrMoney::moneyFromDoubleRefuses_data()
{
    QTest::addColumn<double>("value");
    QTest::newRow("NaN") << qQNaN();
    QTest::newRow("infinity") << qInf();
    // 1e15 is 1e19 units, beyond the qint64 maximum of about 9.22e18.
    QTest::newRow("too large") << 1e15;
}

void TestPtBrMoney::moneyFromDoubleRefuses()
{
    QFETCH(double, value);
    QVERIFY_THROWS_EXCEPTION(QelmError, Money::fromDouble(value));
}

void TestPtBrMoney::moneyArithmeticIsExact()
{
    // A default Money is zero. Ten additions of 1000 units give exactly 10000, whereas adding 0.1
    // ten times as doubles gives 0.9999999999999999.
    Money total;
    for (int i = 0; i < 10; ++i)
        total += Money::fromDouble(0.1);
    QCOMPARE(total, Money::fromDouble(1.0));
    // 3333 × 3 is 9999, so subtracting 0,9999 must leave exactly zero.
    QCOMPARE(Money::parse("0,3333") * 3 - Money::parse("0,9999"), Money());
    QVERIFY(Money::parse("-0,0001") < Money());
    QVERIFY(Money::parse("1.000,00") > Money::parse("999,9999"));
    QCOMPARE(-Money::parse("12,5"), Money::parse("-12,5"));
}

void TestPtBrMoney::formatNumber_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    QTest::newRow("thousands") << 1234.56 << 2 << "1.234,56";
    QTest::newRow("millions") << -1234567.891 << 2 << "-1.234.567,89";
    QTest::newRow("pads decimals") << 12.5 << 3 << "12,500";
    // With no decimals, 999.5 rounds up to 1000, which then needs a group separator.
    QTest::newRow("no decimals") << 999.5 << 0 << "1.000";
    // 1.005 is stored as 1.00499999...; printf-style rounding shows 1,00.
    QTest::newRow("decimal half") << 1.005 << 2 << "1,01";
    // 999.995 rounds to 1000.00, so the carry must reach the integer part and add a group.
    QTest::newRow("carry into thousands") << 999.995 << 2 << "1.000,00";
    // A value that rounds to zero prints without a minus sign.
    QTest::newRow("no negative zero") << -0.001 << 2 << "0,00";
    QTest::newRow("three digits") << 123.0 << 0 << "123";
}

void TestPtBrMoney::formatNumber()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QCOMPARE(PtBr::formatNumber(value, decimals), text);
}

void TestPtBrMoney::formatMoney_data()
{
    QTest::addColumn<qint64>("units");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    QTest::newRow("two decimals") << qint64(12402940000) << 2 << "1.240.294,00";
    QTest::newRow("four decimals") << qint64(3333) << 4 << "0,3333";
    // -50 units is -0,005; rounding away from zero shows -0,01 rather than -0,00.
    QTest::newRow("negative rounds away") << qint64(-50) << 2 << "-0,01";
    // The qint64 minimum has no positive counterpart, so this row checks that its magnitude is
    // still written out in full.
    QTest::newRow("smallest") << std::numeric_limits<qint64>::min() << 4 << "-922.337.203.685.477,5808";
}

void TestPtBrMoney::formatMoney()
{
    QFETCH(qint64, units);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QCOMPARE(PtBr::formatMoney(Money::fromTenThousandths(units), decimals), text);
}

void TestPtBrMoney::formatDates()
{
    const QDateTime moment(QDate(2005, 3, 7), QTime(8, 5, 9));
    QCOMPARE(PtBr::formatDate(moment.date()), "07/03/2005");
    QCOMPARE(PtBr::formatDateTime(moment), "07/03/2005 08:05:09");
    // An invalid QDate formats as an empty string. Years below 1000 get leading zeros up to four
    // digits, and years past 9999 keep all their digits.
    QCOMPARE(PtBr::formatDate(QDate()), QString());
    QCOMPARE(PtBr::formatDate(QDate(999, 12, 31)), "31/12/0999");
    QCOMPARE(PtBr::formatDate(QDate(10000, 1, 2)), "02/01/10000");
}

void TestPtBrMoney::parseDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::newRow("valid") << "31/12/2005" << QDate(2005, 12, 31);
    QTest::newRow("leap day") << "29/02/2004" << QDate(2004, 2, 29);
    // Text that breaks the strict two-digit day, two-digit month, four-digit year form with
    // slashes, or that names no real calendar day, gives a null QDate rather than throwing; the
    // all-blank mask text does too.
    QTest::newRow("no such day") << "32/13/2005" << QDate();
    QTest::newRow("not a leap year") << "29/02/2005" << QDate();
    QTest::newRow("single digits") << "1/2/2005" << QDate();
    QTest::newRow("two-digit year") << "31/12/05" << QDate();
    QTest::newRow("other separator") << "31-12-2005" << QDate();
    QTest::newRow("empty mask") << "  /  /    " << QDate();
}

void TestPtBrMoney::parseDate()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QCOMPARE(PtBr::parseDate(text), date);
}

void TestPtBrMoney::dbTextReadsEveryForm_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");
    // Both separators and a bare date are read. Writing always uses a blank separator and includes
    // seconds, with midnight filled in for a bare date.
    QTest::newRow("blank separator") << "2005-10-16 13:45:01" << "2005-10-16 13:45:01";
    QTest::newRow("T separator") << "2005-10-16T13:45:01" << "2005-10-16 13:45:01";
    QTest::newRow("date only") << "2005-10-16" << "2005-10-16 00:00:00";
}

void TestPtBrMoney::dbTextReadsEveryForm()
{
    QFETCH(QString, text);
    QFETCH(QString, written);
    const QDateTime read = PtBr::fromDbText(text);
    QVERIFY(read.isValid());
    QCOMPARE(PtBr::toDbText(read), written);
    // The QDate overload of toDbText writes the day at midnight, whatever time the read text
    // carried.
    QCOMPARE(PtBr::toDbText(read.date()), "2005-10-16 00:00:00");
}

void TestPtBrMoney::dbTextRefusesOtherText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("month 13") << "2005-13-01 00:00:00";
    QTest::newRow("pt-BR date") << "16/10/2005";
    QTest::newRow("other separator") << "2005-10-16_13:45:01";
    // Seconds are required, so text that stops at minutes is refused, as is a day/month/year date.
    QTest::newRow("minutes only") << "2005-10-16 13:45";
}

void TestPtBrMoney::dbTextRefusesOtherText()
{
    QFETCH(QString, text);
    QVERIFY(!PtBr::fromDbText(text).isValid());
}

void TestPtBrMoney::dbTextSurvivesDaylightSavingGap()
{
    // In 2018 Brazil's summer time began at midnight of 4 November: that local midnight never existed.
    const QByteArray oldZone = qgetenv("TZ");
    // Setting TZ makes the conversions below run under that zone's rules.
    qputenv("TZ", "America/Sao_Paulo");
    const QDateTime read = PtBr::fromDbText("2018-11-04 00:00:00");
    const QString written = PtBr::toDbText(read);
    const QString shown = PtBr::formatDateTime(read);
    // The old zone is restored before any QCOMPARE, because a failing comparison returns from the
    // slot and would leave TZ changed for later tests. A null value means TZ was unset, so it is
    // removed rather than set to empty.
    oldZone.isNull() ? qunsetenv("TZ") : qputenv("TZ", oldZone);
    // The skipped midnight must come back as the same wall-clock text, in both the database form
    // and the displayed form, rather than being shifted by the gap.
    QCOMPARE(written, "2018-11-04 00:00:00");
    QCOMPARE(shown, "04/11/2018 00:00:00");
}

QTEST_APPLESS_MAIN(TestPtBrMoney)
#include "tst_ptbr_money.moc"
