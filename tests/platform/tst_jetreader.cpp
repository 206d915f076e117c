#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/JetReader.h"
#include "platform/JetText.h"
#include "platform/QelmError.h"
#include "support/JetEdits.h"
#include "support/JetReading.h"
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

    // Rows Access has deleted are skipped; a row moved away is read where its pointer leads.
    void rowsDeletedOrMovedAway()
    {
        QTemporaryDir dir;
        const QString original = TestFiles::fixture(QStringLiteral("jet/current/Requinfo.mdb"));
        const QList<QByteArray> intact = JetReading::readAll(JetReader(original));

        const QString deleted = TestFiles::copyInto(original, dir.path(), QStringLiteral("excluido.mdb"));
        QVERIFY(JetEdits::deleteRow(deleted, QStringLiteral("TB_Estab_Saude")));
        const QList<QByteArray> withoutRow = JetReading::readAll(JetReader(deleted));
        // Only the table's definition line (its count one lower) and one row of it differ.
        QCOMPARE(withoutRow.size(), intact.size() - 1);
        int definitionsChanged = 0, rowsGone = 0;
        qsizetype j = 0;
        for (qsizetype i = 0; i < intact.size(); ++i) {
            if (j < withoutRow.size() && withoutRow[j] == intact[i]) {
                ++j;
            } else if (intact[i].contains(" rows): ")) {
                ++definitionsChanged;
                ++j;
            } else {
                ++rowsGone;
            }
        }
        QCOMPARE(definitionsChanged, 1);
        QCOMPARE(rowsGone, 1);
        QCOMPARE(j, withoutRow.size());

        const QString moved = TestFiles::copyInto(original, dir.path(), QStringLiteral("transbordado.mdb"));
        QVERIFY(JetEdits::moveRowToOverflow(moved, QStringLiteral("TB_Estab_Saude")));
        const QList<QByteArray> followed = JetReading::readAll(JetReader(moved));
        QVERIFY2(followed == intact, JetReading::firstDifference(followed, intact).constData());
    }

    void jetText_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("text");
        QTest::newRow("UTF-16") << QByteArray("A\0\xe9\0", 4) << true << QStringLiteral("A\u00e9");
        QTest::newRow("compressed") << QByteArray("\xff\xfe" "A\xe9") << true << QStringLiteral("A\u00e9");
        QTest::newRow("compressed, then UTF-16 and back")
            << QByteArray("\xff\xfe" "A\0\xac\x20\0B", 8) << true << QStringLiteral("A\u20acB");
        QTest::newRow("surrogate pair") << QByteArray("\x3d\xd8\x00\xde", 4) << true << QStringLiteral("\U0001F600");
        QTest::newRow("surrogate alone") << QByteArray("\x3d\xd8" "A\0", 4) << true << QStringLiteral("\ufffdA");
        QTest::newRow("half a unit at the end") << QByteArray("A\0B", 3) << false << QString();
        QTest::newRow("compressed, half a unit after the switch")
            << QByteArray("\xff\xfe" "A\0B", 5) << false << QString();
    }

    void jetText()
    {
        QFETCH(QByteArray, stored);
        QFETCH(bool, valid);
        QFETCH(QString, text);
        bool ok = false;
        const QString decoded = JetText::toString(reinterpret_cast<const uchar *>(stored.constData()),
                                                  static_cast<int>(stored.size()), &ok);
        QCOMPARE(ok, valid);
        if (valid)
            QCOMPARE(decoded, text);
    }
};

QTEST_GUILESS_MAIN(TestJetReader)
#include "tst_jetreader.moc"
