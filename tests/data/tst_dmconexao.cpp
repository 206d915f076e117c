/*
 * Tests TDmConexao opening the data file in a folder. They cover compaction at start-up, yielding
 * to another open connection, the marker table that decides whether a file is current, and
 * converting an Access file while keeping the original. They also cover clear errors for bad,
 * missing, read-only or locked files, the plan sequence, transactions that never nest, and the
 * read-only older system database. Each test works on a fresh copy in a QTemporaryDir. File hashes
 * and the exact folder listing prove what was changed or left behind.
 */
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include "common/CommonFunctions.h"
#include "data/TDmConexao.h"
#include "data/AccessConverter.h"
#include "data/Schema.h"
#include "platform/DataFileFormat.h"
#include "platform/QelmError.h"
#include "platform/SqlConnection.h"
#include "support/TestFiles.h"

namespace {

// The tests place the data file under this name in the folder they give TDmConexao.
const QString kDataFile = QStringLiteral("Requinfo.mdb");
// This lock file appears after a successful connect and stays while the program runs. Tests that
// expect a refusal check that it was never created.
const QString kLockFile = QStringLiteral("Requinfo.lock");

// Returns -1 when the count query yields no row, so a failed read shows as -1 rather than as an
// empty table.
int countOf(TDmConexao &conexao, const QString &table)
{
    QSqlQuery &query = conexao.AbreConsulta(QStringLiteral("SELECT count(*) FROM ") + table);
    return query.next() ? query.value(0).toInt() : -1;
}

// Copies the demo data file from the repository resources into folder under kDataFile and returns
// the copy's path.
QString demoCopy(const QString &folder)
{
    return TestFiles::copyInto(TestFiles::repositoryRoot() + QStringLiteral("/resources/demo/Requinfo.mdb"), folder,
                               kDataFile);
}

} // namespace

class TestDmConexao : public QObject {
    Q_OBJECT

private slots:
    // lixo is how many 500-character rows are written and then dropped before connecting. At about
    // half a KiB each, 3000 rows free about 1500 KiB against a 468 KiB file, while 30 rows free
    // about 15 KiB, roughly four pages.
    void currentFileIsCompactedOnlyWhenItPays_data()
    {
        QTest::addColumn<int>("lixo");
        QTest::addColumn<bool>("compacta");
        // The demo file has 117 pages of 4 KiB; each row left behind frees about half a KiB.
        QTest::newRow("most of the file free") << 3000 << true;
        QTest::newRow("a few pages free") << 30 << false;
    }

