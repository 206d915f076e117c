#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/JetReader.h"
#include "platform/QelmError.h"
#include "support/TestFiles.h"

// Damage that libmdb does not notice by itself: the reader must refuse it with its own message,
// in this process, instead of following it (found by fuzzing, kept as one-byte changes of the
// fixture so that each case shows the one fault it carries).
class TestJetReader : public QObject {
    Q_OBJECT

private:
    // Every table's definition and rows, as the conversion reads them.
    static void readEverything(const QString &path)
    {
        const JetReader reader(path);
        for (const QString &name : reader.tableNames()) {
            (void)reader.table(name);
            reader.readRows(name, [](const JetRow &) {});
        }
    }

private slots:
    void damageIsRefused_data()
    {
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<char>("byte");
        QTest::newRow("usage map pointer to a row that is not there") << qint64(24 * 4096 + 55) << char(0xff);
        QTest::newRow("index count far beyond any table") << qint64(29 * 4096 + 49) << char(0xff);
        // The 12-byte headers of two OLE values of TB_CLAUSULA_OPERADORA: the declared length
        // no longer matches the bytes stored.
        QTest::newRow("OLE in the row, one byte longer than stored") << qint64(38 * 4096 + 3630) << char(0x3a);
        QTest::newRow("OLE on a page, one byte shorter than stored") << qint64(38 * 4096 + 4060) << char(0x94);
        QTest::newRow("OLE on a page, one byte longer than stored") << qint64(38 * 4096 + 4060) << char(0x96);
    }

    void damageIsRefused()
    {
        QFETCH(qint64, offset);
        QFETCH(char, byte);
        QTemporaryDir dir;
        const QString path = TestFiles::copyInto(TestFiles::fixture(QStringLiteral("ole/Clausulas.mdb")), dir.path(),
                                                 QStringLiteral("danificado.mdb"));
        readEverything(path); // the undamaged copy reads

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.seek(offset));
        QVERIFY(file.write(&byte, 1) == 1);
        file.close();
        try {
            readEverything(path);
            QFAIL("the damaged file was read");
        } catch (const QelmError &error) {
            QVERIFY2(error.text().contains(QStringLiteral("danificad")), qPrintable(error.text()));
        }
    }
};

QTEST_GUILESS_MAIN(TestJetReader)
#include "tst_jetreader.moc"
