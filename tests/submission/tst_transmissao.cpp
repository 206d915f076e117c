/*
 * Tests TransmissaoArquivo, which sends the file written by a send run through the jrt-sim
 * transmission program and then records the returned protocol on each sent plan. The Transmissao
 * fixture runs a first check and a send for plans 15, 16 and 17. Each attempt gets a new
 * TransmissaoArquivo built from the resulting TEnvio list, and Confirma takes the password and
 * returns whether the protocol was recorded. Tests then check the plans' status and protocol
 * columns, the re-send rows in TB_PLANOS_PROTOCOLOS, the errors listed by the export module and
 * the messages captured by the scripted prompter. The QELM_JRT_SIM_* variables change what the
 * program does, and cleanup unsets the three the tests use.
 */
#include <QDir>
#include <QFile>
#include <QtTest>

#include "data/TDmConexao.h"
#include "data/modules/SqlRows.h"
#include "platform/QelmError.h"
#include "platform/Relogio.h"
#include "submission/ExecucaoEnvio.h"
#include "submission/ListaEnvio.h"
#include "submission/TDmExportacao.h"
#include "submission/TransmissaoArquivo.h"
#include "FixtureEnvio.h"
#include "support/DemoModules.h"
#include "support/JrtSimCopy.h"
#include "support/ScriptedPrompter.h"

namespace {

// A send run over the completed demo: Clássico Estadual, Master Empresarial (with its two splits)
// and Vida Plena, the last sent before (status 2), written to the file and ready to transmit.
struct Transmissao : FixtureEnvio {
    // Gives the program's folder, where a Recebidos folder appears once a file arrives, and the
    // folder protocols are read from.
    JrtSimCopy jrt;
    // Five entries after the constructor: 15, 16 with splits 18 and 19, then 17.
    QList<TEnvio> envios;

    Transmissao()
    {
        // Runs before Carrega, so plan 17 is loaded with a registration protocol and is sent as a
        // re-send.
        modulos.demo.exec(
            QStringLiteral("UPDATE TB_PLANOS SET CD_STATUS_ENVIO = 2, NR_PROTOCOLO_REGISTRO = '111', "
                           "DT_PROTOCOLO_REGISTRO = '2008-01-02 00:00:00' WHERE SEQ_PLANO = 17"));
        lista.Carrega();
        // The first check must run before ticking, since Alterna refuses inconsistent plans.
        // Ticking 16 brings its two splits into the send.
        execucao.ExecutarCritica(ExecucaoEnvio::Modo::PrimeiraCritica);
        for (int i = 0; i < lista.tamanho(); ++i) {
            if (QList<int>{15, 16, 17}.contains(lista.linhas().at(i).Seq_Plano))
                lista.Alterna(i);
        }
        envios = execucao.ExecutarCritica(ExecucaoEnvio::Modo::Envio).envios;
        // Clears the send run's messages, so the tests count only what the transmission shows.
        prompter.messages.clear();
    }

    // NM_ARQ_RETORNO holds the protocol file name while that protocol is pending. The tests expect
    // it to be null once a protocol is recorded.
    QVariantMap plano(int seq)
    {
        return SqlRows::first(
            modulos.demo.conexao().ADOConnection(),
            QStringLiteral("SELECT CD_STATUS_ENVIO, NR_PROTOCOLO_REGISTRO, DT_PROTOCOLO_REGISTRO, "
                           "NM_ARQ_RETORNO FROM TB_PLANOS WHERE SEQ_PLANO = ?"),
            {seq});
    }
    // Each recorded re-send adds one row, so the list shows how many protocols a re-sent plan got.
    QStringList reenvios(int seq)
    {
        QStringList protocolos;
        for (const QVariantMap &linha : SqlRows::read(
                 modulos.demo.conexao().ADOConnection(),
                 QStringLiteral("SELECT NR_PROTOCOLO_REENVIO FROM TB_PLANOS_PROTOCOLOS WHERE SEQ_PLANO = ?"),
                 {seq}))
            protocolos << linha.value(QStringLiteral("NR_PROTOCOLO_REENVIO")).toString();
        return protocolos;
    }
    // Joins field and error as "field|error" so that whole error lists can be compared in order.
    QStringList campos() const
    {
        QStringList lista;
        for (const ErroCarga &erro : exportacao.cdsErrosCarga())
            lista << erro.NomeCampo + QLatin1Char('|') + erro.NomeErro;
        return lista;
    }
};

// Tests match this as a prefix, since the success message goes on after it.
const QString Sucesso = QStringLiteral("ARQUIVO ENVIADO COM SUCESSO.");
// Name of the protocol file for the demo run, built from the operator code and the fixed clock.
const QString ProtocoloDaDemo = QStringLiteral("Qelm-12345520090305140709.xml");

// A protocol as the transmission program writes it, for the file of the demo run.
QByteArray protocoloXml(const QString &operadora, const QString &arquivo, const QString &data,
                        const QString &numero)
{
    // A null number leaves the protocoloTX element out. An empty or blank one still writes it,
    // which lets the data rows tell "missing" from "empty".
    QString xml = QStringLiteral("<?xml version=\"1.0\"?><protocoloEnvio><operadora>%1</operadora>"
                                 "<arquivo>%2</arquivo><dataTransmissao>%3</dataTransmissao>")
                      .arg(operadora, arquivo, data);
    if (!numero.isNull())
        xml += QStringLiteral("<protocoloTX>%1</protocoloTX>").arg(numero);
    return (xml + QStringLiteral("</protocoloEnvio>")).toUtf8();
}

} // namespace

