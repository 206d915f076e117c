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
#include "support/DemoModules.h"
#include "support/JrtSimCopy.h"
#include "support/ScriptedPrompter.h"

namespace {

// A send run over the completed demo: Clássico Estadual, Master Empresarial (with its two splits)
// and Vida Plena, the last sent before (status 2), written to the file and ready to transmit.
struct Transmissao {
    ScriptedPrompter prompter;
    JrtSimCopy jrt;
    DemoModules modulos;
    TDmExportacao exportacao{modulos.demo.conexao()};
    TOperadora operadora = modulos.reqInfo.Operadora();
    ListaEnvio lista{modulos.demo.conexao()};
    ExecucaoEnvio execucao{modulos.demo.conexao(), operadora, modulos.plano, modulos.info, exportacao, lista};
    QList<TEnvio> envios;

    Transmissao()
    {
        modulos.demo.completaParaEnvio();
        modulos.demo.exec(
            QStringLiteral("UPDATE TB_PLANOS SET CD_STATUS_ENVIO = 2, NR_PROTOCOLO_REGISTRO = '111', "
                           "DT_PROTOCOLO_REGISTRO = '2008-01-02 00:00:00' WHERE SEQ_PLANO = 17"));
        lista.Carrega();
        execucao.ExecutarCritica(ExecucaoEnvio::Modo::PrimeiraCritica);
        for (int i = 0; i < lista.tamanho(); ++i) {
            if (QList<int>{15, 16, 17}.contains(lista.linhas().at(i).Seq_Plano))
                lista.Alterna(i);
        }
        envios = execucao.ExecutarCritica(ExecucaoEnvio::Modo::Envio).envios;
        prompter.messages.clear();
    }

    QVariantMap plano(int seq)
    {
        return SqlRows::first(
            modulos.demo.conexao().ADOConnection(),
            QStringLiteral("SELECT CD_STATUS_ENVIO, NR_PROTOCOLO_REGISTRO, DT_PROTOCOLO_REGISTRO, "
                           "NM_ARQ_RETORNO FROM TB_PLANOS WHERE SEQ_PLANO = ?"),
            {seq});
    }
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
    QStringList campos() const
    {
        QStringList lista;
        for (const ErroCarga &erro : exportacao.cdsErrosCarga())
            lista << erro.NomeCampo + QLatin1Char('|') + erro.NomeErro;
        return lista;
    }
};

const QString Sucesso = QStringLiteral("ARQUIVO ENVIADO COM SUCESSO.");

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
    }

    void sendRecordsTheProtocolOnEveryPlan();
    void refusalsStopBeforeSending_data();
    void refusalsStopBeforeSending();
    void failedTransmissionRecordsTheFailure_data();
    void failedTransmissionRecordsTheFailure();
    void missingTransmissionProgram();
};

void TestTransmissao::sendRecordsTheProtocolOnEveryPlan()
{
    Transmissao t;
    QCOMPARE(t.envios.size(), 5);
    TransmissaoArquivo transmissao(t.modulos.demo.conexao(), t.exportacao, t.operadora, t.envios);
    QVERIFY(transmissao.Confirma(QStringLiteral("demo1234"), QStringLiteral("0")));

    QCOMPARE(transmissao.planosPrincipais(), 3);
    QCOMPARE(transmissao.planosEnviados(), (QStringList{"15", "16", "18", "19", "17"}));
    const QString protocolo = transmissao.protocolo();
    QVERIFY(!protocolo.isEmpty());
    QVERIFY(transmissao.dataHora().isValid());
    for (const int seq : {15, 16, 18, 19}) {
        const QVariantMap plano = t.plano(seq);
        QCOMPARE(plano.value(QStringLiteral("CD_STATUS_ENVIO")).toInt(), 1);
        QCOMPARE(plano.value(QStringLiteral("NR_PROTOCOLO_REGISTRO")).toString(), protocolo);
        QVERIFY(plano.value(QStringLiteral("NM_ARQ_RETORNO")).isNull());
    }
    // A re-send keeps the first protocol and adds a row.
    const QVariantMap reenviado = t.plano(17);
    QCOMPARE(reenviado.value(QStringLiteral("CD_STATUS_ENVIO")).toInt(), 1);
    QCOMPARE(reenviado.value(QStringLiteral("NR_PROTOCOLO_REGISTRO")).toString(), QStringLiteral("111"));
    QCOMPARE(t.reenvios(17), QStringList{protocolo});

    QCOMPARE(t.prompter.messages.size(), 1);
    QVERIFY(t.prompter.messages.first().text.startsWith(Sucesso));
    QVERIFY(QDir(t.jrt.protocolos()).entryList(QDir::Files).isEmpty());
    QVERIFY(t.exportacao.cdsErrosCarga().isEmpty());
}

