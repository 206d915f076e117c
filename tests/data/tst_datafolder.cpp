/*
 * Opens data folders through TDmConexao to check how start-up handles damaged SQLite files,
 * leftover temporary files, an interrupted switch from an Access file, and the folder lock.
 * initTestCase compacts the demo database once into m_demo and finds the root pages of
 * TB_Municipios and IX_TB_Municipios_CD_UF. The damage rows patch bytes located from those pages
 * using the SQLite file format. Each test writes files into its own temporary folder, connects,
 * and compares the folder's entries and contents, so a refused start must leave everything as it
 * was.
 */
#include <filesystem>
#include <functional>
#include <optional>

#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include "common/StartupMessages.h"
#include "data/TDmConexao.h"
#include "platform/DataFileFormat.h"
#include "platform/QelmError.h"
#include "platform/SqlConnection.h"
#include "support/TestFiles.h"

namespace {

const QString kDataFile = QStringLiteral("Requinfo.mdb");
const QString kBackup = QStringLiteral("Requinfo.bkp");

using Damage = std::function<void(QByteArray &file)>;

// The demo file compacted, so that every page belongs to a table or an index.
QByteArray compactedDemo(const QString &folder)
{
    // The demo is copied so that VACUUM works on the copy, leaving the repository's demo
    // untouched. The copy is read and then deleted.
    const QString path =
        TestFiles::copyInto(TestFiles::repositoryRoot() + QStringLiteral("/resources/demo/Requinfo.mdb"),
                            folder, QStringLiteral("demo.sqlite"));
    // The connection is a temporary destroyed at the end of this statement, so the file is closed
    // before it is read.
    SqlConnection(path, SqlConnection::Mode::ReadWrite).exec(QStringLiteral("VACUUM"));
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    file.close();
    QFile::remove(path);
    return bytes;
}

// Writes the bytes to a scratch file to ask sqlite_master for the root page of a table or index.
// It returns 0 when the name is absent, which initTestCase rejects.
int rootPage(const QByteArray &demo, const QString &name)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("root.sqlite")));
    file.open(QIODevice::WriteOnly);
    file.write(demo);
    file.close();
    SqlConnection db(file.fileName(), SqlConnection::Mode::ReadOnly);
    QSqlQuery query = db.exec(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"), {name});
    return query.next() ? query.value(0).toInt() : 0;
}

int pageSize(const QByteArray &file)
{
    // The SQLite header keeps the page size as a big-endian 2-byte value at offset 16.
    return qFromBigEndian<quint16>(file.constData() + 16);
}

// Where the b-tree header of a page starts: page 1 carries the file header first.
qsizetype pageHeader(const QByteArray &file, int page)
{
    // With 4096-byte pages, page 3's header starts at 2 × 4096 = 8192, and page 1's starts at 100.
    return qsizetype(page - 1) * pageSize(file) + (page == 1 ? 100 : 0);
}

// Builds a Damage that replaces bytes.size() bytes at an offset computed from the file itself, so
// the offset follows the file's real page size and layout.
Damage overwrite(std::function<qsizetype(const QByteArray &)> offset, const QByteArray &bytes)
{
    return [offset, bytes](QByteArray &file) { file.replace(offset(file), bytes.size(), bytes); };
}

} // namespace

// Lets Damage be used as a QTest data column.
Q_DECLARE_METATYPE(Damage)