class TestTransmissao : public QObject {
    Q_OBJECT

private slots:
    void init() { Relogio::fixa(QDateTime(QDate(2009, 3, 5), QTime(14, 7, 9))); }
    void cleanup()
    {
        Relogio::fixa(std::nullopt);
        qunsetenv("QELM_JRT_SIM_SAIDA");
        qunsetenv("QELM_JRT_SIM_SEM_PROTOCOLO");
        qunsetenv("QELM_JRT_SIM_PROTOCOLO");
    }

    void sendRecordsTheProtocolOnEveryPlan();
    void refusalsStopBeforeSending_data();
    void refusalsStopBeforeSending();
    void failedTransmissionRecordsTheFailure_data();
    void failedTransmissionRecordsTheFailure();
    void missingTransmissionProgram();
    void untrustedProtocolRecordsNothing_data();
    void untrustedProtocolRecordsNothing();
    void markedPlansAreSentAgainOnlyWhenReleased();
    void damagedFileIsRefusedBeforeSending();
};

void TestTransmissao::sendRecordsTheProtocolOnEveryPlan()
{
    Transmissao t;
    // The five entries are plans 15, 16, 18, 19 and 17.
    QCOMPARE(t.envios.size(), 5);
    TransmissaoArquivo transmissao(t.modulos.demo.conexao(), t.exportacao, t.operadora, t.envios);
    QVERIFY(transmissao.Confirma(QStringLiteral("demo1234"), QStringLiteral("0")));

    // Only the main plans 15, 16 and 17 are counted. The splits are not.
    QCOMPARE(transmissao.planosPrincipais(), 3);
    // Follows the order of the send entries, with the re-sent 17 last.
    QCOMPARE(transmissao.planosEnviados(), (QStringList{"15", "16", "18", "19", "17"}));
    const QString protocolo = transmissao.protocolo();
    QVERIFY(!protocolo.isEmpty());
    QVERIFY(transmissao.dataHora().isValid());
    for (const int seq : {15, 16, 18, 19}) {
        const QVariantMap plano = t.plano(seq);
        QCOMPARE(plano.value(QStringLiteral("CD_STATUS_ENVIO")).toInt(), 1);
        QCOMPARE(plano.value(QStringLiteral("NR_PROTOCOLO_REGISTRO")).toString(), protocolo);
        // Recording the protocol clears the pending protocol file name.
        QVERIFY(plano.value(QStringLiteral("NM_ARQ_RETORNO")).isNull());
    }
    // A re-send keeps the first protocol and adds a row.
    const QVariantMap reenviado = t.plano(17);
    QCOMPARE(reenviado.value(QStringLiteral("CD_STATUS_ENVIO")).toInt(), 1);
    QCOMPARE(reenviado.value(QStringLiteral("NR_PROTOCOLO_REGISTRO")).toString(), QStringLiteral("111"));
    QCOMPARE(t.reenvios(17), QStringList{protocolo});

    QCOMPARE(t.prompter.messages.size(), 1);
    QVERIFY(t.prompter.messages.first().text.startsWith(Sucesso));
    // The protocol file is not left in the protocol folder after it has been recorded.
    QVERIFY(QDir(t.jrt.protocolos()).entryList(QDir::Files).isEmpty());
    QVERIFY(t.exportacao.cdsErrosCarga().isEmpty());
}

