#include <csignal>
#include <optional>
#include <sys/resource.h>

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QtTest>

#include "bench/generator/ImportFileGenerator.h"
#include "platform/SqlConnection.h"
#include "support/CliProcess.h"
#include "support/JrtSimCopy.h"

namespace {

constexpr qint64 KiB = 1024;

bool run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// Leaves `livres` bytes free on the file system of folder.
void enche(const QString &folder, qint64 livres)
{
    QFile enchimento(QDir(folder).filePath(QStringLiteral("enchimento")));
    QVERIFY(enchimento.open(QIODevice::WriteOnly));
    const qint64 sobra = QStorageInfo(folder).bytesAvailable() - livres;
    const QByteArray bloco(int(4 * KiB), '\0');
    for (qint64 escrito = 0; escrito + bloco.size() <= sobra; escrito += bloco.size())
        QVERIFY(enchimento.write(bloco) == bloco.size() && enchimento.flush());
}

// A tmpfs of the given size on folder while the object lives.
class Tmpfs {
public:
    Tmpfs(const QString &folder, qint64 bytes) : m_folder(folder)
    {
        m_montado = run(QStringLiteral("mount"),
                        {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                         QStringLiteral("size=%1k").arg(bytes / KiB), QStringLiteral("tmpfs"), folder});
    }
    ~Tmpfs()
    {
        if (m_montado)
            run(QStringLiteral("umount"), {m_folder});
    }
    Tmpfs(const Tmpfs &) = delete;
    Tmpfs &operator=(const Tmpfs &) = delete;
    bool montado() const { return m_montado; }

private:
    QString m_folder;
    bool m_montado = false;
};

// The data folder `dados` holding a copy of `origem` with only `livres` bytes left to grow, and the
// command that runs on it: a tmpfs where the machine lets us mount one, else a limit on the size
// of the files the command may grow.
class PastaCheia {
public:
    PastaCheia(bool tmpfs, const QString &origem, const QString &dados, qint64 livres)
    {
        QVERIFY(QDir().mkpath(dados));
        const qint64 tamanho = QFileInfo(origem).size();
        if (tmpfs) {
            m_tmpfs.emplace(dados, tamanho + livres + 64 * KiB);
            QVERIFY(m_tmpfs->montado());
        } else {
            // SIGXFSZ would kill the program where the full disk makes a write fail.
            const rlim_t limite = rlim_t(tamanho + livres);
            m_cli.setChildProcessModifier([limite] {
                std::signal(SIGXFSZ, SIG_IGN);
                const rlimit tamanhoMaximo{limite, limite};
                setrlimit(RLIMIT_FSIZE, &tamanhoMaximo);
            });
        }
        QVERIFY(QFile::copy(origem, QDir(dados).filePath(QStringLiteral("Requinfo.mdb"))));
        if (tmpfs)
            enche(dados, livres);
    }

    // Runs qelm-cli with arguments to its end; then the folder's files, journal included, are
    // copied to `depois` and the tmpfs goes.
    void executa(const QStringList &argumentos, const QString &dados, const QString &depois)
    {
        m_cli.start(QStringLiteral(QELM_CLI), argumentos);
        QVERIFY(m_cli.waitForFinished(120000));
        saida = QString::fromUtf8(m_cli.readAllStandardOutput());
        erros = QString::fromUtf8(m_cli.readAllStandardError());
        QVERIFY(QDir().mkpath(depois));
        for (const QString &nome : QDir(dados).entryList(QDir::Files)) {
            if (nome != QLatin1String("enchimento"))
                QVERIFY(QFile::copy(QDir(dados).filePath(nome), QDir(depois).filePath(nome)));
        }
        m_tmpfs.reset();
    }

    const QProcess &cli() const { return m_cli; }
    QString saida;
    QString erros;

private:
    QProcess m_cli;
    std::optional<Tmpfs> m_tmpfs;
};

// The establishments added to the demo's 30, as the next start finds them.
int importados(const QString &arquivo)
{
    const SqlConnection db(arquivo, SqlConnection::Mode::ReadWrite); // may roll a journal back
    QSqlQuery contagem = db.exec(QStringLiteral("SELECT COUNT(*) - 30 FROM TB_Estab_Saude"));
    return contagem.next() ? contagem.value(0).toInt() : -1;
}

QString integridade(const QString &arquivo)
{
    const SqlConnection db(arquivo, SqlConnection::Mode::ReadWrite); // may roll a journal back
    QSqlQuery check = db.exec(QStringLiteral("PRAGMA integrity_check"));
    return check.next() ? check.value(0).toString() : QString();
}

} // namespace

// qelm-cli send on a disk that fills up while it writes: a small tmpfs where the machine lets us
// mount one, else a limit on the size of the files the program may grow. Whatever the moment the
// space runs out, the program ends by itself (no abort), says that the disk is full, and leaves
// the data file sound.
class TestDiscoCheio : public QObject {
    Q_OBJECT

private:
    bool m_tmpfs = false;

private slots:
    void initTestCase()
    {
        const QTemporaryDir teste;
        m_tmpfs = Tmpfs(teste.path(), 64 * KiB).montado();
        qInfo("%s", m_tmpfs ? "tmpfs" : "limite de tamanho de arquivo (RLIMIT_FSIZE)");
    }

    void sendEndsCleanly_data()
    {
        QTest::addColumn<qint64>("livres");
        // With nothing free even the folder's lock file cannot be written.
        for (const qint64 livres : {0, 4, 8, 16, 32, 64, 128, 256, 512})
            QTest::addRow("%lld KiB livres", livres) << livres * KiB;
    }

