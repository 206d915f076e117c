/*
 * Checks the pieces behind a JRT send: Blowfish in ECB mode, ParametroJrt's letter encoding, Crc32
 * of a file, JrtLocator and TJrt. TJrt finds the executable through QELM_JRT_PATH and writes its
 * parameter file under TMPDIR. init points both at the test's folders before each test, and
 * cleanup unsets them and the simulator's switches afterwards. initTestCase copies the simulator
 * named by QELM_JRT_SIM into a "jrt" folder and writes the send file, its CRC and an earlier
 * protocol, all shared by later tests. A send is Envia with the ten values of valores; Saida,
 * Mensagem and Campo then read the outcome.
 */
#include <cmath>
#include <optional>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "platform/Blowfish.h"
#include "platform/Crc32.h"
#include "platform/JrtLocator.h"
#include "platform/ParametroJrt.h"
#include "platform/QelmError.h"
#include "platform/Settings.h"
#include "platform/TJrt.h"
#include "support/TestFiles.h"

class TestJrt : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void blowfish_data();
    void blowfish();
    void parametro();
    void crc32();
    void naoInstalado_data();
    void naoInstalado();

    void recusas_data();
    void recusas();
    void falhaCriacao_data();
    void falhaCriacao();
    void arquivoParametros_data();
    void arquivoParametros();
    void enviaPeloSimulador();
    void parametrosAbandonados();
    void resultados_data();
    void resultados();
    void leProtocolo_data();
    void leProtocolo();

private:
    QStringList valores() const;
    void escreve(const QString &caminho, const QByteArray &conteudo);
    void usaJrt(const QString &caminho);

    // Holds every file the tests make and is removed together with the test object.
    QTemporaryDir m_dir;
    // TMPDIR during each test; the tests expect it to be empty after every send.
    QString m_temporaria;
    QString m_simulador;
    QString m_arquivoEnvio;
    // Crc32 of m_arquivoEnvio, passed as value 7 so the simulator's CRC check agrees.
    QString m_crc;
    // Its protocoloTX is loaded before a send so a test can see the send clear it.
    QString m_protocoloAnterior;
};

namespace {

// Switches read by the simulator and the recording script; cleanup unsets each so one row cannot
// leak into the next.
const QByteArray variaveisSimulador[] = {"QELM_JRT_SIM_SAIDA", "QELM_JRT_SIM_SEM_PROTOCOLO",
                                         "QELM_TEST_REGISTRO"};

// The error's text, or an empty text when the step ran through.
template <typename Passo> QString erroDe(Passo passo)
{
    try {
        passo();
    } catch (const QelmError &erro) {
        return erro.text();
    }
    // Only QelmError is caught; any other exception still fails the test.
    return {};
}

} // namespace