void TestTransmissao::refusalsStopBeforeSending_data()
{
    QTest::addColumn<QString>("senha");
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QString>("mensagem");
    // Three spaces count as a blank password.
    QTest::newRow("blank password") << "   " << QString() << "É obrigatório o preenchimento da senha!";
    // Only the first entry's file name is changed. That is enough for the extension check to
    // refuse.
    QTest::newRow("other extension") << "demo1234"
                                     << "12345505032009140709.TXT"
                                     << "Somente é permitido transmitir arquivos com extensão .QEL";
}

void TestTransmissao::refusalsStopBeforeSending()
{
    QFETCH(QString, senha);
    QFETCH(QString, arquivo);
    QFETCH(QString, mensagem);
    Transmissao t;
    // An empty column keeps the real file name.
    if (!arquivo.isEmpty())
        t.envios.first().arquivo = arquivo;
    TransmissaoArquivo transmissao(t.modulos.demo.conexao(), t.exportacao, t.operadora, t.envios);
    QVERIFY(!transmissao.Confirma(senha, QStringLiteral("0")));
    QCOMPARE(t.prompter.messages.size(), 1);
    QCOMPARE(t.prompter.messages.first().text, mensagem);
    // The plan keeps status 0, the status it had after the send run.
    QCOMPARE(t.plano(15).value(QStringLiteral("CD_STATUS_ENVIO")).toInt(), 0);
    // No Recebidos folder means the program never received the file.
    QVERIFY(QDir(t.jrt.pasta()).entryList({QStringLiteral("Recebidos")}, QDir::Dirs).isEmpty());
}

void TestTransmissao::failedTransmissionRecordsTheFailure_data()
{
    QTest::addColumn<QString>("senha");
    QTest::addColumn<QByteArray>("variavel");
    QTest::addColumn<QByteArray>("valor");
    QTest::addColumn<QString>("falha");
    // Each failing row's message begins with this text. Its CR pairs separate it from the
    // program's own report.
    const QString arquivo =
        QStringLiteral("O JRT não enviou o arquivo \"12345505032009140709.QEL\" para a KDV.\r\r");
    // With no variable set, the wrong password is refused by the program itself, whose message is
    // passed on.
    QTest::newRow("wrong password") << "errada" << QByteArray() << QByteArray()
                                    << arquivo + "Mensagem do JRT: jrt-sim: senha incorreta";
    QTest::newRow("refused without a word")
        << "demo1234" << QByteArray("QELM_JRT_SIM_SAIDA") << QByteArray("4")
        << arquivo + "O JRT terminou com o código 4, sem mensagem.";
    // The program exits normally but returns no protocol. Confirma still returns false and the
    // failure is listed, while the message begins with the success text and falhaEnvio is empty.
    QTest::newRow("sent without a protocol")
        << "demo1234" << QByteArray("QELM_JRT_SIM_SEM_PROTOCOLO") << QByteArray("1") << QString();
}

// The plans stay unsent, the failure is listed and the user told what the transmission program
// reported; the dialog stays open, and the next try lists nothing of the one before.
void TestTransmissao::failedTransmissionRecordsTheFailure()
{
    QFETCH(QString, senha);
    QFETCH(QByteArray, variavel);
    QFETCH(QByteArray, valor);
    QFETCH(QString, falha);
    Transmissao t;
    // An earlier error from the check. The transmission must keep it and replace only its own
    // entry.
    t.exportacao.RegistrarErro(QStringLiteral("Nota Técnica"), QStringLiteral("refused by the check"), {});
    if (!variavel.isEmpty())
        qputenv(variavel.constData(), valor);
    TransmissaoArquivo transmissao(t.modulos.demo.conexao(), t.exportacao, t.operadora, t.envios);
    QVERIFY(!transmissao.Confirma(senha, QStringLiteral("0")));

    QCOMPARE(t.campos(), (QStringList{QStringLiteral("Nota Técnica|refused by the check"),
                                      QStringLiteral("Envio de Dados|Não foi possível enviar o arquivo "
                                                     "\"12345505032009140709.QEL\" para a KDV.")}));
    // The transmission error refers to no line of the file, so it is recorded with -1.
    QCOMPARE(t.exportacao.cdsErrosCarga().last().linhaArquivo.toInt(), -1);
    // Nothing was recorded, so no main plan counts.
    QCOMPARE(transmissao.planosPrincipais(), 0);
    for (const int seq : {15, 16, 18})
        QCOMPARE(t.plano(seq).value(QStringLiteral("CD_STATUS_ENVIO")).toInt(), 0);
    QCOMPARE(transmissao.falhaEnvio(), falha);
    QCOMPARE(t.prompter.messages.size(), 1);
    if (falha.isEmpty()) {
        QVERIFY(t.prompter.messages.first().text.startsWith(Sucesso));
    } else {
        QCOMPARE(t.prompter.messages.first().text, falha);
        QCOMPARE(t.prompter.messages.first().kind, Prompter::Kind::Error);
    }

    // The same object is retried after the variable is removed. That try succeeds, drops the
    // previous Envio de Dados entry and resets falhaEnvio.
    if (!variavel.isEmpty())
        qunsetenv(variavel.constData());
    QVERIFY(transmissao.Confirma(QStringLiteral("demo1234"), QStringLiteral("0")));
    QCOMPARE(t.campos(), QStringList{QStringLiteral("Nota Técnica|refused by the check")});
    QCOMPARE(transmissao.falhaEnvio(), QString());
}

