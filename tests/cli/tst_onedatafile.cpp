/*
 * Runs qelm-cli against data folders that are already held, checking that every job is refused
 * with exit code 2 and leaves each file unchanged, that a lock left by a killed job is taken over,
 * and that killing a switch from an Access file never loses the data file. One temporary folder,
 * with the demo and the password file made in initTestCase, is shared by the tests; tests that
 * change a folder make their own with newDemo. startHeldSend keeps a send parked inside the
 * transmission program until its release file exists, and touch creates that file to let it
 * finish.
 */
#include <memory>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "data/TDmConexao.h"
#include "platform/DataFileFormat.h"
#include "support/CliProcess.h"
#include "support/JrtSimCopy.h"
#include "support/TestFiles.h"

namespace {

const QString kDataFile = QStringLiteral("Requinfo.mdb");
// Part of the refusal message; tests look for it in standard error rather than matching the whole
// text.
const QString kInUse = QStringLiteral("está em uso por outro programa");

using CliProcess::cli;
using CliProcess::Run;

// Polls every 20 ms and gives up once more than the limit has passed, so a 60000 ms wait is about
// 3000 checks.
bool waitFor(const QString &path, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!QFileInfo::exists(path)) {
        if (timer.elapsed() > milliseconds)
            return false;
        QThread::msleep(20);
    }
    return true;
}

void touch(const QString &path)
{
    QFile file(path);
    // WriteOnly creates the file empty; its existence is the only signal, and a failure stops the
    // whole run through qFatal.
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
}

// The folder's files with their content, to see that a refused run changed nothing.
QStringList snapshot(const QString &folder)
{
    QStringList state;
    for (const QString &name : TestFiles::entries(folder))
        state << name + QLatin1Char(' ') + QString::fromLatin1(TestFiles::sha1(QDir(folder).filePath(name)));
    return state;
}

} // namespace

