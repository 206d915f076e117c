#include <csignal>
#include <optional>
#include <sys/resource.h>

#include <QDir>
#include <QProcess>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QtTest>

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
        QVERIFY(QDir().mkpath(dados));
        const QString arquivoDados = QDir(dados).filePath(QStringLiteral("Requinfo.mdb"));
        const qint64 tamanho = QFileInfo(QDir(demo).filePath(QStringLiteral("Requinfo.mdb"))).size();

        QProcess cli;
        std::optional<Tmpfs> tmpfs;
        if (m_tmpfs) {
            tmpfs.emplace(dados, tamanho + livres + 64 * KiB);
            QVERIFY(tmpfs->montado());
        } else {
            // A file may not grow past the data file's size plus the free space; SIGXFSZ would
            // kill the program where the full disk makes a write fail.
            const rlim_t limite = rlim_t(tamanho + livres);
            cli.setChildProcessModifier([limite] {
                std::signal(SIGXFSZ, SIG_IGN);
                const rlimit tamanhoMaximo{limite, limite};
                setrlimit(RLIMIT_FSIZE, &tamanhoMaximo);
            });
        }
        QVERIFY(QFile::copy(QDir(demo).filePath(QStringLiteral("Requinfo.mdb")), arquivoDados));
        if (m_tmpfs)
            enche(dados, livres);

        cli.start(QStringLiteral(QELM_CLI),
                  {QStringLiteral("--data-dir"), dados, QStringLiteral("send"), QStringLiteral("--all"),
                   QStringLiteral("--password-file"), senha});
        QVERIFY(cli.waitForFinished(120000));
        const QString saida = QString::fromUtf8(cli.readAllStandardOutput());
        const QString erros = QString::fromUtf8(cli.readAllStandardError());
        // What the next start will find, journal included, kept before the tmpfs goes.
        const QString depois = trabalho.filePath(QStringLiteral("depois"));
        QVERIFY(QDir().mkpath(depois));
        for (const QString &nome : QDir(dados).entryList(QDir::Files)) {
            if (nome != QLatin1String("enchimento"))
                QVERIFY(QFile::copy(QDir(dados).filePath(nome), QDir(depois).filePath(nome)));
        }
        tmpfs.reset();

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
};

QTEST_GUILESS_MAIN(TestDiscoCheio)
#include "tst_discocheio.moc"