// Sending fails with the generic message; looking for the protocol folder afterwards raises the
// installation error, which the main window shows.
void TestTransmissao::missingTransmissionProgram()
{
    Transmissao t;
    // Points the program path at a folder that does not exist. This variable is not among those
    // unset in cleanup.
    qputenv("QELM_JRT_PATH", QFile::encodeName(t.jrt.pasta() + QStringLiteral("/nao-existe")));
    TransmissaoArquivo transmissao(t.modulos.demo.conexao(), t.exportacao, t.operadora, t.envios);
    try {
        // Confirma shows the generic message and then throws QelmError instead of returning.
        transmissao.Confirma(QStringLiteral("demo1234"), QStringLiteral("0"));
        QFAIL("the missing program went unnoticed");
    } catch (const QelmError &erro) {
        QCOMPARE(erro.text(), QStringLiteral("O JRT não está instalado ou sua instalação foi danificada!"));
    }
    QCOMPARE(t.prompter.messages.size(), 1);
    QCOMPARE(t.prompter.messages.first().text,
             QStringLiteral("Houve um erro no envio do arquivo para a KDV. \r\rPor favor, tente novamente."));
    // The plan keeps status 0 after the exception.
    QCOMPARE(t.plano(15).value(QStringLiteral("CD_STATUS_ENVIO")).toInt(), 0);
}

void TestTransmissao::untrustedProtocolRecordsNothing_data()
{
    QTest::addColumn<QByteArray>("protocolo");
    QTest::addColumn<QString>("motivo");
    // Each row breaks a single element of an otherwise matching protocol, and motivo is a piece of
    // text the message must contain.
    const QString operadora = QStringLiteral("123455");
    const QString arquivo = QStringLiteral("12345505032009140709.QEL");
    const QString data = QStringLiteral("05/03/2009 14:08:00");
    QTest::newRow("number missing") << protocoloXml(operadora, arquivo, data, QString()) << "protocoloTX";
    QTest::newRow("number empty") << protocoloXml(operadora, arquivo, data, QStringLiteral("  "))
                                  << "protocoloTX";
    // The closing and opening tags inside the number give the protocol two protocoloTX elements.
    QTest::newRow("two numbers") << protocoloXml(operadora, arquivo, data,
                                                 QStringLiteral("1</protocoloTX><protocoloTX>2"))
                                 << "mais de um número";
    // Thirty-one characters, one more than the limit named in the message.
    QTest::newRow("number longer than its column")
        << protocoloXml(operadora, arquivo, data, QString(31, QLatin1Char('7'))) << "mais de 30 caracteres";
    // The day does not exist in that month, so the date fails although its format matches.
    QTest::newRow("date that does not parse")
        << protocoloXml(operadora, arquivo, QStringLiteral("31/02/2009 14:08:00"), QStringLiteral("2009001"))
        << "não é uma data válida";
    QTest::newRow("another operator")
        << protocoloXml(QStringLiteral("654321"), arquivo, data, QStringLiteral("2009001"))
        << "operadora \"654321\"";
    // The file is compared by its name, so a full path naming another run's file is refused.
    QTest::newRow("another file") << protocoloXml(operadora,
                                                  QStringLiteral("C:\\KDV\\12345504032009100000.QEL"), data,
                                                  QStringLiteral("2009001"))
                                  << "12345504032009100000.QEL";
    QTest::newRow("not XML") << QByteArray("protocoloTX: 2009001") << "XML";
}