    void sendEndsCleanly()
    {
        QFETCH(qint64, livres);
        JrtSimCopy jrt;
        QTemporaryDir trabalho;
        const QString demo = trabalho.filePath(QStringLiteral("demo"));
        QCOMPARE(CliProcess::cli({QStringLiteral("demo"), demo}).exitCode, 0);
        // A file started once, as users have it: later starts write nothing before the send.
        QCOMPARE(CliProcess::cli({QStringLiteral("--data-dir"), demo, QStringLiteral("info")}).exitCode, 0);
        const QString senha = trabalho.filePath(QStringLiteral("senha"));
        {
            QFile arquivo(senha);
            QVERIFY(arquivo.open(QIODevice::WriteOnly));
            arquivo.write("demo1234\n");
        }
        const QString dados = trabalho.filePath(QStringLiteral("dados"));
        const QString depois = trabalho.filePath(QStringLiteral("depois"));
        PastaCheia pasta(m_tmpfs, QDir(demo).filePath(QStringLiteral("Requinfo.mdb")), dados, livres);
        pasta.executa({QStringLiteral("--data-dir"), dados, QStringLiteral("send"), QStringLiteral("--all"),
                       QStringLiteral("--password-file"), senha},
                      dados, depois);
        if (QTest::currentTestFailed())
            return;
        const QProcess &cli = pasta.cli();
        const QString &saida = pasta.saida;
        const QString &erros = pasta.erros;
        QVERIFY2(cli.exitStatus() == QProcess::NormalExit, qPrintable(erros));
        QVERIFY2(!erros.contains(QStringLiteral("terminate called")), qPrintable(erros));
        QVERIFY2(!erros.contains(QStringLiteral("Unknown error"), Qt::CaseInsensitive), qPrintable(erros));
        QVERIFY2(!erros.contains(QStringLiteral("mal formado")), qPrintable(erros));
        if (cli.exitCode() == 0) {
            QVERIFY(saida.contains(QStringLiteral("Protocolo: ")));
        } else {
            QVERIFY2(erros.contains(QStringLiteral("disco está cheio")) ||
                         erros.contains(QStringLiteral("erro de leitura ou gravação no disco")),
                     qPrintable(erros + saida));
        }
        QCOMPARE(integridade(QDir(depois).filePath(QStringLiteral("Requinfo.mdb"))), QStringLiteral("ok"));
    }

    void importCountsCommittedRowsOnly_data()
    {
        QTest::addColumn<qint64>("livres");
        // A batch of establishments takes about 2 MB: none, one or two batches fit.
        for (const qint64 livres : {256, 1024, 3072, 6144})
            QTest::addRow("%lld KiB livres", livres) << livres * KiB;
    }

    // The establishment import on a disk that fills up: what it says it included is what the data
    // file holds afterwards.
    void importCountsCommittedRowsOnly()
    {
        QFETCH(qint64, livres);
        QTemporaryDir trabalho;
        const QString demo = trabalho.filePath(QStringLiteral("demo"));
        QCOMPARE(CliProcess::cli({QStringLiteral("demo"), demo}).exitCode, 0);
        QCOMPARE(CliProcess::cli({QStringLiteral("--data-dir"), demo, QStringLiteral("info")}).exitCode, 0);
        const QString arquivo = trabalho.filePath(QStringLiteral("estab.txt"));
        ImportFileGenerator::write(arquivo, trabalho.filePath(QStringLiteral("estab.csv")), 20000, 31);
        const QString dados = trabalho.filePath(QStringLiteral("dados"));
        const QString depois = trabalho.filePath(QStringLiteral("depois"));

        PastaCheia pasta(m_tmpfs, QDir(demo).filePath(QStringLiteral("Requinfo.mdb")), dados, livres);
        pasta.executa({QStringLiteral("--data-dir"), dados, QStringLiteral("import-establishments"), arquivo}, dados,
                      depois);
        if (QTest::currentTestFailed())
            return;

        QVERIFY2(pasta.cli().exitStatus() == QProcess::NormalExit, qPrintable(pasta.erros));
        QVERIFY2(!pasta.erros.contains(QStringLiteral("Unknown error"), Qt::CaseInsensitive) &&
                     !pasta.erros.contains(QStringLiteral("database or disk is full")),
                 qPrintable(pasta.erros));
        const QRegularExpression contagem(QStringLiteral("(\\d+) linha\\(s\\) lida\\(s\\): (\\d+) incluída\\(s\\)"));
        const QRegularExpressionMatch dito = contagem.match(pasta.saida);
        if (!dito.hasMatch()) {
            // Refused before reading a line: nothing may have been written.
            QVERIFY2(pasta.erros.contains(QStringLiteral("disco está cheio")), qPrintable(pasta.erros + pasta.saida));
            QCOMPARE(importados(QDir(depois).filePath(QStringLiteral("Requinfo.mdb"))), 0);
            return;
        }
        // The generated file has lines the checks refuse (exit code 1 then); a run the disk cut
        // short says why.
        if (dito.captured(1).toInt() < 20000)
            QVERIFY2(pasta.erros.contains(QStringLiteral("disco está cheio")), qPrintable(pasta.erros + pasta.saida));
        QCOMPARE(importados(QDir(depois).filePath(QStringLiteral("Requinfo.mdb"))), dito.captured(2).toInt());
    }
};

QTEST_GUILESS_MAIN(TestDiscoCheio)
#include "tst_discocheio.moc"