    void currentFileIsCompactedOnlyWhenItPays()
    {
        QFETCH(int, lixo);
        QFETCH(bool, compacta);
        QTemporaryDir dir;
        const QString path = demoCopy(dir.path());
        {
            // The writer lives in its own scope, so it is closed before TDmConexao opens the file.
            SqlConnection db(path, SqlConnection::Mode::ReadWrite);
            db.exec(QStringLiteral("CREATE TABLE Lixo (x TEXT)"));
            // The recursive CTE yields rows 1 to lixo, and printf('%.500c', 'x') makes each value
            // 500 x's. Dropping the table leaves those pages free inside the file without
            // shrinking it.
            db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                   "INSERT INTO Lixo SELECT printf('%.500c', 'x') FROM n"),
                    {lixo});
            db.exec(QStringLiteral("DROP TABLE Lixo"));
        }
        // The size is taken after the writer has closed, so the comparison sees only what
        // ConectaBase does.
        const qint64 sizeBefore = QFileInfo(path).size();

        TDmConexao conexao(dir.path());
        QList<int> steps;
        // Records each percentage reported, so the exact list pins down the order of the start-up
        // steps.
        conexao.DefineBarraProgresso([&](int percent) { steps << percent; });
        QVERIFY(conexao.ConectaBase());
        // Both rows expect the same steps, so the progress reported does not depend on whether
        // compaction ran.
        QCOMPARE(steps, (QList<int>{0, 20, 40, 60, 70, 80}));
        QCOMPARE(QFileInfo(path).size() < sizeBefore, compacta);
        QCOMPARE(countOf(conexao, QStringLiteral("TB_Planos")), 19);
        // DiretorioAplicacao is the absolute folder path with a trailing slash.
        QCOMPARE(conexao.DiretorioAplicacao(), QDir(dir.path()).absolutePath() + QLatin1Char('/'));
        // The compaction leaves no copy behind; the lock stays while the program runs.
        QCOMPARE(TestFiles::entries(dir.path()), (QStringList{kLockFile, kDataFile}));
    }

    // Another connection on the file (a database browser) keeps what it commits: the compaction
    // waits for it and gives way, and the file is never replaced under it.
    void compactionGivesWayToAnotherConnection_data()
    {
        // escrevendo chooses whether the other connection holds a pending write or has only read
        // inside its transaction.
        QTest::addColumn<bool>("escrevendo");
        QTest::newRow("open read") << false;
        QTest::newRow("pending write") << true;
    }

    void compactionGivesWayToAnotherConnection()
    {
        QFETCH(bool, escrevendo);
        QTemporaryDir dir;
        const QString path = demoCopy(dir.path());
        {
            TDmConexao primeira(dir.path()); // upgraded once: later starts write nothing
            QVERIFY(primeira.ConectaBase());
        }
        {
            SqlConnection db(path, SqlConnection::Mode::ReadWrite);
            db.exec(QStringLiteral("CREATE TABLE Lixo (x TEXT)"));
            db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                                   "INSERT INTO Lixo SELECT printf('%.500c', 'x') FROM n"));
            db.exec(QStringLiteral("DROP TABLE Lixo"));
        }
        // This connection stays open for the rest of the test, with its transaction begun before
        // TDmConexao connects.
        SqlConnection outra(path, SqlConnection::Mode::ReadWrite);
        outra.exec(QStringLiteral("BEGIN"));
        if (escrevendo)
            outra.exec(QStringLiteral("CREATE TABLE Alheia (x TEXT)"));
        else
            outra.exec(QStringLiteral("SELECT count(*) FROM TB_Planos")).next();

        {
            TDmConexao conexao(dir.path());
            // Either outcome is accepted: the connect succeeds with the data intact, or it throws
            // the busy error.
            try {
                QVERIFY(conexao.ConectaBase());
                QCOMPARE(countOf(conexao, QStringLiteral("TB_Planos")), 19);
            } catch (const DatabaseError &error) {
                // The upgrade's own writes wait for the other connection and refuse, as with any
                // other program on the file; what matters is that nothing of the other is lost.
                QCOMPARE(TraduzErroBanco(error.text()), QStringLiteral("Registro está sendo alterado por outro usuário"));
            }
        }
        // In the read case, the other connection's write happens only now, after TDmConexao is
        // gone.
        if (!escrevendo)
            outra.exec(QStringLiteral("CREATE TABLE Alheia (x TEXT)"));
        outra.exec(QStringLiteral("INSERT INTO Alheia VALUES ('dela')"));
        outra.exec(QStringLiteral("COMMIT"));

        // A fresh connection proves that the other's commit survived: Alheia has its one row.
        TDmConexao depois(dir.path());
        QVERIFY(depois.ConectaBase());
        QCOMPARE(countOf(depois, QStringLiteral("Alheia")), 1);
    }

    void markerDecidesWhetherTheFileIsCurrent()
    {
        QTemporaryDir dir;
        // Converts the outdated Access fixture straight into kDataFile, so ConectaBase meets a
        // file that is already SQLite but not current.
        AccessConverter::convert(TestFiles::fixture(QStringLiteral("jet/outdated/Requinfo.mdb")),
                                 dir.filePath(kDataFile), AccessConverter::Existing::Refuse);
        TDmConexao conexao(dir.path());
        QVERIFY(!conexao.ConectaBase());
        // The marker table is created empty, so only its presence makes BaseAtualizada true.
        conexao.ExecutaComando(QStringLiteral("CREATE TABLE msysaccessdata (DS_VERSAO TEXT(50))"));
        QVERIFY(conexao.BaseAtualizada());
    }

    void accessDataFileIsConvertedAndTheOriginalKept_data()
    {
        QTest::addColumn<QString>("fixture");
        // current is what ConectaBase returns. The file is converted in both rows.
        QTest::addColumn<bool>("current");
        QTest::newRow("current") << "jet/current/Requinfo.mdb" << true;
        QTest::newRow("outdated") << "jet/outdated/Requinfo.mdb" << false;
    }

    void accessDataFileIsConvertedAndTheOriginalKept()
    {
        QFETCH(QString, fixture);
        QFETCH(bool, current);
        QTemporaryDir dir;
        const QString path = TestFiles::copyInto(TestFiles::fixture(fixture), dir.path(), kDataFile);
        // The hash is taken before connecting and is compared below with the copy kept under the
        // .jet suffix.
        const QByteArray original = TestFiles::sha1(path);

        TDmConexao conexao(dir.path());
        QCOMPARE(conexao.ConectaBase(), current);
        // The file under the original name is now SQLite, whatever ConectaBase returned.
        QCOMPARE(DataFileFormat::detect(path), DataFileFormat::Sqlite);
        QCOMPARE(TestFiles::sha1(path + QStringLiteral(".jet")), original);
        QCOMPARE(countOf(conexao, QStringLiteral("TB_Planos")), 19);
        // Three entries: the lock, the converted file and the untouched original.
        QCOMPARE(TestFiles::entries(dir.path()),
                 (QStringList{kLockFile, kDataFile, kDataFile + QStringLiteral(".jet")}));
    }

    void badDataFileGivesAClearErrorAndStaysAsItWas_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        // The real Access fixture is opened here only to cut a truncated copy from it for the
        // third row.
        QFile access(TestFiles::fixture(QStringLiteral("jet/current/Requinfo.mdb")));
        QVERIFY(access.open(QIODevice::ReadOnly));
        QTest::newRow("empty file") << QByteArray() << "não é um arquivo de dados";
        QTest::newRow("foreign file") << QByteArray("%PDF-1.4 not a database") << "não é um arquivo de dados";
        // 100 × 4096 = 409600 bytes: the file starts like Access but ends early, so it is taken as
        // Access and its conversion fails.
        QTest::newRow("truncated Access file") << access.read(100 * 4096) << "Não foi possível converter";
        // The SQLite header string followed by 200 junk bytes is detected as SQLite but cannot be
        // read.
        QTest::newRow("damaged SQLite file") << QByteArray("SQLite format 3").append('\0').append(QByteArray(200, 'z'))
                                             << "está danificado";
    }

    void badDataFileGivesAClearErrorAndStaysAsItWas()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QFile file(dir.filePath(kDataFile));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        const QByteArray before = TestFiles::sha1(file.fileName());

        {
            TDmConexao conexao(dir.path());
            try {
                conexao.ConectaBase();
                QFAIL("ConectaBase accepted a bad file");
            } catch (const DatabaseError &error) {
                QVERIFY2(TraduzErroBanco(error.text()).contains(message), qPrintable(TraduzErroBanco(error.text())));
            } catch (const QelmError &error) {
                QVERIFY2(error.text().contains(message), qPrintable(error.text()));
            }
        }
        // The bad file stays byte for byte as it was, and nothing else is created: no lock and no
        // .jet copy.
        QCOMPARE(TestFiles::sha1(file.fileName()), before);
        QCOMPARE(TestFiles::entries(dir.path()), QStringList{kDataFile});
    }

    void missingFileIsReportedByName()
    {
        QTemporaryDir dir;
        TDmConexao conexao(dir.path());
        try {
            conexao.ConectaBase();
            QFAIL("ConectaBase opened a missing file");
        } catch (const DatabaseError &error) {
            QVERIFY(TraduzErroBanco(error.text()).startsWith(QStringLiteral("Não foi possível localizar o arquivo  '")));
        }
        // A missing file leaves the folder empty; not even the lock is created.
        QVERIFY(TestFiles::entries(dir.path()).isEmpty());
    }

    void readOnlyFileOrFolderIsRefused_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::newRow("read-only file") << false;
        QTest::newRow("read-only folder") << true;
    }

    void readOnlyFileOrFolderIsRefused()
    {
        QFETCH(bool, folder);
        QTemporaryDir dir;
        const QString path = demoCopy(dir.path());
        const QByteArray before = TestFiles::sha1(path);
        // The folder row blocks creating new files next to the data file, and the file row blocks
        // writing the data file itself.
        const QString locked = folder ? dir.path() : path;
        const auto permissions = QFile::permissions(locked);
        QFile::setPermissions(locked, permissions & ~(QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther));

        TDmConexao conexao(dir.path());
        QVERIFY_THROWS_EXCEPTION(QelmError, conexao.ConectaBase());
        // Restored before any check, because a failing QCOMPARE returns at once and would leave
        // the folder unwritable for cleanup.
        QFile::setPermissions(locked, permissions);
        QCOMPARE(TestFiles::sha1(path), before);
        QCOMPARE(TestFiles::entries(dir.path()), QStringList{kDataFile});
    }

    void fileHeldByAnotherWriterIsAnErrorNotAnOutdatedFile()
    {
        QTemporaryDir dir;
        const QString path = demoCopy(dir.path());
        const QByteArray before = TestFiles::sha1(path);
        SqlConnection other(path, SqlConnection::Mode::ReadWrite);
        // An exclusive lock blocks even reads. ConectaBase must report the busy error rather than
        // take the unreadable file as outdated.
        other.exec(QStringLiteral("BEGIN EXCLUSIVE"));

        {
            TDmConexao conexao(dir.path());
            try {
                conexao.ConectaBase();
                QFAIL("ConectaBase went on while the file was locked");
            } catch (const DatabaseError &error) {
                QCOMPARE(TraduzErroBanco(error.text()), QStringLiteral("Registro está sendo alterado por outro usuário"));
            }
        }
        // The lock is released before the hash check reads the file.
        other.exec(QStringLiteral("ROLLBACK"));
        QCOMPARE(TestFiles::sha1(path), before);
        QCOMPARE(TestFiles::entries(dir.path()), QStringList{kDataFile});
    }

    void nextPlanSequence()
    {
        QTemporaryDir dir;
        // A new empty schema, so TB_Planos starts with no rows.
        Schema::createEmptyFile(dir.filePath(kDataFile));
        TDmConexao conexao(dir.path());
        QVERIFY(conexao.ConectaBase());
        // On an empty table the next sequence is 1. After SEQ_PLANO 41 is inserted, it is 42, one
        // past the highest.
        QCOMPARE(conexao.ProximoSeqPlano(), 1);
        conexao.ExecutaComando(QStringLiteral("INSERT INTO TB_Planos (SEQ_PLANO, NR_REG_PLANO) VALUES (?, ?)"),
                               {41, QStringLiteral("452101991")});
        QCOMPARE(conexao.ProximoSeqPlano(), 42);
    }

    void transactionsNeverNest()
    {
        QTemporaryDir dir;
        Schema::createEmptyFile(dir.filePath(kDataFile));
        TDmConexao conexao(dir.path());
        QVERIFY(conexao.ConectaBase());
        conexao.ConfirmaTransacao(); // nothing open: nothing happens
        conexao.DesfazTransacao();

        const QString insert = QStringLiteral("INSERT INTO TB_UFS (CD_UF) VALUES (?)");
        conexao.IniciaTransacao();
        conexao.ExecutaComando(insert, {QStringLiteral("SP")});
        conexao.IniciaTransacao(); // joins the open one
        conexao.ExecutaComando(insert, {QStringLiteral("RJ")});
        // One rollback undoes both SP and RJ, which shows the second IniciaTransacao did not open
        // a nested transaction.
        conexao.DesfazTransacao();
        QVERIFY(!conexao.EmTransacao());
        QCOMPARE(countOf(conexao, QStringLiteral("TB_UFS")), 0);

        conexao.IniciaTransacao();
        conexao.ExecutaComando(insert, {QStringLiteral("MG")});
        conexao.ConfirmaTransacao();
        // A rollback after the commit finds nothing open, so MG stays and the count is 1.
        conexao.DesfazTransacao();
        QCOMPARE(countOf(conexao, QStringLiteral("TB_UFS")), 1);
    }

    void olderSystemDatabaseOpensReadOnly_data()
    {
        QTest::addColumn<bool>("convertFirst");
        // The Access row opens the .mdb as it is, and the SQLite row converts it to VTD.sqlite
        // first.
        QTest::newRow("Access file") << false;
        QTest::newRow("SQLite file") << true;
    }

    void olderSystemDatabaseOpensReadOnly()
    {
        QFETCH(bool, convertFirst);
        QTemporaryDir dir;
        QString vtd = TestFiles::copyInto(TestFiles::fixture(QStringLiteral("jet/vtd/VTD.mdb")), dir.path(),
                                          QStringLiteral("VTD.mdb"));
        if (convertFirst) {
            const QString converted = dir.filePath(QStringLiteral("VTD.sqlite"));
            AccessConverter::convert(vtd, converted, AccessConverter::Existing::Refuse);
            vtd = converted;
        }
        const QByteArray before = TestFiles::sha1(vtd);
        TDmConexao conexao(dir.path());
        // ConectaVtd opens the older database on its own; ConectaBase is never called in this
        // test.
        conexao.ConectaVtd(vtd);
        QSqlQuery &query = conexao.AbreConsultaVtd(QStringLiteral("SELECT count(*) FROM Operadoras WHERE CD_OPER = ?"),
                                                   {QStringLiteral("123455")});
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), 1);
        // A write through the VTD connection throws. The unchanged hash after DesconectaVtd
        // confirms the file was never written.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, conexao.AbreConsultaVtd(QStringLiteral("DELETE FROM Operadoras")));
        conexao.DesconectaVtd();
        QCOMPARE(TestFiles::sha1(vtd), before);
    }
};

QTEST_GUILESS_MAIN(TestDmConexao)
#include "tst_dmconexao.moc"