// The stand-in received the file but its protocol cannot be trusted: nothing is recorded, the
// marks and the protocol file stay, and the user is told not to send again before checking.
void TestTransmissao::untrustedProtocolRecordsNothing()
{
    QFETCH(QByteArray, protocolo);
    QFETCH(QString, motivo);
    Transmissao t;
    // The file the program is told, through QELM_JRT_SIM_PROTOCOLO, to return as its protocol.
    const QString pronto = t.jrt.pasta() + QStringLiteral("/pronto.xml");
    QFile arquivo(pronto);
    QVERIFY(arquivo.open(QIODevice::WriteOnly) && arquivo.write(protocolo) == protocolo.size());
    arquivo.close();
    qputenv("QELM_JRT_SIM_PROTOCOLO", QFile::encodeName(pronto));

    TransmissaoArquivo transmissao(t.modulos.demo.conexao(), t.exportacao, t.operadora, t.envios);
    QVERIFY(!transmissao.Confirma(QStringLiteral("demo1234"), QStringLiteral("0")));

    // The protocol file is kept as pending instead of being discarded.
    QVERIFY(transmissao.protocoloPendente());
    QCOMPARE(transmissao.planosPrincipais(), 0);
    for (const int seq : {15, 16, 18, 19, 17}) {
        const QVariantMap plano = t.plano(seq);
        // Plan 17 keeps status 2 and the others status 0. All five plans are marked with the
        // protocol file name.
        QCOMPARE(plano.value(QStringLiteral("CD_STATUS_ENVIO")).toInt(), seq == 17 ? 2 : 0);
        QCOMPARE(plano.value(QStringLiteral("NM_ARQ_RETORNO")).toString(), ProtocoloDaDemo);
    }
    QCOMPARE(t.plano(17).value(QStringLiteral("NR_PROTOCOLO_REGISTRO")).toString(), QStringLiteral("111"));
    QVERIFY(t.reenvios(17).isEmpty());
    // The refused protocol stays in the protocol folder under the demo name, and the message gives
    // its native path.
    const QString caminho = t.jrt.protocolos() + QLatin1Char('/') + ProtocoloDaDemo;
    QVERIFY(QFile::exists(caminho));

    QCOMPARE(t.prompter.messages.size(), 1);
    const QString texto = t.prompter.messages.first().text;
    QVERIFY2(texto.contains(QStringLiteral("pode ter chegado à KDV")), qPrintable(texto));
    QVERIFY2(texto.contains(motivo), qPrintable(texto));
    QVERIFY(texto.contains(QDir::toNativeSeparators(caminho)));
    QVERIFY(texto.contains(QStringLiteral("Não envie estes planos novamente")));
    // Unlike the send failures, this message does not invite the user to try again.
    QVERIFY(!texto.contains(QStringLiteral("tente novamente")));
}

