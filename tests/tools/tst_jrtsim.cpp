/*
 * Starts the executable named by QELM_JRT_SIM as a separate process on a parameter file written
 * here, then checks its exit code and what it leaves in the Protocolos and Recebidos folders.
 * initTestCase copies the executable into its own jrt folder and writes the submission file whose
 * CRC the parameters carry. Each test joins the values from valores into a pipe-separated line,
 * enciphers it with the parameter key from Settings, and runs it through executa. cleanup removes
 * both output folders after every test and data row, so each starts with neither.
 */
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "platform/Crc32.h"
#include "platform/ParametroJrt.h"
#include "platform/Settings.h"
#include "platform/TJrt.h"
#include "support/TestFiles.h"

// Runs the transmission stand-in directly on parameter files made here, to check what it accepts
// and refuses without the adapter's own checks in the way.
class TestJrtSim : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void saidas_data();
    void saidas();
    void protocolosDistintos();
    void atraso();

private:
    QStringList valores() const;
    int executa(const QByteArray &parametros, const QProcessEnvironment &ambiente = {});
    QString protocolos() const { return m_pasta + QStringLiteral("/Protocolos"); }
    QString recebidos() const { return m_pasta + QStringLiteral("/Recebidos"); }

    QTemporaryDir m_dir;
    QString m_pasta;
    QString m_simulador;
    QString m_arquivoEnvio;
    QByteArray m_chave;
};

namespace {

void escreve(const QString &caminho, const QByteArray &conteudo)
{
    QFile arquivo(caminho);
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(conteudo);
}

} // namespace

void TestJrtSim::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_pasta = m_dir.filePath(QStringLiteral("jrt"));
    QVERIFY(QDir().mkpath(m_pasta));
    // The copy sits in the jrt folder, whose Protocolos and Recebidos subfolders the tests
    // inspect.
    m_simulador = m_pasta + QStringLiteral("/jrt-sim");
    QVERIFY(QFile::copy(QStringLiteral(QELM_JRT_SIM), m_simulador));
    // The owner execute bit is set explicitly so QProcess can start the copy.
    QVERIFY(QFile::setPermissions(m_simulador, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    m_arquivoEnvio = m_dir.filePath(QStringLiteral("12345620240131101500.QEL"));
    escreve(m_arquivoEnvio, "0012345620240131\r\n99000001\r\n");
    // envio.txt holds the same bytes as the .QEL file. The "not a submission file" row passes it
    // and expects exit 4, so only the name differs between the two.
    escreve(m_dir.filePath(QStringLiteral("envio.txt")), "0012345620240131\r\n99000001\r\n");
    // Read once; every enciphered parameter file in this test uses this key.
    m_chave = Settings::instance().parameterKey().toLatin1();
}

void TestJrtSim::cleanup()
{
    QDir(protocolos()).removeRecursively();
    QDir(recebidos()).removeRecursively();
}

QStringList TestJrtSim::valores() const
{
    // Ten values in a fixed order, which rows in saidas_data replace by index. Going by the row
    // names, index 0 is the operator, 1 the password, 2 the submission file path, 3 the protocol
    // file name, 7 the CRC computed here, and 9 the last field.
    return {QStringLiteral("123456"),
            QStringLiteral("demo1234"),
            m_arquivoEnvio,
            QStringLiteral("Qelm-1.xml"),
            QStringLiteral("Qelm"),
            QStringLiteral("02.00.01"),
            QString(),
            Crc32::hexDoArquivo(m_arquivoEnvio),
            QStringLiteral("'0'"),
            QString()};
}

int TestJrtSim::executa(const QByteArray &parametros, const QProcessEnvironment &ambiente)
{
    // Every run overwrites the same envio.par next to the submission file.
    const QString arquivo = m_dir.filePath(QStringLiteral("envio.par"));
    escreve(arquivo, parametros);
    QProcess simulador;
    QProcessEnvironment completo = QProcessEnvironment::systemEnvironment();
    // Row variables are added on top of the full system environment, so the process keeps
    // everything it would normally inherit.
    completo.insert(ambiente);
    simulador.setProcessEnvironment(completo);
    simulador.start(m_simulador, {arquivo});
    // A process that exceeds the 30-second wait or crashes answers -1, which matches no expected
    // exit code in the rows.
    if (!simulador.waitForFinished(30000) || simulador.exitStatus() != QProcess::NormalExit)
        return -1;
    return simulador.exitCode();
}

void TestJrtSim::saidas_data()
{
    QTest::addColumn<int>("posicao");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("variavel");
    QTest::addColumn<int>("saida");
    QTest::addColumn<bool>("recebido");
    QTest::addColumn<bool>("protocolo");

    // An empty variable means no extra environment is set.
    const QString semVariavel;
    // posicao -1 keeps every value from valores, -2 writes valor unenciphered as the whole file,
    // and 0 or more replaces that one value.
    QTest::newRow("accepted") << -1 << QString() << semVariavel << 9 << true << true;
    QTest::newRow("accepted, no protocol asked")
        << -1 << QString() << "QELM_JRT_SIM_SEM_PROTOCOLO" << 9 << true << false;
    QTest::newRow("exit forced") << -1 << QString() << "QELM_JRT_SIM_SAIDA=3" << 3 << false << false;
    QTest::newRow("custom password") << 1 << "s3nh@"
                                     << "QELM_JRT_SIM_SENHA=s3nh@" << 9 << true << true;
    QTest::newRow("wrong password") << 1 << "Demo1234" << semVariavel << 2 << false << false;
    QTest::newRow("wrong CRC") << 7 << "CBF43926" << semVariavel << 3 << false << false;
    QTest::newRow("CRC not hexadecimal") << 7 << "not-hex" << semVariavel << 4 << false << false;
    QTest::newRow("operator of five digits") << 0 << "12345" << semVariavel << 4 << false << false;
    QTest::newRow("not a submission file")
        << 2 << m_dir.filePath(QStringLiteral("envio.txt")) << semVariavel << 4 << false << false;
    QTest::newRow("file missing") << 2 << m_dir.filePath(QStringLiteral("nenhum.QEL")) << semVariavel << 5
                                  << false << false;
    QTest::newRow("protocol name with a folder")
        << 3 << "../Qelm-1.xml" << semVariavel << 4 << false << false;
    QTest::newRow("protocol name parent") << 3 << ".." << semVariavel << 4 << false << false;
    QTest::newRow("extra field") << 9 << "a|b" << semVariavel << 4 << false << false;
    // The plain text "1|123456" is written as is, without ParametroJrt::codifica, and exit 4 is
    // expected.
    QTest::newRow("not enciphered") << -2 << "1|123456" << semVariavel << 4 << false << false;
}

void TestJrtSim::saidas()
{
    QFETCH(int, posicao);
    QFETCH(QString, valor);
    QFETCH(QString, variavel);
    QFETCH(int, saida);
    QFETCH(bool, recebido);
    QFETCH(bool, protocolo);

    QStringList enviados = valores();
    if (posicao >= 0)
        enviados[posicao] = valor;
    // The line is "1|" followed by the ten values, where empty values leave adjacent bars, for
    // example "…|02.00.01||<crc>|'0'|".
    const QByteArray texto = "1|" + enviados.join(QLatin1Char('|')).toUtf8();
    const QByteArray parametros = posicao == -2 ? valor.toLatin1() : ParametroJrt::codifica(texto, m_chave);
    QProcessEnvironment ambiente;
    if (!variavel.isEmpty())
        ambiente.insert(variavel.section(QLatin1Char('='), 0, 0), variavel.section(QLatin1Char('='), 1));

    QCOMPARE(executa(parametros, ambiente), saida);
    // Only the presence of something in Recebidos is checked, not its name.
    QCOMPARE(!TestFiles::entries(recebidos()).isEmpty(), recebido);
    QCOMPARE(TestFiles::entries(protocolos()),
             protocolo ? QStringList{QStringLiteral("Qelm-1.xml")} : QStringList());
    // The protocol must appear only in Protocolos, never in the temporary folder that holds
    // envio.par.
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("Qelm-1.xml"))));
}

