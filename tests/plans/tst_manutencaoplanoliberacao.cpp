/*
 * Qt Test cases for LiberaRetificacao and PlanosTransfCancel. LiberaRetificacao lists sent plans
 * and, by registration number, moves them to status 2. PlanosTransfCancel lists transferred and
 * cancelled plans and builds their status texts. The Cenario reads plans and their status through
 * plain SQL. Its envia helper loads ListaEnvio and records a protocol through
 * TransmissaoArquivo::GravaProtocolo, so a test can send, release and send again in one database.
 * The status values seen in the checks are 0 for never sent, 1 after sending and 2 after release.
 */
#include <QtTest>

#include "data/TDmConexao.h"
#include "data/modules/SqlRows.h"
#include "plans/LiberaRetificacao.h"
#include "plans/ManutencaoPlano.h"
#include "plans/PlanosTransfCancel.h"
#include "submission/ListaEnvio.h"
#include "submission/TransmissaoArquivo.h"
#include "support/DemoModules.h"

namespace {

struct Cenario {
    DemoModules modulos;
    // Built from modulos, so modulos must stay declared above it.
    LiberaRetificacao liberacao{modulos.demo.conexao(), modulos.reqInfo.Operadora()};

    QVariant valor(const QString &sql, const QVariantList &params = {})
    {
        return SqlRows::value(modulos.demo.conexao().ADOConnection(), sql, params);
    }
    QVariantMap plano(int seqPlano)
    {
        return SqlRows::first(modulos.demo.conexao().ADOConnection(),
                              QStringLiteral("SELECT * FROM TB_PLANOS WHERE SEQ_PLANO = ?"), {seqPlano});
    }
    int status(int seqPlano) { return plano(seqPlano).value(QStringLiteral("CD_STATUS_ENVIO")).toInt(); }
    // Sequences in the order Planos returns them; a default Condicao applies no filter.
    QList<int> liberaveis(const FiltroCondicao::Condicao &filtro = {})
    {
        return DemoCopy::ints(liberacao.Planos(filtro), QStringLiteral("SEQ_PLANO"));
    }
    // The transmission dialog's recording for the plans of the submission list of one registration.
    void envia(const QString &nrRegPlano, const QString &protocolo)
    {
        ListaEnvio lista(modulos.demo.conexao());
        lista.Carrega();
        QList<TEnvio> envios;
        // Only rows of the given registration are recorded, each with the status and split
        // sequence shown in the list.
        for (const PlanoLista &linha : lista.linhas()) {
            if (linha.NR_REG_PLANO == nrRegPlano)
                envios.append({linha.Seq_Plano, linha.nm_plano, QStringLiteral("x.QEL"), linha.NR_REG_PLANO,
                               linha.CdStatusEnvio, linha.SeqDesdobramento});
        }
        // A failure here returns from envia only; the calling test goes on, though it is already
        // marked as failed.
        QVERIFY(!envios.isEmpty());
        // Fixed operator code, time and return file, so a second call differs from the first only
        // in its protocol.
        TransmissaoArquivo::GravaProtocolo(modulos.demo.conexao(), QStringLiteral("123455"), envios, protocolo,
                                           QDateTime(QDate(2009, 3, 5), QTime(14, 7)), QStringLiteral("Qelm-x.xml"));
    }
};

} // namespace

class TestManutencaoPlanoLiberacao : public QObject {
    Q_OBJECT

private slots:
    void planosEnviados_data();
    void planosEnviados();
    void liberaORegistroInteiro();
    void liberaSomenteRegistrosEnviados();
    void liberacaoSeguidaDeNovoEnvio();
    void transferidosECancelados();
    void status_data();
    void status();
};

void TestManutencaoPlanoLiberacao::planosEnviados_data()
{
    QTest::addColumn<QString>("alteracao");
    QTest::addColumn<QString>("nome"); // filter on NM_PLANO, case ignored; empty for none
    QTest::addColumn<QList<int>>("esperados");
    // In the demo only plan 12 is offered.
    QTest::newRow("demo") << QString() << QString() << QList<int>{12};
    // A sent split product is not offered by itself.
    QTest::newRow("sent split product is not offered")
        << "UPDATE TB_PLANOS SET CD_STATUS_ENVIO = 1 WHERE SEQ_PLANO = 18" << QString() << QList<int>{12};
    // With split sequence 0, plan 5 counts as the registered plan and is offered once sent.
    QTest::newRow("registered plan with split sequence 0")
        << "UPDATE TB_PLANOS SET CD_STATUS_ENVIO = 1, SQ_DESDOBRAMENTO = 0 WHERE SEQ_PLANO = 5" << QString()
        << QList<int>{5, 12};
    // "ouro" matches plan 12's name in any part, and "prata" matches nothing.
    QTest::newRow("filter matches") << QString() << "ouro" << QList<int>{12};
    QTest::newRow("filter matches nothing") << QString() << "prata" << QList<int>();
}