// Plans still marked by a transmission whose protocol was refused are not sent again unless
// the user releases them; once released they are sent and recorded as usual.
void TestTransmissao::markedPlansAreSentAgainOnlyWhenReleased()
{
    Transmissao t;
    const QString pronto = t.jrt.pasta() + QStringLiteral("/pronto.xml");
    qputenv("QELM_JRT_SIM_PROTOCOLO", QFile::encodeName(pronto));
    QFile arquivo(pronto);
    // Text that is not XML, so the first attempt refuses its protocol and leaves the plans marked.
    QVERIFY(arquivo.open(QIODevice::WriteOnly) && arquivo.write("protocolo ilegível") > 0);
    arquivo.close();
    TransmissaoArquivo primeira(t.modulos.demo.conexao(), t.exportacao, t.operadora, t.envios);
    QVERIFY(!primeira.Confirma(QStringLiteral("demo1234"), QStringLiteral("0")));
    // Unset now, so the later attempts get a normal protocol.
    qunsetenv("QELM_JRT_SIM_PROTOCOLO");
    const auto recebidos = [&t] {
        return QDir(t.jrt.pasta() + QStringLiteral("/Recebidos")).entryList(QDir::Files).size();
    };
    // Counts the files the program has received. The first attempt delivered one.
    QCOMPARE(recebidos(), 1);

    t.prompter.messages.clear();
    // Answers the confirmation asked before marked plans are sent again.
    t.prompter.answers.enqueue(Prompter::No);
    TransmissaoArquivo recusada(t.modulos.demo.conexao(), t.exportacao, t.operadora, t.envios);
    // Refused: the program is not run, so the received count stays at 1 and the mark stays.
    QVERIFY(!recusada.Confirma(QStringLiteral("demo1234"), QStringLiteral("0")));
    QCOMPARE(t.prompter.messages.size(), 1);
    QCOMPARE(t.prompter.messages.first().kind, Prompter::Kind::Confirmation);
    QVERIFY(t.prompter.messages.first().text.contains(ProtocoloDaDemo));
    QCOMPARE(recebidos(), 1);
    QCOMPARE(t.plano(15).value(QStringLiteral("NM_ARQ_RETORNO")).toString(), ProtocoloDaDemo);

    // Accepting releases the plans. They are sent and recorded, and the mark is cleared.
    t.prompter.answers.enqueue(Prompter::Yes);
    TransmissaoArquivo liberada(t.modulos.demo.conexao(), t.exportacao, t.operadora, t.envios);
    QVERIFY(liberada.Confirma(QStringLiteral("demo1234"), QStringLiteral("0")));
    QCOMPARE(recebidos(), 2);
    QCOMPARE(t.plano(15).value(QStringLiteral("CD_STATUS_ENVIO")).toInt(), 1);
    QCOMPARE(t.plano(17).value(QStringLiteral("CD_STATUS_ENVIO")).toInt(), 1);
    QCOMPARE(t.reenvios(17), QStringList{liberada.protocolo()});
    QVERIFY(t.plano(17).value(QStringLiteral("NM_ARQ_RETORNO")).isNull());
}


// A file changed after it was written is read again and refused before the transmission program
// runs: the plans keep their state and the refusal is listed with the run's errors.
void TestTransmissao::damagedFileIsRefusedBeforeSending()
{
    Transmissao t;
    // The folder and the file name are joined directly, so DiretorioAplicacao must end with a
    // separator.
    QFile arquivo(t.modulos.demo.conexao().DiretorioAplicacao() + t.envios.first().arquivo);
    QVERIFY(arquivo.open(QIODevice::ReadOnly));
    QByteArray bytes = arquivo.readAll();
    arquivo.close();
    // Finds the CR before the trailer line. Removing it leaves the previous line ending in LF
    // alone.
    const qsizetype trailer = bytes.lastIndexOf("\r\n99");
    QVERIFY(trailer > 0);
    bytes.remove(trailer, 1); // the line before the trailer ends in LF alone
    QVERIFY(arquivo.open(QIODevice::WriteOnly) && arquivo.write(bytes) == bytes.size());
    arquivo.close();

    TransmissaoArquivo transmissao(t.modulos.demo.conexao(), t.exportacao, t.operadora, t.envios);
    // Confirma reads the file again before running the program and refuses it because of the
    // changed line ending.
    QVERIFY(!transmissao.Confirma(QStringLiteral("demo1234"), QStringLiteral("0")));

    QCOMPARE(transmissao.problemasArquivo().total(), 1);
    QCOMPARE(transmissao.problemasArquivo().lista().first().mensagem,
             QStringLiteral("linha terminada só com LF, sem o CR"));
    QCOMPARE(t.campos(), QStringList{QStringLiteral("Envio de Dados|O arquivo \"12345505032009140709.QEL\" tem 1 "
                                                    "problema(s) e não foi enviado para a KDV.")});
    // The refusal is only listed with the run's errors. No message is shown.
    QVERIFY(t.prompter.messages.isEmpty());
    for (const int seq : {15, 16, 17, 18}) {
        // Compared with != 1 because plan 17 already had status 2.
        QVERIFY(t.plano(seq).value(QStringLiteral("CD_STATUS_ENVIO")).toInt() != 1);
        QVERIFY(t.plano(seq).value(QStringLiteral("NM_ARQ_RETORNO")).isNull());
    }
    // No Recebidos folder, so the program was never run with the file.
    QVERIFY(QDir(t.jrt.pasta()).entryList({QStringLiteral("Recebidos")}, QDir::Dirs).isEmpty());
}

QTEST_MAIN(TestTransmissao)
#include "tst_transmissao.moc"
