/*
 * Runs the qelm-cli update command against a demo data folder, with the package copied into a
 * separate recebido folder, and checks three outcomes. A package is merged into a current data
 * file, replaces a data file that is not current, or is refused and leaves the data file as it
 * was. PastaDemo adds the data file path and pacote, which copies a fixture under the name
 * RequinfoKDV.mdb. registroListado reads plans --json to see whether a registration is present.
 * The plans list and the Requinfo.bkp backup are the effects the tests observe.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/SqlConnection.h"
#include "support/CliProcess.h"
#include "support/PastaDemoCli.h"
#include "support/TestFiles.h"

using CliProcess::Run;

namespace {

// A demo folder and a folder holding the regulator's package.
struct PastaDemo : PastaDemoCli {
    // Initialized from pasta, which relies on the base class being constructed, and pasta set,
    // before this member.
    QString dados = pasta + QStringLiteral("/Requinfo.mdb");

    // Every call copies into the same recebido folder under the same file name; mkpath succeeds
    // when the folder already exists.
    QString pacote(const QString &fixture) const
    {
        const QString recebido = dir.filePath(QStringLiteral("recebido"));
        QDir().mkpath(recebido);
        return TestFiles::copyInto(TestFiles::fixture(fixture), recebido, QStringLiteral("RequinfoKDV.mdb"));
    }
};

// A failed plans run is not fatal here: output that does not parse gives an empty array, so the
// registration reads as absent.
bool registroListado(const PastaDemo &demo, const QString &registro)
{
    const Run planos = demo.run({QStringLiteral("plans"), QStringLiteral("--json")});
    for (const QJsonValue &linha : QJsonDocument::fromJson(planos.out.toUtf8()).array())
        if (linha.toObject().value(QStringLiteral("nrRegPlano")).toString() == registro)
            return true;
    return false;
}

} // namespace

class TestUpdateCommand : public QObject {
    Q_OBJECT

private slots:
    // Registration 452130995 must be absent before and present after, so the merge has to bring in
    // a row that only the package held.
    void mergesIntoACurrentDataFile()
    {
        PastaDemo demo;
        QVERIFY(!registroListado(demo, QStringLiteral("452130995")));

        const Run saida =
            demo.run({QStringLiteral("update"), demo.pacote(QStringLiteral("jet/package/RequinfoKDV.mdb")),
                      QStringLiteral("--json")});

        QCOMPARE(saida.exitCode, 0);
        const QJsonObject resultado = QJsonDocument::fromJson(saida.out.toUtf8()).object();
        // modo mesclagem marks the merge path. Per-table counts sit under tabelas, and TB_PLANOS
        // must report exactly 3 inserted rows for this fixture.
        QCOMPARE(resultado.value(QStringLiteral("modo")).toString(), QStringLiteral("mesclagem"));
        const QJsonObject planos = resultado.value(QStringLiteral("tabelas"))
                                       .toObject()
                                       .value(QStringLiteral("TB_PLANOS"))
                                       .toObject();
        QCOMPARE(planos.value(QStringLiteral("inseridas")).toInt(), 3);
        QVERIFY(QFile::exists(demo.pasta + QStringLiteral("/Requinfo.bkp")));
        // The registration only the package had is in the plan list now.
        QVERIFY(registroListado(demo, QStringLiteral("452130995")));
    }

    void replacesADataFileThatIsNotCurrent()
    {
        PastaDemo demo;
        // Dropping MSYSACCESSDATA from the demo data file is how this test makes the file not
        // current, which sends update down the replacement path.
        SqlConnection(demo.dados, SqlConnection::Mode::ReadWrite)
            .exec(QStringLiteral("DROP TABLE MSYSACCESSDATA"));
        const QString pacote = demo.pacote(QStringLiteral("jet/package/RequinfoKDV.mdb"));

        const Run saida = demo.run({QStringLiteral("update"), pacote, QStringLiteral("--json")});

        QCOMPARE(saida.exitCode, 0);
        QCOMPARE(
            QJsonDocument::fromJson(saida.out.toUtf8()).object().value(QStringLiteral("modo")).toString(),
            QStringLiteral("substituicao"));
        // Replacement leaves the data file identical to the package, so their SHA-1 sums must
        // match.
        QCOMPARE(TestFiles::sha1(demo.dados), TestFiles::sha1(pacote));
    }

    // Each row names either a fixture path or a sqlite: marker for a file the test builds,
    // together with a text the refusal must print.
    void refusedPackageLeavesTheDataFile_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("another operator")
            << "jet/package-other-operator/RequinfoKDV.mdb"
            << "Registro da KDV do arquivo recebido (31234-7) - difere do registro da operadora.";
        QTest::newRow("the older system's database, no package")
            << "jet/vtd/VTD.mdb"
            << "O arquivo de dados não poderá ser utilizado para atualização, pois existe uma nova versão do "
               "mesmo disponível no site da KDV.";
        // Made by the test: a SQLite file of another program, and one whose pages are damaged.
        QTest::newRow("another program's SQLite file")
            << "sqlite:alheio" << "RequinfoKDV.mdb não é um pacote de atualização da KDV: não tem a tabela Operadoras.";
        QTest::newRow("damaged SQLite file") << "sqlite:danificado" << "RequinfoKDV.mdb está danificado";
    }

    void refusedPackageLeavesTheDataFile()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, mensagem);
        PastaDemo demo;
        const QStringList todos{QStringLiteral("plans"), QStringLiteral("--all"), QStringLiteral("--json")};
        const QString planosAntes = demo.run(todos).out;

        QString pacote;
        // For sqlite: rows the package is created with SqlConnection in Create mode holding one
        // unrelated table, so it has none of the tables a package needs.
        if (fixture.startsWith(QLatin1String("sqlite:"))) {
            QVERIFY(QDir().mkpath(demo.dir.filePath(QStringLiteral("recebido"))));
            pacote = demo.dir.filePath(QStringLiteral("recebido/RequinfoKDV.mdb"));
            SqlConnection(pacote, SqlConnection::Mode::Create).exec(QStringLiteral("CREATE TABLE Outra (x TEXT)"));
            if (fixture == QLatin1String("sqlite:danificado")) {
                QFile arquivo(pacote);
                // Writing 200 bytes from offset 100 starts just past the 100-byte SQLite file
                // header, on the first page, which holds the schema.
                QVERIFY(arquivo.open(QIODevice::ReadWrite) && arquivo.seek(100));
                arquivo.write(QByteArray(200, 'z')); // the schema page's header and cells
            }
        } else {
            pacote = demo.pacote(fixture);
        }
        // Run without --json, so the refusal is read as text on standard error.
        const Run saida = demo.run({QStringLiteral("update"), pacote});

        // Exit 1 is a refusal. The raw --all JSON output must then equal the output captured
        // before the update, and no backup may exist.
        QCOMPARE(saida.exitCode, 1);
        QVERIFY2(saida.err.contains(mensagem), qPrintable(saida.err));
        // Refused before the backup, the first thing an update writes.
        QCOMPARE(demo.run(todos).out, planosAntes);
        QVERIFY(!QFile::exists(demo.pasta + QStringLiteral("/Requinfo.bkp")));
    }

    // A missing package path and two package paths are both usage errors, with exit code 2.
    void refusesBadUsage()
    {
        PastaDemo demo;
        QCOMPARE(demo.run({QStringLiteral("update")}).exitCode, 2);
        QCOMPARE(
            demo.run({QStringLiteral("update"), QStringLiteral("a.mdb"), QStringLiteral("b.mdb")}).exitCode,
            2);
    }
};

QTEST_MAIN(TestUpdateCommand)
#include "tst_updatecommand.moc"
