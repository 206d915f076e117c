#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "MdbReference.h"
#include "platform/JetReader.h"
#include "platform/QelmError.h"
#include "support/JetEdits.h"
#include "support/JetReading.h"
#include "support/TestFiles.h"

// The Access reader against mdbtools' libmdb, row for row, on every Access fixture (and on the
// large file QELM_JET_LARGE names, when set), and on damaged copies where libmdb reads altered
// values without a word while the reader refuses the table.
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
        // A deleted row, as Access leaves it: flagged, and the table's count lowered.
        const QString deleted = copy(QStringLiteral("jet/current/Requinfo.mdb"), QStringLiteral("excluido.mdb"));
        if (!JetEdits::deleteRow(deleted, QStringLiteral("TB_Estab_Saude")))
            qFatal("no row to delete");
        QTest::newRow("current with a deleted row") << deleted;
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