class TestOneDataFile : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        newDemo(QStringLiteral("demo"));
        m_senha = m_dir.filePath(QStringLiteral("senha"));
        QFile senha(m_senha);
        QVERIFY(senha.open(QIODevice::WriteOnly));
        // The file closes when senha leaves scope at the end of this function, before any test
        // reads it.
        senha.write("demo1234\n");
    }

    // The program holds its folder; every job that opens the data file is refused and touches nothing.
    void everyJobIsRefusedWhileTheProgramRuns_data()
    {
        QTest::addColumn<QStringList>("job");
        QTest::newRow("info") << QStringList{QStringLiteral("info")};
        QTest::newRow("check") << QStringList{QStringLiteral("check")};
        QTest::newRow("generate") << QStringList{QStringLiteral("generate"), QStringLiteral("--all")};
        QTest::newRow("send") << QStringList{QStringLiteral("send"), QStringLiteral("--all"),
                                             QStringLiteral("--password-file"), QStringLiteral("SENHA")};
        QTest::newRow("report") << QStringList{QStringLiteral("report"),   QStringLiteral("TqrpEstabSaude"),
                                               QStringLiteral("--format"), QStringLiteral("txt"),
                                               QStringLiteral("--out"),    QStringLiteral("OUT")};
    }

    void everyJobIsRefusedWhileTheProgramRuns()
    {
        QFETCH(QStringList, job);
        // The placeholders in the job list become the real password file and report path.
        job.replaceInStrings(QStringLiteral("SENHA"), m_senha);
        job.replaceInStrings(QStringLiteral("OUT"), m_dir.filePath(QStringLiteral("relatorio.txt")));
        // This in-process connection holds the folder for the rest of the test; the snapshot is
        // taken only after it is open.
        TDmConexao programa(demo());
        QVERIFY(programa.ConectaBase());
        const QStringList before = snapshot(demo());

        const Run run = cli(QStringList{QStringLiteral("--data-dir"), demo()} + job);
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(kInUse), qPrintable(run.err));
        QCOMPARE(snapshot(demo()), before);
        // A refused report job must not have created its output file either.
        QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("relatorio.txt"))));
    }

    // Two sends at once: the second is refused while the first waits for the transmission program,
    // and the first goes on to the end.
    void secondSendIsRefusedWhileTheFirstTransmits()
    {
        JrtSimCopy jrt;
        const QString solta = jrt.pasta() + QStringLiteral("/solta");
        const QString folder = newDemo(QStringLiteral("dois-envios"));
        // Returns only once the send has reached the transmission program, so the folder is held
        // when the snapshot is taken.
        std::unique_ptr<QProcess> primeiro = startHeldSend(folder, solta);
        const QStringList before = snapshot(folder);

        const Run segundo = cli({QStringLiteral("--data-dir"), folder, QStringLiteral("send"),
                                 QStringLiteral("--all"), QStringLiteral("--password-file"), m_senha});
        QCOMPARE(segundo.exitCode, 2);
        QVERIFY2(segundo.err.contains(kInUse), qPrintable(segundo.err));
        // The refusal names the program that holds the folder.
        QVERIFY2(segundo.err.contains(QStringLiteral("qelm-cli")), qPrintable(segundo.err));
        QCOMPARE(cli({QStringLiteral("--data-dir"), folder, QStringLiteral("info")}).exitCode, 2);
        QCOMPARE(snapshot(folder), before);

        // Creating the release file lets the first send finish; it must then exit with 0 and
        // remove its lock.
        touch(solta);
        QVERIFY(primeiro->waitForFinished(120000));
        QCOMPARE(primeiro->exitCode(), 0);
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/Requinfo.lock")));
        QCOMPARE(cli({QStringLiteral("--data-dir"), folder, QStringLiteral("info")}).exitCode, 0);
    }

    // A job killed while it holds the folder leaves its lock behind; the next one takes it over.
    void lockOfAKilledJobIsTakenOver()
    {
        JrtSimCopy jrt;
        const QString solta = jrt.pasta() + QStringLiteral("/solta");
        const QString folder = newDemo(QStringLiteral("envio-morto"));
        std::unique_ptr<QProcess> primeiro = startHeldSend(folder, solta);
        // The send dies without running its own cleanup, so Requinfo.lock stays behind.
        primeiro->kill();
        QVERIFY(primeiro->waitForFinished(10000));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/Requinfo.lock")));
        touch(solta); // the orphaned transmission program may end now

        // The next job must succeed despite the orphaned lock and remove it when done.
        const Run info = cli({QStringLiteral("--data-dir"), folder, QStringLiteral("info")});
        QVERIFY2(info.exitCode == 0, qPrintable(info.err));
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/Requinfo.lock")));
    }

    // Kills at spread moments of the switch from an Access file: a data file is always in place,
    // and the next start finishes the switch with the original kept.
    void killedSwitchFromAccessNeverLosesTheDataFile_data()
    {
        QTest::addColumn<int>("delay");
        // Each delay kills the process at a different point, 0 ms possibly before it has done
        // anything.
        for (int delay : {0, 30, 80, 150, 250, 400, 700})
            QTest::newRow(qPrintable(QStringLiteral("%1 ms").arg(delay))) << delay;
    }

    void killedSwitchFromAccessNeverLosesTheDataFile()
    {
        QFETCH(int, delay);
        QTemporaryDir dir;
        const QString path = TestFiles::copyInto(
            TestFiles::fixture(QStringLiteral("jet/current/Requinfo.mdb")), dir.path(), kDataFile);
        const QByteArray original = TestFiles::sha1(path);

        QProcess info;
        info.start(QStringLiteral(QELM_CLI),
                   {QStringLiteral("--data-dir"), dir.path(), QStringLiteral("info")});
        QVERIFY(info.waitForStarted());
        QThread::msleep(delay);
        info.kill();
        info.waitForFinished();
        const DataFileFormat::Kind kind = DataFileFormat::detect(path);
        // Right after the kill the file is either already converted to SQLite or byte-for-byte the
        // original.
        QVERIFY(kind == DataFileFormat::Sqlite || TestFiles::sha1(path) == original);

        const Run next = cli({QStringLiteral("--data-dir"), dir.path(), QStringLiteral("info")});
        QVERIFY2(next.exitCode == 0, qPrintable(next.err));
        QCOMPARE(DataFileFormat::detect(path), DataFileFormat::Sqlite);
        // The original is kept beside the data file with the .jet suffix, unchanged.
        QCOMPARE(TestFiles::sha1(path + QStringLiteral(".jet")), original);
        // Only these two files remain, with no leftovers from the interrupted switch.
        QCOMPARE(TestFiles::entries(dir.path()),
                 (QStringList{kDataFile, kDataFile + QStringLiteral(".jet")}));
    }

private:
    QString demo() const { return m_dir.filePath(QStringLiteral("demo")); }

    QString newDemo(const QString &name) const
    {
        const QString folder = m_dir.filePath(name);
        // A missing demo makes every later check meaningless, so the whole run stops.
        if (cli({QStringLiteral("demo"), folder}).exitCode != 0)
            qFatal("the demo could not be made");
        return folder;
    }

    // A send of every plan in folder, held inside the transmission program until solta exists.
    std::unique_ptr<QProcess> startHeldSend(const QString &folder, const QString &solta)
    {
        // Returned through unique_ptr so the process outlives this function and the caller decides
        // when to kill it or wait for it.
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Names the release file that the held send waits for.
        environment.insert(QStringLiteral("QELM_JRT_SIM_ESPERA"), solta);
        process->setProcessEnvironment(environment);
        process->start(QStringLiteral(QELM_CLI),
                       {QStringLiteral("--data-dir"), folder, QStringLiteral("send"), QStringLiteral("--all"),
                        QStringLiteral("--password-file"), m_senha});
        // The send creates the release path plus .aguardando once it waits; without it within 60 s
        // the run stops, showing the send's standard error.
        if (!waitFor(solta + QStringLiteral(".aguardando"), 60000))
            qFatal("the send did not reach the transmission program: %s",
                   process->readAllStandardError().constData());
        return process;
    }

    // Shared by every test; newDemo puts each folder under it.
    QTemporaryDir m_dir;
    QString m_senha;
};

QTEST_GUILESS_MAIN(TestOneDataFile)
#include "tst_onedatafile.moc"