class TestDataFolder : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_demoFolder.isValid());
        m_demo = compactedDemo(m_demoFolder.path());
        m_municipios = rootPage(m_demo, QStringLiteral("TB_Municipios"));
        m_municipiosUf = rootPage(m_demo, QStringLiteral("IX_TB_Municipios_CD_UF"));
        // Both names must exist and must not sit on page 1, which holds the schema.
        QVERIFY(m_municipios > 1 && m_municipiosUf > 1);
        // Both span several pages, so their roots are interior pages.
        QCOMPARE(int(m_demo.at(pageHeader(m_demo, m_municipios))), 0x05);
        QCOMPARE(int(m_demo.at(pageHeader(m_demo, m_municipiosUf))), 0x02);
    }

    void damagedFileIsRefusedAndStaysAsItWas_data()
    {
        // backup says whether an intact Requinfo.bkp is placed beside the damaged file, which
        // changes the expected message.
        QTest::addColumn<Damage>("damage");
        QTest::addColumn<bool>("backup");
        const int table = m_municipios;
        const int index = m_municipiosUf;
        // The right-most child of the table's root, one of its leaves.
        const auto leaf = [table](const QByteArray &file) {
            // Offset 8 of an interior page's header holds the right-most child's page number, as 4
            // big-endian bytes.
            return int(qFromBigEndian<quint32>(file.constData() + pageHeader(file, table) + 8));
        };
        // Overwrites the page-size field of the file header.
        QTest::newRow("page size in the header")
            << overwrite([](const QByteArray &) { return 16; }, "\x12\x34") << true;
        // Offset 100 is the type byte of page 1, the schema page.
        QTest::newRow("kind of the schema page")
            << overwrite([](const QByteArray &) { return 100; }, "\x01") << false;
        QTest::newRow("kind of a table's root page")
            << overwrite([table](const QByteArray &f) { return pageHeader(f, table); }, QByteArray(1, '\0'))
            << true;
        // Offset 3 of a page header is its 2-byte cell count.
        QTest::newRow("cell count of a table page")
            << overwrite([table](const QByteArray &f) { return pageHeader(f, table) + 3; }, "\xff\xff")
            << false;
        // Overwrites the root's right-most child pointer.
        QTest::newRow("child page number")
            << overwrite([table](const QByteArray &f) { return pageHeader(f, table) + 8; },
                         "\x7f\xff\xff\xff")
            << true;
        QTest::newRow("kind of an index page")
            << overwrite([index](const QByteArray &f) { return pageHeader(f, index); }, QByteArray(1, '\0'))
            << false;
        // A leaf page's cell-pointer array begins at offset 8 of its header, so this changes the
        // first cell's offset.
        QTest::newRow("cell offset in a leaf page")
            << overwrite([leaf](const QByteArray &f) { return pageHeader(f, leaf(f)) + 8; }, "\xff\xf0")
            << true;
        // The row an index entry points to: every page stays well formed, only the index and its
        // table disagree, which PRAGMA quick_check never compares.
        QTest::newRow("row number in an index entry")
            << Damage([index](QByteArray &f) {
                   // folha is the index root's right-most child, taken here as a leaf.
                   const int folha = int(qFromBigEndian<quint32>(f.constData() + pageHeader(f, index) + 8));
                   const qsizetype pagina = pageHeader(f, folha);
                   // The first entry of the cell-pointer array gives where the first cell begins
                   // in the page.
                   const qsizetype celula = pagina + qFromBigEndian<quint16>(f.constData() + pagina + 8);
                   const qsizetype fim = celula + 1 + quint8(f.at(celula)); // a one-byte payload size
                   // XOR with 0x01 flips the lowest bit, so the entry points at a neighbouring
                   // row, for example 6 becomes 7.
                   f[fim - 1] = char(f.at(fim - 1) ^ 0x01);                // the rowid's last byte
               })
            << true;
        QTest::newRow("last 1,000 bytes cut off") << Damage([](QByteArray &f) { f.chop(1000); }) << false;
        QTest::newRow("cut in half") << Damage([](QByteArray &f) { f.truncate(f.size() / 2); }) << true;
    }

    void damagedFileIsRefusedAndStaysAsItWas()
    {
        QFETCH(Damage, damage);
        QFETCH(bool, backup);
        QTemporaryDir dir;
        QByteArray content = m_demo;
        damage(content);
        write(dir.filePath(kDataFile), content);
        if (backup)
            write(dir.filePath(kBackup), m_demo);
        // Entries are listed before the start, so any file the refused start creates or removes
        // shows up in the final comparison.
        const QStringList entries = TestFiles::entries(dir.path());

        {
            // In its own scope, so the connection is destroyed before the folder is compared.
            TDmConexao conexao(dir.path());
            try {
                conexao.ConectaBase();
                QFAIL("a damaged file was opened");
            } catch (const QelmError &error) {
                // The expected message is built from the folder in native separators, and it names
                // the backup only when one exists.
                const QString folder = QDir::toNativeSeparators(conexao.DiretorioAplicacao());
                QCOMPARE(error.text(), StartupMessages::arquivoDanificado(folder, backup));
            }
        }
        // The damaged file must keep every byte, damage included.
        QCOMPARE(readAll(dir.filePath(kDataFile)), content);
        QCOMPARE(TestFiles::entries(dir.path()), entries);
    }

    void damagedFileMessageNamesTheBackupOnlyWhenThereIsOne()
    {
        const QString with = StartupMessages::arquivoDanificado(QStringLiteral("C:\\Qelm\\"), true);
        const QString without = StartupMessages::arquivoDanificado(QStringLiteral("C:\\Qelm\\"), false);
        QVERIFY(with.contains(QStringLiteral("(C:\\Qelm\\) está danificado")));
        QVERIFY(with.contains(QStringLiteral("copie Requinfo.bkp com o nome Requinfo.mdb")));
        QVERIFY(without.contains(QStringLiteral("Não há cópia de segurança (Requinfo.bkp)")));
    }

    // Only the names our own steps give are removed; anything else in the folder is the user's.
    void startRemovesOurLeftoversOnly()
    {
        QTemporaryDir dir;
        write(dir.filePath(kDataFile), m_demo);
        // These are names from the program's own steps: the data or backup name with a .tmp-
        // suffix of eight hex digits, possibly nested, their -journal files, and Requinfo.mdbx.
        const QStringList ours{QStringLiteral("Requinfo.mdbx"),
                               QStringLiteral("Requinfo.mdbx-journal"),
                               QStringLiteral("Requinfo.mdb.tmp-0a1b2c3d"),
                               QStringLiteral("Requinfo.mdb.tmp-0a1b2c3d-journal"),
                               QStringLiteral("Requinfo.mdb.tmp-0a1b2c3d.tmp-99aabbcc"),
                               QStringLiteral("Requinfo.mdb.jet.tmp-00000000"),
                               QStringLiteral("Requinfo.bkp.tmp-deadbeef")};
        // Near misses that must survive: a short suffix, another base name, an extra extension,
        // plus the backup and the kept Access file themselves.
        const QStringList theirs{
            QStringLiteral("Requinfo.bkp"),           QStringLiteral("Requinfo.mdb.jet"),
            QStringLiteral("Requinfo.mdb.tmp-abc"),   QStringLiteral("Requinfo.mdb.bak"),
            QStringLiteral("Outro.mdb.tmp-0a1b2c3d"), QStringLiteral("Requinfo.mdbx.txt")};
        for (const QString &name : ours + theirs)
            write(dir.filePath(name), "x");
        // A write killed before its journal was synced leaves one SQLite never plays back.
        write(dir.filePath(kDataFile + QStringLiteral("-journal")), QByteArray(1024 * 1024, '\0'));

        {
            TDmConexao conexao(dir.path());
            QVERIFY(conexao.ConectaBase());
        }
        // Only the user's files and the data file remain.
        QStringList expected = theirs;
        expected << kDataFile;
        expected.sort();
        QCOMPARE(TestFiles::entries(dir.path()), expected);
    }

    // What a kill leaves at each step of the switch from an Access file; the next start must find
    // a data file and finish the switch.
    void interruptedSwitchFromAccessIsFinishedAtTheNextStart_data()
    {
        // left lists what a kill leaves besides Requinfo.mdb, which is still the original Access
        // file.
        QTest::addColumn<QStringList>("left");
        QTest::newRow("during the conversion")
            << QStringList{QStringLiteral("Requinfo.mdb.tmp-12345678.tmp-9abcdef0")};
        QTest::newRow("converted, original not kept yet")
            << QStringList{QStringLiteral("Requinfo.mdb.tmp-12345678")};
        QTest::newRow("original kept, copy not in place")
            << QStringList{QStringLiteral("Requinfo.mdb.tmp-12345678"), QStringLiteral("Requinfo.mdb.jet")};
    }

    void interruptedSwitchFromAccessIsFinishedAtTheNextStart()
    {
        QFETCH(QStringList, left);
        QTemporaryDir dir;
        const QString path = TestFiles::copyInto(
            TestFiles::fixture(QStringLiteral("jet/current/Requinfo.mdb")), dir.path(), kDataFile);
        const QByteArray original = TestFiles::sha1(path);
        // A half-written copy, and where the original was kept, its second name (a hard link).
        for (const QString &name : left) {
            // A hard link shares the original's bytes, so the .jet name must still hash like the
            // original at the end.
            if (name.endsWith(QLatin1String(".jet")))
                std::filesystem::create_hard_link(QFile::encodeName(path).toStdString(),
                                                  QFile::encodeName(dir.filePath(name)).toStdString());
            else
                write(dir.filePath(name), m_demo.left(m_demo.size() / 3));
        }

        {
            TDmConexao conexao(dir.path());
            QVERIFY(conexao.ConectaBase());
        }
        // After the start, the data file is SQLite, the Access original survives as
        // Requinfo.mdb.jet with its bytes unchanged, and every temporary name is gone.
        QCOMPARE(DataFileFormat::detect(path), DataFileFormat::Sqlite);
        QCOMPARE(TestFiles::sha1(path + QStringLiteral(".jet")), original);
        QCOMPARE(TestFiles::entries(dir.path()),
                 (QStringList{kDataFile, kDataFile + QStringLiteral(".jet")}));
    }

    void secondProgramInTheSameFolderIsRefused()
    {
        QTemporaryDir dir;
        write(dir.filePath(kDataFile), m_demo);
        // The first connection stays open until the end of the test and holds the folder.
        TDmConexao primeiro(dir.path());
        QVERIFY(primeiro.ConectaBase());
        const QByteArray before = TestFiles::sha1(dir.filePath(kDataFile));
        {
            TDmConexao segundo(dir.path());
            try {
                segundo.ConectaBase();
                QFAIL("two programs opened one data file");
            } catch (const QelmError &error) {
                QVERIFY2(error.text().contains(QStringLiteral("está em uso por outro programa (")),
                         qPrintable(error.text()));
                // The refusal names the holder by its PID, here this same process.
                QVERIFY(error.text().contains(QString::number(QCoreApplication::applicationPid())));
            }
        }
        // The refused start must not touch the data file.
        QCOMPARE(TestFiles::sha1(dir.filePath(kDataFile)), before);
        // The refused one leaves the holder's lock alone.
        TDmConexao terceiro(dir.path());
        QVERIFY_THROWS_EXCEPTION(QelmError, terceiro.ConectaBase());
    }

    // A lock file whose holder cannot be read is stale once no process holds it; held, it refuses.
    void unreadableLockIsStaleOnlyWhenNobodyHoldsIt_data()
    {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<bool>("preso");
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("not a lock") << QByteArray("\xff\xfe lixo\n") << false;
        // preso means a QLockFile in this process holds the lock before its content is
        // overwritten.
        QTest::newRow("empty, held by a live process") << QByteArray() << true;
    }

    void unreadableLockIsStaleOnlyWhenNobodyHoldsIt()
    {
        QFETCH(QByteArray, conteudo);
        QFETCH(bool, preso);
        QTemporaryDir dir;
        write(dir.filePath(kDataFile), m_demo);
        const QString trava = dir.filePath(QStringLiteral("Requinfo.lock"));
        std::optional<QLockFile> dono;
        if (preso) {
            // The lock is taken first and its file overwritten afterwards, so the holder is alive
            // but its info cannot be read.
            dono.emplace(trava);
            QVERIFY(dono->tryLock(0));
        }
        write(trava, conteudo);

        TDmConexao conexao(dir.path());
        if (preso) {
            try {
                conexao.ConectaBase();
                QFAIL("a held lock was taken over");
            } catch (const QelmError &error) {
                QVERIFY2(error.text().contains(QStringLiteral("está em uso por outro programa")),
                         qPrintable(error.text()));
            }
            return;
        }
        // With nobody holding it, the unreadable lock is taken over and rewritten with this
        // process's PID.
        QVERIFY(conexao.ConectaBase());
        qint64 pid = 0;
        QVERIFY(QLockFile(trava).getLockInfo(&pid, nullptr, nullptr));
        QCOMPARE(pid, QCoreApplication::applicationPid());
    }

private:
    static void write(const QString &path, const QByteArray &content)
    {
        QFile file(path);
        // A failed open or a short write aborts the whole run, because every test relies on its
        // files being exact.
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            qFatal("cannot write %s", qPrintable(path));
    }

    static QByteArray readAll(const QString &path)
    {
        QFile file(path);
        // If the file cannot be opened, readAll gives an empty array.
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

    // Holds the scratch copy made while compacting the demo.
    QTemporaryDir m_demoFolder;
    // The compacted demo bytes, copied and damaged afresh by each test.
    QByteArray m_demo;
    // Root page of TB_Municipios, and on the next line that of its index, both found in m_demo.
    int m_municipios = 0;
    int m_municipiosUf = 0;
};

QTEST_GUILESS_MAIN(TestDataFolder)
#include "tst_datafolder.moc"