void TestJrt::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString pastaJrt = m_dir.filePath(QStringLiteral("jrt"));
    QVERIFY(QDir().mkpath(pastaJrt));
    // The simulator gets a folder of its own because Protocolos and Recebidos are made beside it.
    m_simulador = pastaJrt + QStringLiteral("/jrt-sim");
    QVERIFY(QFile::copy(QStringLiteral(QELM_JRT_SIM), m_simulador));
    QVERIFY(QFile::setPermissions(m_simulador, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    m_temporaria = m_dir.filePath(QStringLiteral("tmp"));
    QVERIFY(QDir().mkpath(m_temporaria));
    m_arquivoEnvio = m_dir.filePath(QStringLiteral("12345620240131101500.QEL"));
    escreve(m_arquivoEnvio, "0012345620240131\r\n99000001\r\n");
    // Computed once here, since the send file does not change afterwards.
    m_crc = Crc32::hexDoArquivo(m_arquivoEnvio);
    // Read before each send, so a test sees the send clear the fields of an earlier protocol.
    m_protocoloAnterior = m_dir.filePath(QStringLiteral("anterior.xml"));
    escreve(m_protocoloAnterior, "<protocoloEnvio><protocoloTX>1</protocoloTX></protocoloEnvio>");
}

void TestJrt::init()
{
    // Set per test so that falhaCriacao and arquivoParametros can point it elsewhere for a single
    // run.
    qputenv("TMPDIR", QFile::encodeName(m_temporaria));
    usaJrt(m_simulador);
}

void TestJrt::cleanup()
{
    for (const QByteArray &variavel : variaveisSimulador)
        qunsetenv(variavel.constData());
    qunsetenv("QELM_JRT_PATH");
    qunsetenv("TMPDIR");
    // Removing Protocolos lets resultados expect that folder to be empty after a failed send.
    QDir(QFileInfo(m_simulador).absolutePath() + QStringLiteral("/Protocolos")).removeRecursively();
}

void TestJrt::usaJrt(const QString &caminho)
{
    qputenv("QELM_JRT_PATH", QFile::encodeName(caminho));
}

void TestJrt::escreve(const QString &caminho, const QByteArray &conteudo)
{
    QFile arquivo(caminho);
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(conteudo);
}

QStringList TestJrt::valores() const
{
    // The tests replace these positions: 0 operator, 1 password, 2 send file, 3 protocol file
    // name, 7 CRC. The parameter file holds "1|" followed by these ten values joined with '|'.
    return {QStringLiteral("123456"),
            QStringLiteral("demo1234"),
            m_arquivoEnvio,
            QStringLiteral("Qelm-12345620240131101500.xml"),
            QStringLiteral("Qelm"),
            QStringLiteral("02.00.01"),
            QString(),
            m_crc,
            QStringLiteral("'0'"),
            QString()};
}

void TestJrt::blowfish_data()
{
    QTest::addColumn<QByteArray>("chave");
    QTest::addColumn<QByteArray>("claro");
    QTest::addColumn<QByteArray>("cifrado");

    // Published test vectors (hex).
    QTest::newRow("zeros") << QByteArray("0000000000000000") << QByteArray("0000000000000000")
                           << QByteArray("4EF997456198DD78");
    QTest::newRow("ones") << QByteArray("FFFFFFFFFFFFFFFF") << QByteArray("FFFFFFFFFFFFFFFF")
                          << QByteArray("51866FD5B85ECB8A");
    QTest::newRow("mixed") << QByteArray("3000000000000000") << QByteArray("1000000000000001")
                           << QByteArray("7D856F9A613063F2");
    QTest::newRow("two blocks") << QByteArray("0123456789ABCDEF")
                                << QByteArray("11111111111111111111111111111111")
                                << QByteArray("61F9C3802281B09661F9C3802281B096");
}

void TestJrt::blowfish()
{
    QFETCH(QByteArray, chave);
    QFETCH(QByteArray, claro);
    QFETCH(QByteArray, cifrado);

    const QByteArray chaveBytes = QByteArray::fromHex(chave);
    // Each vector is checked in both directions, comparing upper-case hex.
    QCOMPARE(Blowfish::cifraEcb(QByteArray::fromHex(claro), chaveBytes).toHex().toUpper(), cifrado);
    QCOMPARE(Blowfish::decifraEcb(QByteArray::fromHex(cifrado), chaveBytes).toHex().toUpper(), claro);
}

void TestJrt::parametro()
{
    // 4E F9 97 45 61 98 DD 78, each byte low nibble first.
    QCOMPARE(ParametroJrt::codifica(QByteArray(8, '\0'), QByteArray(8, '\0')),
             QByteArray("OEJPHJFEBGIJNNIH"));

    // This is the key the program itself uses, so the text round-trips the way a real parameter
    // file would.
    const QByteArray chave = Settings::instance().parameterKey().toLatin1();
    const QByteArray texto("1|123456|s3nh@|C:\\envio.QEL|Qelm-1.xml|Qelm|02.00.01||CBF43926|'0'|");
    const QByteArray letras = ParametroJrt::codifica(texto, chave);
    // Each 8-byte block becomes 16 letters. This text is 67 bytes, so it makes 9 blocks and 144
    // letters.
    QCOMPARE(letras.size(), (texto.size() + 7) / 8 * 16);
    QVERIFY(QRegularExpression(QStringLiteral("^[A-P]+$")).match(QString::fromLatin1(letras)).hasMatch());
    QCOMPARE(ParametroJrt::decodifica(letras, chave), std::optional<QByteArray>(texto));

    // Dropping two letters leaves 142, which is not a whole number of 16-letter blocks, and
    // decoding refuses it.
    QCOMPARE(ParametroJrt::decodifica(letras.left(letras.size() - 2), chave), std::nullopt);
    QByteArray foraDoAlfabeto = letras;
    // 'Q' lies outside A to P, so one such letter makes the whole text fail.
    foraDoAlfabeto[3] = 'Q';
    QCOMPARE(ParametroJrt::decodifica(foraDoAlfabeto, chave), std::nullopt);
}

void TestJrt::crc32()
{
    const QString caminho = m_dir.filePath(QStringLiteral("crc.txt"));
    escreve(caminho, "123456789");
    QCOMPARE(Crc32::hexDoArquivo(caminho), QStringLiteral("CBF43926"));
    // An empty file gives eight zeros, while a missing file throws instead of giving a value.
    escreve(caminho, "");
    QCOMPARE(Crc32::hexDoArquivo(caminho), QStringLiteral("00000000"));
    QVERIFY_THROWS_EXCEPTION(QelmError, Crc32::hexDoArquivo(m_dir.filePath(QStringLiteral("nenhum"))));
}

void TestJrt::naoInstalado_data()
{
    QTest::addColumn<QString>("caminho");

    QTest::newRow("missing file") << m_dir.filePath(QStringLiteral("jrt/nenhum"));
    // A folder at the configured path counts as not installed, the same as a missing file.
    QTest::newRow("a folder") << m_dir.filePath(QStringLiteral("jrt"));
}

void TestJrt::naoInstalado()
{
    QFETCH(QString, caminho);

    usaJrt(caminho);
    const QString texto = QStringLiteral("O JRT não está instalado ou sua instalação foi danificada!");
    QCOMPARE(erroDe([] { JrtLocator::caminhoExecutavel(); }), texto);
    QCOMPARE(erroDe([] { JrtLocator::pastaProtocolos(); }), texto);
    // Envia fails with the same text, before anything is written to the temporary folder.
    QCOMPARE(erroDe([this] { TJrt().Envia(valores()); }), texto);
    QCOMPARE(TestFiles::entries(m_temporaria), QStringList());
}

void TestJrt::recusas_data()
{
    QTest::addColumn<int>("posicao");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("mensagem");

    const QString operadora =
        QStringLiteral("O código da operadora deve conter 6 algarismos numéricos apenas.");
    // The operator must be exactly six digits: a letter, a sign, an empty value and a path are all
    // refused.
    QTest::newRow("operator with a letter") << 0 << "12a456" << operadora;
    QTest::newRow("operator signed") << 0 << "-12345" << operadora;
    QTest::newRow("operator empty") << 0 << "" << operadora;
    QTest::newRow("operator as a path") << 0 << "../123" << operadora;
    QTest::newRow("file missing") << 2 << m_dir.filePath(QStringLiteral("nenhum.QEL"))
                                  << "Erro ao abrir arquivo para envio. Código de erro do Windows: 2";
    // The value at index 1 is reported as "valor 2", because the message counts from one.
    QTest::newRow("separator in the password")
        << 1 << "a|b"
        << "O valor 2 do envio contém o caractere \"|\", que o JRT não aceita.";
    QTest::newRow("protocol name with a folder")
        << 3 << "../Qelm.xml"
        << "O nome do arquivo de protocolo \"../Qelm.xml\" não é válido.";
    QTest::newRow("protocol name empty") << 3 << ""
                                         << "O nome do arquivo de protocolo \"\" não é válido.";
    // -1 means the JRT path itself is replaced, here by the send file, which exists but cannot
    // run.
    QTest::newRow("not executable") << -1 << m_arquivoEnvio
                                    << "<JRT> Erro ao executar o JRT. Isto pode indicar que o JRT não está "
                                       "instalado \rou que sua instalação foi danificada. Verifique o código "
                                       "de erro do windows: 0";
}

void TestJrt::recusas()
{
    QFETCH(int, posicao);
    QFETCH(QString, valor);
    QFETCH(QString, mensagem);

    QStringList enviados = valores();
    if (posicao < 0)
        usaJrt(valor);
    else
        enviados[posicao] = valor;
    QCOMPARE(erroDe([&enviados] { TJrt().Envia(enviados); }), mensagem);
    // Each refusal leaves no parameter file behind.
    QCOMPARE(TestFiles::entries(m_temporaria), QStringList());
}

// System folders where no file can be created, even by root.
void TestJrt::falhaCriacao_data()
{
    QTest::addColumn<QString>("pasta");
    QTest::addColumn<QString>("motivo");

    // Creating a file fails in both folders but with different errors, and the message reports
    // each differently.
    QTest::newRow("access denied") << "/sys"
                                   << "O Windows informa que o acesso foi negado.";
    QTest::newRow("other error") << "/proc/self"
                                 << "O Windows reportou o erro de número: 2";
}

void TestJrt::falhaCriacao()
{
    QFETCH(QString, pasta);
    QFETCH(QString, motivo);
#ifndef Q_OS_LINUX
    QSKIP("Relies on Linux system folders.");
#endif
    if (!QFileInfo(pasta).isDir())
        QSKIP("This system lacks the folder.");

    // Only TMPDIR moves; JRT's own path stays as init set it.
    qputenv("TMPDIR", QFile::encodeName(pasta));
    TJrt jrt;
    const QString erro = erroDe([&jrt, this] { jrt.Envia(valores()); });
    // The message names the parameter file even though it was never created, so its name is
    // settled before creation.
    QCOMPARE(
        erro,
        QStringLiteral("Erro ao criar arquivo temporário \"%1\". \r%2").arg(jrt.ArquivoParametros(), motivo));
}

// A stand-in JRT that records how it was called: its folder, its arguments, the parameter
// file's mode and a copy of it.
void TestJrt::arquivoParametros_data()
{
    QTest::addColumn<bool>("temporariaExiste");

    QTest::newRow("temporary folder") << true;
    QTest::newRow("temporary folder missing") << false;
}

void TestJrt::arquivoParametros()
{
    QFETCH(bool, temporariaExiste);
#ifndef Q_OS_LINUX
    QSKIP("The recording stand-in is a POSIX shell script using GNU stat.");
#endif

    // Fresh folders are made for each row, since the script writes its records there.
    const QString pasta = m_dir.filePath(QStringLiteral("registrador"));
    const QString registro = m_dir.filePath(QStringLiteral("registro"));
    QDir(pasta).removeRecursively();
    QDir(registro).removeRecursively();
    QVERIFY(QDir().mkpath(pasta) && QDir().mkpath(registro));
    const QString script = pasta + QStringLiteral("/jrt");
    // The script records its working folder, its argument count, the parameter file's mode and a
    // copy of that file, then exits 9 without writing a protocol.
    escreve(script, "#!/bin/sh\n"
                    "pwd -P > \"$QELM_TEST_REGISTRO/pasta\"\n"
                    "echo $# > \"$QELM_TEST_REGISTRO/argumentos\"\n"
                    "stat -c %a \"$1\" > \"$QELM_TEST_REGISTRO/modo\"\n"
                    "cp \"$1\" \"$QELM_TEST_REGISTRO/parametros\"\n"
                    "exit 9\n");
    QVERIFY(QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    usaJrt(script);
    qputenv("QELM_TEST_REGISTRO", QFile::encodeName(registro));
    // With TMPDIR missing, the parameter file is expected in JRT's folder instead.
    if (!temporariaExiste)
        qputenv("TMPDIR", QFile::encodeName(m_dir.filePath(QStringLiteral("sem-pasta"))));

    TJrt jrt;
    jrt.LeProtocolo(m_protocoloAnterior);
    // Exit 9 with no protocol gives 0, as in the "sent, no protocol left" row of resultados, and
    // the earlier protocoloTX is cleared.
    QCOMPARE(jrt.Envia(valores()), 0);
    QCOMPARE(jrt.Campo(QStringLiteral("protocoloTX")), QString());

    const auto lido = [&registro](const char *nome) {
        QFile arquivo(registro + QLatin1Char('/') + QLatin1String(nome));
        return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray("(ausente)");
    };
    const QString pastaCanonica = QFileInfo(pasta).canonicalFilePath();
    // JRT runs from its own folder. The path is compared in canonical form because pwd -P resolves
    // links.
    QCOMPARE(QString::fromLocal8Bit(lido("pasta").trimmed()), pastaCanonica);
    QCOMPARE(lido("argumentos").trimmed(), QByteArray("1"));
    // The parameter file is readable and writable by its owner only.
    QCOMPARE(lido("modo").trimmed(), QByteArray("600"));
    const QByteArray esperado = "1|123456|demo1234|" + QFile::encodeName(m_arquivoEnvio) +
                                "|Qelm-12345620240131101500.xml|Qelm|02.00.01||" + m_crc.toLatin1() + "|'0'|";
    QCOMPARE(ParametroJrt::decodifica(lido("parametros"), Settings::instance().parameterKey().toLatin1()),
             std::optional<QByteArray>(esperado));

    const QFileInfo parametros(jrt.ArquivoParametros());
    QCOMPARE(parametros.absolutePath(),
             temporariaExiste ? QFileInfo(m_temporaria).canonicalFilePath() : pastaCanonica);
    const QRegularExpressionMatch nome =
        QRegularExpression(QStringLiteral("^123456-([0-9]+)-([0-9]{5})\\.par$")).match(parametros.fileName());
    QVERIFY2(nome.hasMatch(), qPrintable(parametros.fileName()));
    const double tick = nome.captured(1).toDouble();
    // The second number follows from the first: tick 10 gives fmod 3, 3/7 ≈ 0.43, rounded 0,
    // "00000"; tick 13 gives 6/7 ≈ 0.86, rounded 1, "00001".
    QCOMPARE(nome.captured(2).toInt(), int(std::lround(std::fmod(tick, 7.0) / 7.0)));
    // The parameter file is gone once JRT has run, wherever it was written.
    QVERIFY(!parametros.exists());
    QCOMPARE(TestFiles::entries(m_temporaria), QStringList());
    // In the fallback case the script must be the only entry left in JRT's folder.
    QCOMPARE(TestFiles::entries(pasta), QStringList{QStringLiteral("jrt")});
}

void TestJrt::enviaPeloSimulador()
{
    TJrt jrt;
    QCOMPARE(jrt.Envia(valores()), 0);

    QCOMPARE(jrt.Campo(QStringLiteral("operadora")), QStringLiteral("123456"));
    // The simulator's protocol carries back the operator, the file type and name, and the
    // application with its version.
    QCOMPARE(jrt.Campo(QStringLiteral("tipo_Arquivo")), QStringLiteral("QEL"));
    QCOMPARE(jrt.Campo(QStringLiteral("arquivo")), QStringLiteral("12345620240131101500.QEL"));
    QCOMPARE(jrt.Campo(QStringLiteral("aplicativo")), QStringLiteral("Qelm 02.00.01"));
    const QString protocolo = jrt.Campo(QStringLiteral("protocoloTX"));
    QVERIFY2(QRegularExpression(QStringLiteral("^[0-9]{14}$")).match(protocolo).hasMatch(),
             qPrintable(protocolo));
    const QDateTime data = QDateTime::fromString(jrt.Campo(QStringLiteral("dataTransmissao")),
                                                 QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    // The transmission time must lie within two minutes of now.
    QVERIFY(qAbs(data.secsTo(QDateTime::currentDateTime())) < 120);

    // The protocol is written under pastaProtocolos with the name given as value 3.
    QVERIFY(QFile::exists(JrtLocator::pastaProtocolos() + valores().at(3)));
    // The simulator files what it received under Recebidos as "<protocol>_<send file name>", with
    // the same bytes as the send file.
    const QString recebido = QFileInfo(m_simulador).absolutePath() + QStringLiteral("/Recebidos/") +
                             protocolo + QStringLiteral("_12345620240131101500.QEL");
    QCOMPARE(TestFiles::sha1(recebido), TestFiles::sha1(m_arquivoEnvio));
    QVERIFY(!QFile::exists(jrt.ArquivoParametros()));
    QCOMPARE(TestFiles::entries(m_temporaria), QStringList());
}

// A parameter file that a killed send left: the next send of its operator removes it once JRT has
// long read it, and leaves what may still be in use or is not ours.
void TestJrt::parametrosAbandonados()
{
    const QDateTime antigo = QDateTime::currentDateTime().addSecs(-3600);
    const QDateTime recente = QDateTime::currentDateTime().addSecs(-60);
    const struct {
        const char *nome;
        QDateTime modificado;
        bool fica;
    } casos[] = {
        {"123456-99-00000.par", antigo, false},
        {"123456-98-00001.par", recente, true},
        {"654321-97-00000.par", antigo, true},
        {"123456-outro.par", antigo, true},
        {"123456-96-00000.par.bak", antigo, true},
    };
    for (const auto &caso : casos) {
        const QString caminho = m_temporaria + QLatin1Char('/') + QLatin1String(caso.nome);
        escreve(caminho, "x");
        QFile arquivo(caminho);
        QVERIFY(arquivo.open(QIODevice::ReadWrite));
        // The file is reopened to set its modification time to the age the case needs.
        QVERIFY(arquivo.setFileTime(caso.modificado, QFileDevice::FileModificationTime));
    }
    TJrt jrt;
    QCOMPARE(jrt.Envia(valores()), 0);
    for (const auto &caso : casos)
        QVERIFY2(QFile::exists(m_temporaria + QLatin1Char('/') + QLatin1String(caso.nome)) == caso.fica,
                 caso.nome);
    // Files meant to stay are removed afterwards so that later tests find the temporary folder
    // empty.
    for (const auto &caso : casos)
        QFile::remove(m_temporaria + QLatin1Char('/') + QLatin1String(caso.nome));
}

void TestJrt::resultados_data()
{
    QTest::addColumn<QByteArray>("variavel");
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<int>("posicao");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<int>("esperado");
    QTest::addColumn<int>("saidaJrt");
    QTest::addColumn<QString>("mensagem");

    // Exit codes 1 to 5 map to results 2 to 6, while 0, 6 and 200 all map to 1. esperado is
    // Envia's result and saidaJrt is what Saida reports.
    const QByteArray saida("QELM_JRT_SIM_SAIDA");
    QTest::newRow("sent, no protocol left") << QByteArray("QELM_JRT_SIM_SEM_PROTOCOLO") << QByteArray("1")
                                            << -1 << QString() << 0 << 9 << QString();
    QTest::newRow("exit 1") << saida << QByteArray("1") << -1 << QString() << 2 << 1 << QString();
    QTest::newRow("exit 2") << saida << QByteArray("2") << -1 << QString() << 3 << 2 << QString();
    QTest::newRow("exit 3") << saida << QByteArray("3") << -1 << QString() << 4 << 3 << QString();
    QTest::newRow("exit 4") << saida << QByteArray("4") << -1 << QString() << 5 << 4 << QString();
    QTest::newRow("exit 5") << saida << QByteArray("5") << -1 << QString() << 6 << 5 << QString();
    QTest::newRow("exit 0") << saida << QByteArray("0") << -1 << QString() << 1 << 0 << QString();
    QTest::newRow("exit 6") << saida << QByteArray("6") << -1 << QString() << 1 << 6 << QString();
    QTest::newRow("exit 200") << saida << QByteArray("200") << -1 << QString() << 1 << 200 << QString();
    // These rows set no switch: the simulator rejects the changed value itself and gives its own
    // exit code and error text, which Mensagem returns.
    QTest::newRow("wrong password") << QByteArray() << QByteArray() << 1 << "Demo1234" << 3 << 2
                                    << "jrt-sim: senha incorreta";
    QTest::newRow("wrong CRC") << QByteArray() << QByteArray() << 7 << "00000000" << 4 << 3
                               << "jrt-sim: CRC divergente";
    QTest::newRow("five-digit operator")
        << QByteArray() << QByteArray() << 0 << "12345" << 5 << 4 << "jrt-sim: valores inválidos";
}

// The mapped result, and JRT's own code and error output as the user is told them.
void TestJrt::resultados()
{
    QFETCH(QByteArray, variavel);
    QFETCH(QByteArray, conteudo);
    QFETCH(int, posicao);
    QFETCH(QString, valor);
    QFETCH(int, esperado);
    QFETCH(int, saidaJrt);
    QFETCH(QString, mensagem);

    // An empty variable name means the row sets no simulator switch.
    if (!variavel.isEmpty())
        qputenv(variavel.constData(), conteudo);
    QStringList enviados = valores();
    if (posicao >= 0)
        enviados[posicao] = valor;

    TJrt jrt;
    jrt.LeProtocolo(m_protocoloAnterior);
    QCOMPARE(jrt.Envia(enviados), esperado);
    QCOMPARE(jrt.Saida(), saidaJrt);
    QCOMPARE(jrt.Mensagem(), mensagem);
    // After every outcome the earlier protocol's field is cleared, and no parameter or protocol
    // file remains.
    QCOMPARE(jrt.Campo(QStringLiteral("protocoloTX")), QString());
    QVERIFY(!QFile::exists(jrt.ArquivoParametros()));
    QCOMPARE(TestFiles::entries(m_temporaria), QStringList());
    QCOMPARE(TestFiles::entries(JrtLocator::pastaProtocolos()), QStringList());
}

void TestJrt::leProtocolo_data()
{
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("esperado");
    QTest::addColumn<QString>("erro");

    const QString invalido = QStringLiteral("O arquivo de protocolo \"%1\" não é um documento XML válido.");
    // A repeated element gives all its texts joined with ';', in document order.
    QTest::newRow("repeated element")
        << QByteArray("<r><protocoloTX>11</protocoloTX><x><protocoloTX>22</protocoloTX></x></r>")
        << "protocoloTX"
        << "11;22" << QString();
    // The text of nested elements is concatenated: "a", "c" and "d" give "acd".
    QTest::newRow("text of inner elements")
        << QByteArray("<r><informacoesArquivo>a<b>c</b>d</informacoesArquivo></r>") << "informacoesArquivo"
        << "acd" << QString();
    QTest::newRow("field absent") << QByteArray("<r><operadora>123456</operadora></r>") << "protocoloTX"
                                  << "" << QString();
    // The declared ISO-8859-1 encoding is honoured when the field is decoded.
    QTest::newRow("declared encoding")
        << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r><aplicativo>Sa\xfa"
                      "de</aplicativo></r>")
        << "aplicativo"
        << "Saúde" << QString();
    // Each error text carries the protocol's path in place of %1.
    QTest::newRow("not XML") << QByteArray("protocolo 2024") << "protocoloTX"
                             << "" << invalido;
    QTest::newRow("truncated") << QByteArray("<r><protocoloTX>1</protocoloTX>") << "protocoloTX"
                               << "" << invalido;
    QTest::newRow("missing") << QByteArray() << "protocoloTX"
                             << "" << QStringLiteral("Não foi possível ler o arquivo de protocolo \"%1\".");
}

void TestJrt::leProtocolo()
{
    QFETCH(QByteArray, conteudo);
    QFETCH(QString, campo);
    QFETCH(QString, esperado);
    QFETCH(QString, erro);

    const QString caminho = m_dir.filePath(QStringLiteral("protocolo.xml"));
    // The file is removed first so that the "missing" row finds nothing left by an earlier row.
    QFile::remove(caminho);
    if (!conteudo.isEmpty())
        escreve(caminho, conteudo);

    TJrt jrt;
    jrt.LeProtocolo(m_protocoloAnterior);
    QCOMPARE(erroDe([&] { jrt.LeProtocolo(caminho); }), erro.isEmpty() ? QString() : erro.arg(caminho));
    // On rows that expect an error, the field is not checked.
    if (erro.isEmpty())
        QCOMPARE(jrt.Campo(campo), esperado);
}

QTEST_MAIN(TestJrt)
#include "tst_jrt.moc"