void TestManutencaoPlanoLiberacao::planosEnviados()
{
    QFETCH(QString, alteracao);
    QFETCH(QString, nome);
    QFETCH(QList<int>, esperados);
    Cenario cenario;
    if (!alteracao.isEmpty())
        cenario.modulos.demo.exec(alteracao);
    FiltroCondicao::Condicao filtro;
    // The filter is built only for a non-empty name; otherwise the default Condicao is passed.
    if (!nome.isEmpty()) {
        FiltroCondicao::Coluna coluna;
        coluna.nome = QStringLiteral("NM_PLANO");
        FiltroCondicao::Entrada entrada;
        entrada.texto = nome;
        entrada.qualquerParte = true;
        filtro = FiltroCondicao::MontaFiltro(coluna, entrada);
    }
    QCOMPARE(cenario.liberaveis(filtro), esperados);
    if (!esperados.isEmpty())
        QVERIFY(!cenario.liberacao.Planos(filtro).first().value(QStringLiteral("DE_SEGMENTACAO")).toString().isEmpty());
}

// Registration 452116991 sent with its first split product; the second split was made later and
// never sent, so it keeps 0 and its first protocol will still be a first submission.
void TestManutencaoPlanoLiberacao::liberaORegistroInteiro()
{
    Cenario cenario;
    cenario.modulos.demo.exec(QStringLiteral("UPDATE TB_PLANOS SET CD_STATUS_ENVIO = 1 WHERE SEQ_PLANO IN (16, 18)"));
    // Plan 16 is offered, but its split product 18 is not, even though both are sent.
    QCOMPARE(cenario.liberaveis(), (QList<int>{12, 16}));

    // Releasing the registration sets both sent plans to 2. Split 19 was never sent and keeps 0,
    // and plan 12 is in another registration and keeps 1.
    const QList<QVariantMap> liberados = cenario.liberacao.Libera({QStringLiteral("452116991")});
    QCOMPARE(DemoCopy::ints(liberados, QStringLiteral("SEQ_PLANO")), (QList<int>{16, 18}));
    QCOMPARE(cenario.status(16), 2);
    QCOMPARE(cenario.status(18), 2);
    QCOMPARE(cenario.status(19), 0);
    QCOMPARE(cenario.status(12), 1);
    // A released plan is no longer offered.
    QCOMPARE(cenario.liberaveis(), QList<int>{12});
    QVERIFY(!cenario.modulos.demo.conexao().EmTransacao());

    ManutencaoPlano manutencao(cenario.modulos.demo.conexao(), cenario.modulos.reqInfo);
    for (const PlanoManutencao &plano : manutencao.Planos()) {
        // The released split product shows as not sent in the maintenance list.
        if (plano.SEQ_PLANO == 18)
            QCOMPARE(plano.textoEnviado(), QStringLiteral("Não"));
    }
}

void TestManutencaoPlanoLiberacao::liberaSomenteRegistrosEnviados()
{
    Cenario cenario;
    // A split product sent alone does not make its registration releasable.
    cenario.modulos.demo.exec(QStringLiteral("UPDATE TB_PLANOS SET CD_STATUS_ENVIO = 1 WHERE SEQ_PLANO = 18"));
    // Neither registration has a sent registered plan, and the third one does not exist, so
    // nothing is released or changed.
    const QList<QVariantMap> liberados =
        cenario.liberacao.Libera({QStringLiteral("452116991"), QStringLiteral("452117999"), QStringLiteral("999999999")});
    QVERIFY(liberados.isEmpty());
    QCOMPARE(cenario.status(18), 1);
    QCOMPARE(cenario.status(17), 0);
}

