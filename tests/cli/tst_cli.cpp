#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "support/TestFiles.h"

namespace {

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

Run cli(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(QELM_CLI), arguments);
    process.closeWriteChannel();
    if (!process.waitForFinished(120000))
        qFatal("qelm-cli did not finish");
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

class TestCli : public QObject {
    Q_OBJECT

private slots:
    void demoThenInfoShowsTheOperator()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("demo"));
        QCOMPARE(cli({QStringLiteral("demo"), folder}).exitCode, 0);

        const Run info = cli({QStringLiteral("--data-dir"), folder, QStringLiteral("info")});
        QCOMPARE(info.exitCode, 0);
        QVERIFY2(info.out.contains(QStringLiteral("Registro KDV: 12345-5")), qPrintable(info.out));
        QVERIFY(info.out.contains(QStringLiteral("Operadora: Saúde Integral Paulista Assistência Médica Ltda")));
        QVERIFY(info.out.contains(QStringLiteral("CNPJ: 11.222.333/0001-81")));

        const Run json = cli({QStringLiteral("--data-dir"), folder, QStringLiteral("info"), QStringLiteral("--json")});
        QCOMPARE(json.exitCode, 0);
        const QJsonObject object = QJsonDocument::fromJson(json.out.toUtf8()).object();
        QCOMPARE(object.value(QStringLiteral("registroKdv")).toString(), QStringLiteral("12345-5"));
        QCOMPARE(object.value(QStringLiteral("tabelas")).toObject().value(QStringLiteral("TB_Planos")).toInt(), 19);

        const Run again = cli({QStringLiteral("demo"), folder});
        QCOMPARE(again.exitCode, 2);
        QVERIFY(again.err.contains(QStringLiteral("Já existe")));
    }

    void infoStopsWhereTheProgramWouldStop()
    {
        QTemporaryDir dir;
        const Run missing = cli({QStringLiteral("--data-dir"), dir.path(), QStringLiteral("info")});
        QCOMPARE(missing.exitCode, 2);
        QVERIFY2(missing.err.contains(QStringLiteral("não se encontra no diretório da aplicação (") +
                                      QDir::toNativeSeparators(QDir(dir.path()).absolutePath() + QLatin1Char('/')) +
                                      QLatin1Char(')')),
                 qPrintable(missing.err));

        TestFiles::copyInto(TestFiles::fixture(QStringLiteral("jet/outdated/Requinfo.mdb")), dir.path(),
                            QStringLiteral("Requinfo.mdb"));
        const Run outdated = cli({QStringLiteral("--data-dir"), dir.path(), QStringLiteral("info")});
        QCOMPARE(outdated.exitCode, 1);
        QVERIFY(outdated.err.contains(QStringLiteral("não está atualizado no diretório da aplicação")));
    }

    void convertMakesADataFileThatInfoReads()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("Requinfo.mdb"));
        const QString source = TestFiles::fixture(QStringLiteral("jet/current/Requinfo.mdb"));
        QCOMPARE(cli({QStringLiteral("convert"), source, target}).exitCode, 0);
        QCOMPARE(cli({QStringLiteral("--data-dir"), dir.path(), QStringLiteral("info")}).exitCode, 0);

        const QByteArray before = TestFiles::sha1(target);
        const Run overwrite = cli({QStringLiteral("convert"), source, target});
        QCOMPARE(overwrite.exitCode, 2);
        QCOMPARE(TestFiles::sha1(target), before);

        const Run notAccess = cli({QStringLiteral("convert"), target, dir.filePath(QStringLiteral("other.mdb"))});
        QCOMPARE(notAccess.exitCode, 2);
        QVERIFY(notAccess.err.contains(QStringLiteral("não é um banco de dados Access")));
    }

    // ./test.sh --data-dir DIR: the start-up path on a copy of a real data file.
    void realDataFileOpens()
    {
        const QString realFolder = qEnvironmentVariable("QELM_DATA_DIR");
        if (realFolder.isEmpty())
            QSKIP("no data folder given (./test.sh --data-dir DIR)");
        QTemporaryDir dir;
        TestFiles::copyInto(QDir(realFolder).filePath(QStringLiteral("Requinfo.mdb")), dir.path(),
                            QStringLiteral("Requinfo.mdb"));
        const Run info = cli({QStringLiteral("--data-dir"), dir.path(), QStringLiteral("info")});
        QVERIFY2(info.exitCode == 0, qPrintable(info.err));
        QVERIFY(info.out.contains(QStringLiteral("Registro KDV: ")));
    }

    void badUsageExitsWithTwo_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("nothing") << QStringList{};
        QTest::newRow("unknown command") << QStringList{QStringLiteral("frobnicate")};
        QTest::newRow("data dir without value") << QStringList{QStringLiteral("--data-dir")};
        QTest::newRow("convert with one path") << QStringList{QStringLiteral("convert"), QStringLiteral("a.mdb")};
        QTest::newRow("info with a stray argument") << QStringList{QStringLiteral("info"), QStringLiteral("x")};
    }

    void badUsageExitsWithTwo()
    {
        QFETCH(QStringList, arguments);
        const Run run = cli(arguments);
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.err.contains(QStringLiteral("uso:")));
    }
};

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
