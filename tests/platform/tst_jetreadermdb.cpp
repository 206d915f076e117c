#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "MdbReference.h"
#include "platform/JetReader.h"
#include "platform/QelmError.h"
#include "support/JetReading.h"
#include "support/TestFiles.h"

// The Access reader against mdbtools' libmdb, row for row, on every Access fixture (and on the
// large file QELM_JET_LARGE names, when set), and on damaged copies where libmdb reads altered
// values without a word while the reader refuses the table. Deleted and overflow rows are not
// compared here: libmdb takes the deleted flag for the overflow flag and back, so it reads
// deleted rows as live ones; tst_jetreader holds those rows to the intact file's reading.
class TestJetReaderMdb : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString copy(const QString &fixture, const QString &name)
    {
        return TestFiles::copyInto(TestFiles::fixture(fixture), m_dir.path(), name);
    }

private slots:
    void agreesWithLibmdb_data()
    {
        QTest::addColumn<QString>("path");
        QDirIterator files(TestFiles::fixture(QString()), {QStringLiteral("*.mdb")}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            QTest::newRow(qPrintable(QDir(TestFiles::fixture(QString())).relativeFilePath(path))) << path;
        }
        const QString large = qEnvironmentVariable("QELM_JET_LARGE");
        if (!large.isEmpty())
            QTest::newRow("QELM_JET_LARGE") << large;
    }

    void agreesWithLibmdb()
    {
        QFETCH(QString, path);
        const QList<QByteArray> ours = JetReading::readAll(JetReader(path));
        const QList<QByteArray> theirs = MdbReference(path).readAll();
        QVERIFY2(ours == theirs, JetReading::firstDifference(ours, theirs).constData());
    }

    void damageLibmdbReadsIsRefused_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<QByteArray>("bytes");
        // Where each lies in the file: a row of TA_TIPO_CLAUSULA (its header on data page 105,
        // its first row at byte 434077) and the first row of DadosPessoas (page 31).
        const QString current = QStringLiteral("jet/current/Requinfo.mdb");
        QTest::newRow("memo pointing at a long-value row of another length")
            << current << qint64(434136) << QByteArray("\x02", 1);
        QTest::newRow("offsets of the variable-length values out of order")
            << current << qint64(434168) << QByteArray("\x28\x00", 2);
        QTest::newRow("data page counting one row fewer") << current << qint64(430092) << QByteArray("\x1d\x00", 2);
        QTest::newRow("row claiming more columns than it holds") << current << qint64(434077) << QByteArray("\x40\x00", 2);
        QTest::newRow("UTF-16 text cut to an odd length") << current << qint64(131062) << QByteArray("\x1b\x00", 2);
    }

    void damageLibmdbReadsIsRefused()
    {
        QFETCH(QString, fixture);
        QFETCH(qint64, offset);
        QFETCH(QByteArray, bytes);
        const QString path = copy(fixture, QStringLiteral("danificado.mdb"));
        const QList<QByteArray> intact = MdbReference(path).readAll();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite) && file.seek(offset) && file.write(bytes) == bytes.size());
        file.close();

        const QList<QByteArray> damaged = MdbReference(path).readAll();
        QVERIFY2(damaged != intact, "libmdb notices this damage by itself: no case for this table");
        try {
            const JetReader reader(path);
            for (const QString &name : reader.tableNames())
                reader.readRows(name, [](const JetRow &) {});
            QFAIL("the damaged file was read");
        } catch (const QelmError &error) {
            QVERIFY2(error.text().contains(QStringLiteral("danificad")), qPrintable(error.text()));
        }
    }
};

QTEST_GUILESS_MAIN(TestJetReaderMdb)
#include "tst_jetreadermdb.moc"