void TestTransmissao::refusalsStopBeforeSending_data()
{
    QTest::addColumn<QString>("senha");
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("blank password") << "   " << QString() << "É obrigatório o preenchimento da senha!";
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
    if (!arquivo.isEmpty())
        t.envios.first().arquivo = arquivo;
    TransmissaoArquivo transmissao(t.modulos.demo.conexao(), t.exportacao, t.operadora, t.envios);
    QVERIFY(!transmissao.Confirma(senha, QStringLiteral("0")));
    QCOMPARE(t.prompter.messages.size(), 1);
    QCOMPARE(t.prompter.messages.first().text, mensagem);
    QCOMPARE(t.plano(15).value(QStringLiteral("CD_STATUS_ENVIO")).toInt(), 0);
    QVERIFY(QDir(t.jrt.pasta()).entryList({QStringLiteral("Recebidos")}, QDir::Dirs).isEmpty());
}

void TestTransmissao::failedTransmissionRecordsTheFailure_data()
{
    QTest::addColumn<QString>("senha");
    QTest::addColumn<QByteArray>("variavel");
    QTest::addColumn<bool>("avisoDeSucesso");
    QTest::newRow("wrong password") << "errada" << QByteArray() << false;
    QTest::newRow("sent without a protocol")
        << "demo1234" << QByteArray("QELM_JRT_SIM_SEM_PROTOCOLO") << true;
}

// The plans stay unsent, the failure is listed, and the dialog stays open for another try.
void TestTransmissao::failedTransmissionRecordsTheFailure()
{
    QFETCH(QString, senha);
    QFETCH(QByteArray, variavel);
    QFETCH(bool, avisoDeSucesso);
    Transmissao t;
    if (!variavel.isEmpty())
        qputenv(variavel.constData(), "1");
    TransmissaoArquivo transmissao(t.modulos.demo.conexao(), t.exportacao, t.operadora, t.envios);
    QVERIFY(!transmissao.Confirma(senha, QStringLiteral("0")));

    QCOMPARE(t.campos(), QStringList{QStringLiteral("Envio de Dados|Não foi possível enviar o arquivo "
                                                    "\"12345505032009140709.QEL\" para a KDV.")});
    QCOMPARE(t.exportacao.cdsErrosCarga().first().linhaArquivo.toInt(), -1);
    QCOMPARE(transmissao.planosPrincipais(), 0);
    for (const int seq : {15, 16, 18})
        QCOMPARE(t.plano(seq).value(QStringLiteral("CD_STATUS_ENVIO")).toInt(), 0);
    QCOMPARE(t.prompter.messages.size(), avisoDeSucesso ? 1 : 0);
    if (avisoDeSucesso)
        QVERIFY(t.prompter.messages.first().text.startsWith(Sucesso));
}

// Sending fails with the generic message; looking for the protocol folder afterwards raises the
// installation error, which the main window shows.
void TestTransmissao::missingTransmissionProgram()
{
    Transmissao t;
    qputenv("QELM_JRT_PATH", QFile::encodeName(t.jrt.pasta() + QStringLiteral("/nao-existe")));
    TransmissaoArquivo transmissao(t.modulos.demo.conexao(), t.exportacao, t.operadora, t.envios);
    try {
        transmissao.Confirma(QStringLiteral("demo1234"), QStringLiteral("0"));
        QFAIL("the missing program went unnoticed");
    } catch (const QelmError &erro) {
        QCOMPARE(erro.text(), QStringLiteral("O JRT não está instalado ou sua instalação foi danificada!"));
    }
    QCOMPARE(t.prompter.messages.size(), 1);
    QCOMPARE(t.prompter.messages.first().text,
             QStringLiteral("Houve um erro no envio do arquivo para a KDV. \r\rPor favor, tente novamente."));
    QCOMPARE(t.plano(15).value(QStringLiteral("CD_STATUS_ENVIO")).toInt(), 0);
}

QTEST_MAIN(TestTransmissao)
#include "tst_transmissao.moc"