void TestJrtSim::protocolosDistintos()
{
    const QByteArray parametros =
        ParametroJrt::codifica("1|" + valores().join(QLatin1Char('|')).toUtf8(), m_chave);
    const QString caminho = protocolos() + QStringLiteral("/Qelm-1.xml");
    QStringList numeros;
    // The same parameters run twice, each followed by reading protocoloTX through TJrt from the
    // same path. cleanup does not run between the two runs, so the second file replaces the first.
    for (int envio = 0; envio < 2; ++envio) {
        QCOMPARE(executa(parametros), 9);
        TJrt leitor;
        leitor.LeProtocolo(caminho);
        numeros.append(leitor.Campo(QStringLiteral("protocoloTX")));
    }
    QVERIFY2(numeros.at(0) != numeros.at(1), qPrintable(numeros.join(QLatin1Char(' '))));
}

// A slow JRT, as when the user takes time in its window.
void TestJrtSim::atraso()
{
    const QByteArray parametros =
        ParametroJrt::codifica("1|" + valores().join(QLatin1Char('|')).toUtf8(), m_chave);
    QElapsedTimer relogio;
    relogio.start();
    QProcessEnvironment lento;
    // The delay variable asks for 400 ms. Elapsed time covers the whole executa call, so it must
    // be at least 400 when the delay is honoured and the run still exits with 9.
    lento.insert(QStringLiteral("QELM_JRT_SIM_ATRASO_MS"), QStringLiteral("400"));
    QCOMPARE(executa(parametros, lento), 9);
    QVERIFY(relogio.elapsed() >= 400);
}

QTEST_MAIN(TestJrtSim)
#include "tst_jrtsim.moc"
