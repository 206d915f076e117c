/*
 * Tests what happens to plans marked for sending when a send does not finish. The command-line
 * program runs as a child process against a demo data folder, and the tests read and change its
 * SQLite data file directly between runs. One test kills a send while the simulated transmission
 * program waits on a release file, then checks what later starts record from the protocol it
 * writes. Another runs the upgrade step directly, with a scripted prompter, against bad, missing
 * or unreachable protocols. The last points the transmission program's path at nothing.
 * Environment variables set for a run are unset or restored afterwards, because child processes
 * inherit them.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include "data/TDmConexao.h"
#include "data/TdmMigracao.h"
#include "data/modules/SqlRows.h"
#include "platform/TJrt.h"
#include "support/CliProcess.h"
#include "support/DemoCopy.h"
#include "support/JrtSimCopy.h"
#include "support/ScriptedPrompter.h"

using CliProcess::cli;
using CliProcess::Run;

namespace {

// Writes the whole content or ends the test run with qFatal, so a short write counts as a failure
// and a half-written fixture never reaches the program.
void escreve(const QString &caminho, const QByteArray &conteudo)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(conteudo) != conteudo.size())
        qFatal("could not write %s", qPrintable(caminho));
}

// The rows of a query on the data file of folder, one "a|b|c" text per row. The file is opened
// for each query: a start of the program replaces it.
QStringList linhas(const QString &folder, const QString &sql)
{
    // Also used for UPDATE statements, which give no rows and so return an empty list.
    QStringList resultado;
    {
        // The inner block destroys db and query before removeDatabase, so the connection named
        // "teste" is no longer in use when it is removed and can be added again by the next call.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("teste"));
        db.setDatabaseName(QDir(folder).filePath(QStringLiteral("Requinfo.mdb")));
        if (!db.open())
            qFatal("the data file did not open");
        QSqlQuery query(db);
        if (!query.exec(sql))
            qFatal("%s", qPrintable(sql));
        while (query.next()) {
            QStringList valores;
            // Each row's columns are joined with '|', so SEQ_PLANO 15 with CD_STATUS_ENVIO 0 gives
            // "15|0"; a NULL column becomes empty text.
            for (int i = 0; i < query.record().count(); ++i)
                valores << query.value(i).toString();
            resultado << valores.join(QLatin1Char('|'));
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("teste"));
    return resultado;
}

// What the transmission program leaves for the demo file.
QByteArray protocoloXml(const QString &operadora, const QString &data, const QString &numero,
                        const QString &arquivo = QString())
{
    // The protocol number and the file element are left out only when their argument is null; an
    // empty but non-null string still writes an empty element. The "number missing" row relies on
    // the null case.
    QString xml = QStringLiteral("<?xml version=\"1.0\"?><protocoloEnvio><operadora>%1</operadora>"
                                 "<dataTransmissao>%2</dataTransmissao>")
                      .arg(operadora, data);
    if (!numero.isNull())
        xml += QStringLiteral("<protocoloTX>%1</protocoloTX>").arg(numero);
    if (!arquivo.isNull())
        xml += QStringLiteral("<arquivo>%1</arquivo>").arg(arquivo);
    return (xml + QStringLiteral("</protocoloEnvio>")).toUtf8();
}

// The file the marked plans of the table below went in.
const QString ArquivoEnviado = QStringLiteral("12345505032009140700.QEL");

// Plans 15 and 17 are the two that the tests mark; ORDER BY keeps the list order fixed so that
// lists taken before and after can be compared.
const QString Marcados =
    QStringLiteral("SELECT SEQ_PLANO, CD_STATUS_ENVIO, NR_PROTOCOLO_REGISTRO, NM_ARQ_RETORNO, NM_ARQ_ENVIO FROM TB_PLANOS "
                   "WHERE SEQ_PLANO IN (15, 17) ORDER BY SEQ_PLANO");

} // namespace

class TestTransmissaoInterrompida : public QObject {
    Q_OBJECT

private slots:
    void killedSendIsRecordedByTheNextStart();
    void untrustedProtocolWaitsAtStart_data();
    void untrustedProtocolWaitsAtStart();
    void reservedPlansWithoutTheTransmissionProgram();
};

// The sending process is killed while the stand-in still runs. A start before the stand-in ends
// keeps the marks; the start after it records the protocol exactly as the send would have, so
// the next send finds nothing left to send.
void TestTransmissaoInterrompida::killedSendIsRecordedByTheNextStart()
{
    // jrt supplies the folders the test inspects later: protocolos() for the protocol files and
    // pasta() for its Recebidos folder.
    JrtSimCopy jrt;
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("demo"));
    QCOMPARE(cli({QStringLiteral("demo"), folder}).exitCode, 0);
    // Vida Plena was sent before and released for rectification.
    linhas(folder, QStringLiteral("UPDATE TB_PLANOS SET CD_STATUS_ENVIO = 2, NR_PROTOCOLO_REGISTRO = '111' "
                                  "WHERE SEQ_PLANO = 17"));
    const QString senha = dir.filePath(QStringLiteral("senha"));
    escreve(senha, "demo1234\n");
    const QString solta = dir.filePath(QStringLiteral("solta"));
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("tmp"))));
    // TMPDIR points inside dir, so the child's temporary files fall under the temporary folder and
    // are removed with it.
    qputenv("TMPDIR", QFile::encodeName(dir.filePath(QStringLiteral("tmp"))));
    // This names the file the simulated program waits for. It signals that it is waiting by
    // creating the ".aguardando" file, and creating solta itself releases it.
    qputenv("QELM_JRT_SIM_ESPERA", QFile::encodeName(solta));
    const QStringList enviar = {
        QStringLiteral("--data-dir"),      folder, QStringLiteral("send"), QStringLiteral("--all"),
        QStringLiteral("--password-file"), senha};

    QProcess envio;
    envio.start(QStringLiteral(QELM_CLI), enviar);
    // Closing standard input makes any read by the child end at once instead of blocking the test.
    envio.closeWriteChannel();
    // Only once the marker exists is it known that the send has marked the plans and is inside the
    // transmission step, so the kill interrupts it there. The wait allows up to 60 s.
    QVERIFY(QTest::qWaitFor([&] { return QFile::exists(solta + QStringLiteral(".aguardando")); }, 60000));
    // Only the sending process dies; the simulated program keeps waiting and later writes the
    // protocol on its own.
    envio.kill();
    QVERIFY(envio.waitForFinished(10000));
    // Unset before the next cli runs, which would otherwise wait on the same release file.
    qunsetenv("QELM_JRT_SIM_ESPERA");
    qunsetenv("TMPDIR");

    // The marks left by the killed send: NM_ARQ_RETORNO is set, while the statuses are still the
    // old ones (0 for plan 15, 2 for plan 17).
    const QStringList marcados = linhas(
        folder,
        QStringLiteral("SELECT SEQ_PLANO, CD_STATUS_ENVIO FROM TB_PLANOS WHERE NM_ARQ_RETORNO IS NOT NULL"));
    QVERIFY(marcados.contains(QStringLiteral("15|0")));
    QVERIFY(marcados.contains(QStringLiteral("17|2")));

    // A start before the protocol exists must succeed and warn, and it must leave every mark
    // exactly as it found it.
    const Run antes = cli({QStringLiteral("--data-dir"), folder, QStringLiteral("info")});
    QCOMPARE(antes.exitCode, 0);
    QVERIFY2(antes.err.contains(QStringLiteral("ainda não chegou")), qPrintable(antes.err));
    QCOMPARE(linhas(folder, QStringLiteral("SELECT SEQ_PLANO, CD_STATUS_ENVIO FROM TB_PLANOS "
                                           "WHERE NM_ARQ_RETORNO IS NOT NULL")),
             marcados);

    // Writing the empty release file lets the simulated program finish and drop its protocol XML
    // into protocolos().
    escreve(solta, "");
    const QDir protocolos(jrt.protocolos());
    QVERIFY(
        QTest::qWaitFor([&] { return !protocolos.entryList({QStringLiteral("*.xml")}).isEmpty(); }, 60000));
    QFile arquivoProtocolo(protocolos.filePath(protocolos.entryList({QStringLiteral("*.xml")}).first()));
    QVERIFY(arquivoProtocolo.open(QIODevice::ReadOnly));
    // The number is read now because the next start consumes the file.
    const QString protocolo =
        TJrt::CamposDoProtocolo(arquivoProtocolo.readAll(), QString()).value(QStringLiteral("protocoloTX"));
    arquivoProtocolo.close();

    // This start finds the protocol. It must clear every mark and give plan 15 status 1 with the
    // new number, while plan 17 keeps '111' and gets the new number as a resend.
    const Run depois = cli({QStringLiteral("--data-dir"), folder, QStringLiteral("info")});
    QCOMPARE(depois.exitCode, 0);
    QVERIFY2(!depois.err.contains(QStringLiteral("aguardam")), qPrintable(depois.err));
    QCOMPARE(
        linhas(folder, QStringLiteral("SELECT COUNT(*) FROM TB_PLANOS WHERE NM_ARQ_RETORNO IS NOT NULL")),
        QStringList{QStringLiteral("0")});
    for (const QString &linha : marcados) {
        const QString seq = linha.section(QLatin1Char('|'), 0, 0);
        // With a new protocol of, say, "2009001", plan 15 must read "1|2009001" and plan 17
        // "1|111".
        const QString esperado =
            seq == QLatin1String("17") ? QStringLiteral("1|111") : QStringLiteral("1|") + protocolo;
        QCOMPARE(linhas(folder, QStringLiteral("SELECT CD_STATUS_ENVIO, NR_PROTOCOLO_REGISTRO FROM TB_PLANOS "
                                               "WHERE SEQ_PLANO = %1")
                                    .arg(seq)),
                 QStringList{esperado});
    }
    QCOMPARE(linhas(folder, QStringLiteral("SELECT SEQ_PLANO, NR_PROTOCOLO_REENVIO FROM TB_PLANOS_PROTOCOLOS "
                                           "WHERE SEQ_PLANO = 17")),
             QStringList{QStringLiteral("17|") + protocolo});
    // The recorded protocol file is removed from the folder.
    QCOMPARE(protocolos.entryList(QDir::Files), QStringList());

    // A second send finds nothing left: it exits with 1, prints no protocol, and Recebidos still
    // holds only the one file from the killed send.
    const Run denovo = cli(enviar);
    QCOMPARE(denovo.exitCode, 1);
    QVERIFY2(!denovo.out.contains(QStringLiteral("Protocolo:")), qPrintable(denovo.out));
    QCOMPARE(QDir(jrt.pasta() + QStringLiteral("/Recebidos")).entryList(QDir::Files).size(), 1);
}

// Each row pairs a protocol file (or none) and whether the program is installed with the text the
// single warning must contain.
void TestTransmissaoInterrompida::untrustedProtocolWaitsAtStart_data()
{
    QTest::addColumn<QByteArray>("protocolo");
    QTest::addColumn<bool>("jrtInstalado");
    QTest::addColumn<QString>("motivo");
    const QString operadora = QStringLiteral("123455");
    const QString data = QStringLiteral("05/03/2009 14:08:00");
    // A sound protocol, used only where the program itself is missing, so that this is the one
    // reason left.
    const QByteArray bom = protocoloXml(operadora, data, QStringLiteral("2009001"), ArquivoEnviado);
    // An empty protocol means no file is written, so the start sees a protocol that has not
    // arrived.
    QTest::newRow("not arrived") << QByteArray() << true << "ainda não chegou";
    QTest::newRow("not XML") << QByteArray("protocoloTX: 2009001") << true << "XML";
    QTest::newRow("number missing") << protocoloXml(operadora, data, QString()) << true << "protocoloTX";
    // 31 digits, one more than the 30 the message gives as the column's width.
    QTest::newRow("number longer than its column")
        << protocoloXml(operadora, data, QString(31, QLatin1Char('7'))) << true << "mais de 30 caracteres";
    // Month 13 cannot parse.
    QTest::newRow("date that does not parse")
        << protocoloXml(operadora, QStringLiteral("05/13/2009"), QStringLiteral("2009001")) << true
        << "data válida";
    // The operator 654321 differs from 123455, the one the other rows use.
    QTest::newRow("another operator")
        << protocoloXml(QStringLiteral("654321"), data, QStringLiteral("2009001")) << true << "654321";
    // The file named differs from ArquivoEnviado, the file the marked plans record.
    QTest::newRow("another file")
        << protocoloXml(operadora, data, QStringLiteral("2009001"),
                        QStringLiteral("C:\\KDV\\12345505032009150000.QEL"))
        << true << "12345505032009150000.QEL";
    QTest::newRow("transmission program missing") << bom << false << "O JRT não está instalado";
}

// A start that finds no trustworthy protocol for its marks says so once and goes on; the marks
// stay until a sound protocol arrives, which the next start records.
void TestTransmissaoInterrompida::untrustedProtocolWaitsAtStart()
{
    QFETCH(QByteArray, protocolo);
    QFETCH(bool, jrtInstalado);
    QFETCH(QString, motivo);
    ScriptedPrompter prompter;
    JrtSimCopy jrt;
    DemoCopy demo;
    // The protocol file's name, stored in NM_ARQ_RETORNO of both marked plans.
    const QString nome = QStringLiteral("Qelm-12345520090305140709.xml");
    // Emptied so that the count of zero afterwards shows that nothing was recorded.
    demo.exec(QStringLiteral("DELETE FROM TB_PLANOS_PROTOCOLOS"));
    demo.exec(QStringLiteral("UPDATE TB_PLANOS SET CD_STATUS_ENVIO = 0, NR_PROTOCOLO_REGISTRO = NULL, "
                             "NM_ARQ_RETORNO = ?, NM_ARQ_ENVIO = ? WHERE SEQ_PLANO = 15"),
              {nome, ArquivoEnviado});
    demo.exec(QStringLiteral("UPDATE TB_PLANOS SET CD_STATUS_ENVIO = 2, NR_PROTOCOLO_REGISTRO = '111', "
                             "NM_ARQ_RETORNO = ?, NM_ARQ_ENVIO = ? WHERE SEQ_PLANO = 17"),
              {nome, ArquivoEnviado});
    QVERIFY(QDir().mkpath(jrt.protocolos()));
    const QString caminho = jrt.protocolos() + QLatin1Char('/') + nome;
    if (!protocolo.isEmpty())
        escreve(caminho, protocolo);
    // Saved so it can be restored after the start; other tests in the run still need the real
    // path.
    const QByteArray instalado = qgetenv("QELM_JRT_PATH");
    if (!jrtInstalado)
        qputenv("QELM_JRT_PATH", QFile::encodeName(jrt.pasta() + QStringLiteral("/removido")));
    const QSqlDatabase db = demo.conexao().ADOConnection();
    const auto planos = [&db] {
        QStringList lista;
        for (const QVariantMap &linha : SqlRows::read(db, Marcados))
            lista << QStringList{linha.value(QStringLiteral("SEQ_PLANO")).toString(),
                                 linha.value(QStringLiteral("CD_STATUS_ENVIO")).toString(),
                                 linha.value(QStringLiteral("NR_PROTOCOLO_REGISTRO")).toString(),
                                 linha.value(QStringLiteral("NM_ARQ_RETORNO")).toString(),
                                 linha.value(QStringLiteral("NM_ARQ_ENVIO")).toString()}
                         .join(QLatin1Char('|'));
        return lista;
    };
    const QStringList antes = planos();

    // The upgrade step runs the start's check of marked plans directly; its messages go to
    // prompter.
    TdmMigracao(demo.conexao()).AtualizaEstrutura();
    qputenv("QELM_JRT_PATH", instalado);
    QCOMPARE(prompter.messages.size(), 1);
    QCOMPARE(prompter.messages.first().kind, Prompter::Kind::Warning);
    const QString texto = prompter.messages.first().text;
    // When the program is present the warning gives the protocol's full path; when it is missing
    // it gives only the stored name.
    QVERIFY2(texto.contains(motivo) && texto.contains(jrtInstalado ? caminho : nome), qPrintable(texto));
    QVERIFY(texto.contains(QStringLiteral("Não envie estes planos novamente")));
    QCOMPARE(planos(), antes);
    QCOMPARE(SqlRows::read(db, QStringLiteral("SELECT * FROM TB_PLANOS_PROTOCOLOS")).size(), 0);
    // A rejected protocol file is left where it is, and none is created when none was written.
    QCOMPARE(QFile::exists(caminho), !protocolo.isEmpty());

    // Second round: a sound protocol whose number has blanks around it and whose file name carries
    // a folder.
    prompter.messages.clear();
    // The file named with its folder, as the transmission program may write it.
    escreve(caminho, protocoloXml(QStringLiteral("123455"), QStringLiteral("05/03/2009 14:08:00"),
                                  QStringLiteral(" 2009001 "), QStringLiteral("C:\\KDV\\") + ArquivoEnviado));
    // In the "transmission program missing" row the path was restored above, so this start sees
    // the program.
    TdmMigracao(demo.conexao()).AtualizaEstrutura();
    QVERIFY(prompter.messages.isEmpty());
    // The padded number is stored trimmed; "15|1|2009001||" means status 1, the new number and
    // both marks cleared (NULL reads as empty).
    QCOMPARE(planos(), (QStringList{QStringLiteral("15|1|2009001||"), QStringLiteral("17|1|111||")}));
    const QList<QVariantMap> reenvios = SqlRows::read(
        db, QStringLiteral(
                "SELECT SEQ_PLANO, NR_PROTOCOLO_REENVIO, DT_PROTOCOLO_REENVIO FROM TB_PLANOS_PROTOCOLOS"));
    QCOMPARE(reenvios.size(), 1);
    QCOMPARE(QStringList({reenvios.first().value(QStringLiteral("SEQ_PLANO")).toString(),
                          reenvios.first().value(QStringLiteral("NR_PROTOCOLO_REENVIO")).toString(),
                          reenvios.first().value(QStringLiteral("DT_PROTOCOLO_REENVIO")).toString()}),
             (QStringList{"17", "2009001", "2009-03-05 14:08:00"}));
    // Once recorded, the protocol file is removed.
    QVERIFY(!QFile::exists(caminho));
}

// Reserved plans whose transmission program is gone stop no command: each start warns and keeps
// the marks, and the user can still check the plans and release them.
void TestTransmissaoInterrompida::reservedPlansWithoutTheTransmissionProgram()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("demo"));
    QCOMPARE(cli({QStringLiteral("demo"), folder}).exitCode, 0);
    // A first start upgrades the demo's file, which adds the column of the sent file's name.
    QCOMPARE(cli({QStringLiteral("--data-dir"), folder, QStringLiteral("info")}).exitCode, 0);
    linhas(folder, QStringLiteral("UPDATE TB_PLANOS SET NM_ARQ_RETORNO = 'Qelm-12345520090305140709.xml', "
                                  "NM_ARQ_ENVIO = '12345505032009140700.QEL' WHERE SEQ_PLANO IN (15, 17)"));
    const QString senha = dir.filePath(QStringLiteral("senha"));
    escreve(senha, "demo1234\n");
    // Pointing at a path inside dir that is never created makes the program appear missing for
    // every command below.
    qputenv("QELM_JRT_PATH", QFile::encodeName(dir.filePath(QStringLiteral("jrt-removido"))));
    const QString marcados =
        QStringLiteral("SELECT COUNT(*) FROM TB_PLANOS WHERE NM_ARQ_RETORNO IS NOT NULL OR NM_ARQ_ENVIO IS NOT NULL");

    // Neither command may fail with exit code 2. Each must warn with the protocol's name and the
    // missing program, and the two marks must still be there.
    for (const QString &comando : {QStringLiteral("info"), QStringLiteral("check")}) {
        const Run run = cli({QStringLiteral("--data-dir"), folder, comando});
        QVERIFY2(run.exitCode != 2, qPrintable(comando + run.err));
        QVERIFY2(run.err.contains(QStringLiteral("Qelm-12345520090305140709.xml")) &&
                     run.err.contains(QStringLiteral("O JRT não está instalado")),
                 qPrintable(run.err));
        QCOMPARE(linhas(folder, marcados), QStringList{QStringLiteral("2")});
    }
    // --release-pending clears the marks even though the program is missing, and the warning still
    // appears.
    const Run envio = cli({QStringLiteral("--data-dir"), folder, QStringLiteral("send"), QStringLiteral("--all"),
                           QStringLiteral("--password-file"), senha, QStringLiteral("--release-pending")});
    // Unset before the checks, so an early return from a failed check cannot leave the variable
    // set for later tests.
    qunsetenv("QELM_JRT_PATH");
    QVERIFY2(envio.err.contains(QStringLiteral("O JRT não está instalado")), qPrintable(envio.err));
    QCOMPARE(linhas(folder, marcados), QStringList{QStringLiteral("0")});
}

QTEST_MAIN(TestTransmissaoInterrompida)
#include "tst_transmissaointerrompida.moc"