// The protocol path of status 2: the first protocol stays on the plan, the new one is added to the
// re-submission protocols, and the plan is sent (1) again.
void TestManutencaoPlanoLiberacao::liberacaoSeguidaDeNovoEnvio()
{
    Cenario cenario;
    const QString registro = QStringLiteral("452117999");
    cenario.envia(registro, QStringLiteral("P-PRIMEIRO"));
    // After its first send, plan 17 is at 1 and is offered.
    QCOMPARE(cenario.status(17), 1);
    QCOMPARE(cenario.liberaveis(), (QList<int>{12, 17}));

    QCOMPARE(DemoCopy::ints(cenario.liberacao.Libera({registro}), QStringLiteral("SEQ_PLANO")), QList<int>{17});
    QCOMPARE(cenario.status(17), 2);
    // Sends the released plan again, now with status 2.
    cenario.envia(registro, QStringLiteral("P-SEGUNDO"));

    const QVariantMap plano = cenario.plano(17);
    QCOMPARE(plano.value(QStringLiteral("CD_STATUS_ENVIO")).toInt(), 1);
    QCOMPARE(plano.value(QStringLiteral("NR_PROTOCOLO_REGISTRO")).toString(), QStringLiteral("P-PRIMEIRO"));
    // The return file given to GravaProtocolo is not written to the plan on this second send.
    QVERIFY(plano.value(QStringLiteral("NM_ARQ_RETORNO")).isNull());
    const QList<QVariantMap> reenvios =
        SqlRows::read(cenario.modulos.demo.conexao().ADOConnection(),
                      QStringLiteral("SELECT * FROM TB_PLANOS_PROTOCOLOS WHERE SEQ_PLANO = 17"));
    QCOMPARE(reenvios.size(), 1);
    QCOMPARE(reenvios.first().value(QStringLiteral("NR_PROTOCOLO_REENVIO")).toString(), QStringLiteral("P-SEGUNDO"));
    QCOMPARE(reenvios.first().value(QStringLiteral("NR_REG_PLANO")).toString(), registro);
    // After the new send, the plan is offered for release again.
    QCOMPARE(cenario.liberaveis(), (QList<int>{12, 17}));
}

void TestManutencaoPlanoLiberacao::transferidosECancelados()
{
    Cenario cenario;
    // A transferred plan whose situation is missing from the reference table is still listed.
    cenario.modulos.demo.exec(
        QStringLiteral("UPDATE TB_PLANOS SET TP_SITUACAO = 'T', CD_SITUACAO = 99, CD_CNPJ_DESTINO = '11222333000181' "
                       "WHERE SEQ_PLANO = 5"));
    PlanosTransfCancel consulta(cenario.modulos.demo.conexao(), cenario.modulos.reqInfo.Operadora());
    const QList<QVariantMap> transferidos = consulta.Transferidos();
    // Transferred plans come out in sequence order, 5 before 10.
    QCOMPARE(DemoCopy::ints(transferidos, QStringLiteral("SEQ_PLANO")), (QList<int>{5, 10}));
    QCOMPARE(transferidos.at(1).value(QStringLiteral("DE_SITUACAO")).toString(), QStringLiteral("Transferido"));
    // Plan 5 stays listed with a null description, since situation 99 matches no description.
    QVERIFY(transferidos.at(0).value(QStringLiteral("DE_SITUACAO")).isNull());
    QCOMPARE(transferidos.at(0).value(QStringLiteral("CD_CNPJ_DESTINO")).toString(), QStringLiteral("11222333000181"));
    QVERIFY(transferidos.at(0).contains(QStringLiteral("DT_TRANSFERENCIA")));

    const QList<QVariantMap> cancelados = consulta.Cancelados();
    QCOMPARE(DemoCopy::ints(cancelados, QStringLiteral("SEQ_PLANO")), QList<int>{11});
    QCOMPARE(cancelados.first().value(QStringLiteral("DE_SITUACAO")).toString(), QStringLiteral("Cancelado"));
    QVERIFY(cancelados.first().contains(QStringLiteral("DT_SITUACAO")));
    // The cancelled listing has a situation date but no transfer date column.
    QVERIFY(!cancelados.first().contains(QStringLiteral("DT_TRANSFERENCIA")));

    cenario.modulos.demo.exec(QStringLiteral("UPDATE TB_PLANOS SET TP_SITUACAO = 'N' WHERE SEQ_PLANO = 11"));
    // Each call queries again, so the change of situation takes plan 11 out.
    QVERIFY(consulta.Cancelados().isEmpty());
}

void TestManutencaoPlanoLiberacao::status_data()
{
    QTest::addColumn<int>("quantidade");
    QTest::addColumn<QString>("transferidos");
    QTest::addColumn<QString>("cancelados");
    // The texts are compared exactly: the empty cancelled text has no final period, and a count of
    // 1 still uses the plural form.
    QTest::newRow("none") << 0 << "Não há Planos Transferidos." << "Não há Planos Cancelados";
    QTest::newRow("one") << 1 << "1 Planos Transferidos." << "1 Planos Cancelados.";
    QTest::newRow("several") << 12 << "12 Planos Transferidos." << "12 Planos Cancelados.";
}

void TestManutencaoPlanoLiberacao::status()
{
    QFETCH(int, quantidade);
    QFETCH(QString, transferidos);
    QFETCH(QString, cancelados);
    QCOMPARE(PlanosTransfCancel::StatusTransferidos(quantidade), transferidos);
    QCOMPARE(PlanosTransfCancel::StatusCancelados(quantidade), cancelados);
}

// Generates main without a GUI application; the moc include follows because the Q_OBJECT class is
// in this file.
QTEST_GUILESS_MAIN(TestManutencaoPlanoLiberacao)
#include "tst_manutencaoplanoliberacao.moc"
