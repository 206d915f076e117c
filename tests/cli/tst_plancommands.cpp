/*
 * Runs the qelm-cli plans and release commands as child processes against a fresh demo data
 * folder, and checks what they print against the plan table read straight from the data file.
 * PastaDemo wraps that folder. planos parses plans --json, plano picks one unsplit row from that
 * list, consulta queries the data file through TDmConexao, and envia writes a password file and
 * runs send. The release test keeps the order send, release, send again, because release accepts
 * only plans that are currently among the sent ones.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include "data/TDmConexao.h"
#include "data/modules/SqlRows.h"
#include "support/CliProcess.h"
#include "support/PastaDemoCli.h"
#include "support/JrtSimCopy.h"

using CliProcess::cli;
using CliProcess::Run;

namespace {

// The demo folder with the plan list as the commands print it.
struct PastaDemo : PastaDemoCli {
    // Runs plans --json with the given filter options and returns the parsed array. A nonzero exit
    // stops the whole test program through qFatal instead of failing one test, and output that is
    // not a JSON array comes back as an empty array.
    QJsonArray planos(const QStringList &opcoes = {}) const
    {
        const Run saida = run(QStringList{QStringLiteral("plans"), QStringLiteral("--json")} + opcoes);
        if (saida.exitCode != 0)
            qFatal("plans --json failed: %s", qPrintable(saida.err));
        return QJsonDocument::fromJson(saida.out.toUtf8()).array();
    }
    // Returns the first row whose nrRegPlano matches and whose sqDesdobramento is JSON null, so a
    // split row with the same registration is skipped. With no match it returns an empty object,
    // which callers read as statusEnvio 0 or test with isEmpty.
    QJsonObject plano(const QString &nrRegPlano, const QStringList &opcoes = {}) const
    {
        for (const QJsonValue &linha : planos(opcoes)) {
            const QJsonObject objeto = linha.toObject();
            if (objeto.value(QStringLiteral("nrRegPlano")).toString() == nrRegPlano &&
                objeto.value(QStringLiteral("sqDesdobramento")).isNull())
                return objeto;
        }
        return {};
    }
    // A statement on the data file, once no qelm-cli holds it.
    QList<QVariantMap> consulta(const QString &sql) const
    {
        // Each call opens a connection of its own, so it sees whatever the last command run wrote.
        // ConectaBase returning false stops the test program.
        TDmConexao conexao(pasta);
        if (!conexao.ConectaBase())
            qFatal("demo data file not current");
        return SqlRows::read(conexao.ADOConnection(), sql);
    }
    Run envia(const QString &nrRegPlano) const
    {
        // The password reaches send through a file in the temporary folder. The write must return
        // exactly 9 bytes, the eight characters and the newline, or the test program stops.
        const QString senha = dir.filePath(QStringLiteral("senha"));
        QFile arquivo(senha);
        if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write("demo1234\n") != 9)
            qFatal("password file");
        arquivo.close();
        return run({QStringLiteral("send"), QStringLiteral("--plans"), nrRegPlano, QStringLiteral("--password-file"),
                    senha});
    }
};

// Turns each row into seqPlano/nrRegPlano, so sequence 15 with registration 452115993 becomes
// 15/452115993. Pairing the two keeps rows that share a registration but differ in sequence apart
// when lists are compared.
QStringList numeros(const QJsonArray &linhas)
{
    QStringList valores;
    for (const QJsonValue &linha : linhas)
        valores << QStringLiteral("%1/%2").arg(linha.toObject().value(QStringLiteral("seqPlano")).toInt())
                       .arg(linha.toObject().value(QStringLiteral("nrRegPlano")).toString());
    return valores;
}

} // namespace

class TestPlanCommands : public QObject {
    Q_OBJECT

private slots:
    // Checks only that the help text carries the usage lines of plans and release exactly as
    // written.
    void helpNamesTheCommands()
    {
        const Run ajuda = cli({QStringLiteral("--help")});
        QVERIFY(ajuda.out.contains(QStringLiteral("plans [--unsent | --sent | --all] [--json]")));
        QVERIFY(ajuda.out.contains(QStringLiteral("release --plans NR[,NR...]")));
    }

    // The maintenance list splits into its sent and unsent rows; --all is the whole plan table,
    // transferred and cancelled plans included; the text output has one line per row and the count.
    void plansListsTheRows()
    {
        PastaDemo demo;
        const QJsonArray lista = demo.planos();
        const QJsonArray enviados = demo.planos({QStringLiteral("--sent")});
        const QJsonArray naoEnviados = demo.planos({QStringLiteral("--unsent")});
        const QJsonArray todos = demo.planos({QStringLiteral("--all")});
        QVERIFY(!enviados.isEmpty() && !naoEnviados.isEmpty());
        // Equal sizes could still hide a row counted twice, so the seqPlano/nrRegPlano lists are
        // compared as well. Sorting both sides removes any difference in order between the
        // filtered runs and the unfiltered one.
        QCOMPARE(enviados.size() + naoEnviados.size(), lista.size());
        QStringList juntos = numeros(enviados) + numeros(naoEnviados);
        QStringList esperados = numeros(lista);
        juntos.sort();
        esperados.sort();
        QCOMPARE(juntos, esperados);
        for (const QJsonValue &linha : enviados)
            QCOMPARE(linha.toObject().value(QStringLiteral("envio")).toString(), QStringLiteral("enviado"));

        // The --all list must match the raw TB_PLANOS row count read from the data file. It must
        // also be strictly longer than the default list, which leaves some rows out.
        const QList<QVariantMap> tabela =
            demo.consulta(QStringLiteral("SELECT SEQ_PLANO, TP_SITUACAO FROM TB_PLANOS"));
        QCOMPARE(todos.size(), tabela.size());
        QVERIFY(todos.size() > lista.size());
        QSet<QString> situacoes;
        for (const QJsonValue &linha : todos)
            situacoes.insert(linha.toObject().value(QStringLiteral("situacao")).toString());
        // The demo data must hold all three situations, so --all cannot pass by returning only
        // plans in force.
        QCOMPARE(situacoes, (QSet<QString>{QStringLiteral("em vigor"), QStringLiteral("transferido"),
                                           QStringLiteral("cancelado")}));

        const QJsonObject ouro = demo.plano(QStringLiteral("452112999"), {QStringLiteral("--sent")});
        QCOMPARE(ouro.value(QStringLiteral("nome")).toString(), QStringLiteral("Ouro Empresarial"));
        // A row from the --sent list has statusEnvio 1, the value that release below turns into 2.
        QCOMPARE(ouro.value(QStringLiteral("statusEnvio")).toInt(), 1);
        QVERIFY(ouro.value(QStringLiteral("consistente")).toBool());

        const Run texto = demo.run({QStringLiteral("plans")});
        QCOMPARE(texto.exitCode, 0);
        // The trimmed text output has one line per plan plus two other lines, the last being the
        // count. For example, 6 plans would give 8 lines ending in "6 Planos".
        const QStringList linhas = texto.out.trimmed().split(QLatin1Char('\n'));
        QCOMPARE(linhas.size(), lista.size() + 2);
        QCOMPARE(linhas.last(), QStringLiteral("%1 Planos").arg(lista.size()));
        // Fields are tab-separated and the registration is masked, 452112999 shown as
        // 452.112/99-9. The doubled tab leaves one field empty for this row.
        QVERIFY2(linhas.contains(QStringLiteral("452.112/99-9\t\tOuro Empresarial\tem vigor\tconsistente\tenviado")),
                 qPrintable(texto.out));
    }

    // Both rows must be refused as usage errors, with exit code 2 and the plans usage line on
    // standard error.
    void plansRefusesBadUsage_data()
    {
        QTest::addColumn<QStringList>("argumentos");
        QTest::newRow("two filters") << QStringList{QStringLiteral("--sent"), QStringLiteral("--unsent")};
        QTest::newRow("unknown option") << QStringList{QStringLiteral("--copies")};
    }

    void plansRefusesBadUsage()
    {
        QFETCH(QStringList, argumentos);
        const Run run = cli(QStringList{QStringLiteral("plans")} + argumentos);
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.err.contains(QStringLiteral("uso: qelm-cli [--data-dir PASTA] plans")));
    }

    // Sent, released, sent again through the stand-in transmission program: the second protocol is
    // recorded as a re-submission and the first stays on the plan.
    void releaseThenSendAgain()
    {
        // Kept alive for the whole test, so both send runs below happen while it exists.
        JrtSimCopy jrt;
        PastaDemo demo;
        const QString registro = QStringLiteral("452115993");
        // The registration goes to send unmasked and to release masked as 452.115/99-3, so both
        // spellings must be accepted.
        QCOMPARE(demo.envia(registro).exitCode, 0);
        QCOMPARE(demo.plano(registro).value(QStringLiteral("statusEnvio")).toInt(), 1);
        // The protocol of the first send, read from TB_PLANOS; it must survive the resend
        // unchanged.
        const QString primeiro =
            demo.consulta(QStringLiteral("SELECT NR_PROTOCOLO_REGISTRO FROM TB_PLANOS WHERE NR_REG_PLANO = '452115993'"))
                .first()
                .value(QStringLiteral("NR_PROTOCOLO_REGISTRO"))
                .toString();
        QVERIFY(!primeiro.isEmpty());

        const Run liberacao = demo.run({QStringLiteral("release"), QStringLiteral("--plans"), QStringLiteral("452.115/99-3")});
        QCOMPARE(liberacao.exitCode, 0);
        // The release report lists seqPlano 15, the masked registration and the name,
        // tab-separated under its heading, then a count line.
        QVERIFY2(liberacao.out.contains(QStringLiteral("Planos liberados para retificação:\n  15\t452.115/99-3\t\tClássico Estadual")),
                 qPrintable(liberacao.out + liberacao.err));
        QVERIFY(liberacao.out.contains(QStringLiteral("1 plano(s) liberado(s) para retificação.")));
        const QJsonObject liberado = demo.plano(registro);
        // A released plan moves from statusEnvio 1 to 2 and appears under --unsent. That is why
        // the second release just below finds no sent plan and exits with 1.
        QCOMPARE(liberado.value(QStringLiteral("statusEnvio")).toInt(), 2);
        QCOMPARE(liberado.value(QStringLiteral("envio")).toString(), QStringLiteral("liberado para retificação"));
        QVERIFY(!demo.plano(registro, {QStringLiteral("--unsent")}).isEmpty());

        // Released twice is refused: the plan is no longer among the sent ones.
        QCOMPARE(demo.run({QStringLiteral("release"), QStringLiteral("--plans"), registro}).exitCode, 1);

        const Run reenvio = demo.envia(registro);
        QCOMPARE(reenvio.exitCode, 0);
        // After the resend the plan is back at status 1 and keeps its first protocol. Exactly one
        // row in TB_PLANOS_PROTOCOLOS holds the new protocol, tied to the same SEQ_PLANO.
        const QList<QVariantMap> plano = demo.consulta(QStringLiteral(
            "SELECT CD_STATUS_ENVIO, NR_PROTOCOLO_REGISTRO, SEQ_PLANO FROM TB_PLANOS WHERE NR_REG_PLANO = '452115993'"));
        QCOMPARE(plano.first().value(QStringLiteral("CD_STATUS_ENVIO")).toInt(), 1);
        QCOMPARE(plano.first().value(QStringLiteral("NR_PROTOCOLO_REGISTRO")).toString(), primeiro);
        const QList<QVariantMap> reenvios =
            demo.consulta(QStringLiteral("SELECT * FROM TB_PLANOS_PROTOCOLOS WHERE NR_REG_PLANO = '452115993'"));
        QCOMPARE(reenvios.size(), 1);
        QCOMPARE(reenvios.first().value(QStringLiteral("SEQ_PLANO")), plano.first().value(QStringLiteral("SEQ_PLANO")));
        const QString segundo = reenvios.first().value(QStringLiteral("NR_PROTOCOLO_REENVIO")).toString();
        QVERIFY(!segundo.isEmpty() && segundo != primeiro);
        // The send output reports the new protocol, not the one kept on the plan.
        QVERIFY(reenvio.out.contains(QStringLiteral("Protocolo: ") + segundo));
    }

    // One number that is not a sent registration refuses the whole run: nothing is released.
    void releaseRefusals_data()
    {
        // Each row gives the --plans value, the expected exit code and a text that must appear on
        // standard error. Exit 1 is a refused plan; exit 2 is a usage error, as with " , ", which
        // holds no number at all.
        QTest::addColumn<QString>("planos");
        QTest::addColumn<int>("saida");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("not sent") << "452117999" << 1
                                  << "O registro 452.117/99-9 não está entre os planos enviados à KDV.";
        // A sent plan listed together with one not sent is still refused as a whole. The body
        // confirms this by finding no plan at status 2 afterwards.
        QTest::newRow("sent with one not sent") << "452112999,452117999" << 1 << "452.117/99-9";
        QTest::newRow("unknown") << "999999999" << 1 << "999.999/99-9";
        QTest::newRow("no number") << " , " << 2 << "uso: qelm-cli [--data-dir PASTA] release";
    }

    void releaseRefusals()
    {
        QFETCH(QString, planos);
        QFETCH(int, saida);
        QFETCH(QString, mensagem);
        PastaDemo demo;
        const Run run = demo.run({QStringLiteral("release"), QStringLiteral("--plans"), planos});
        QCOMPARE(run.exitCode, saida);
        QVERIFY2(run.err.contains(mensagem), qPrintable(run.err));
        // After any refusal no row may carry status 2, and the sent plan 452112999 must still be
        // at 1, so nothing was released before the error.
        QVERIFY(demo.consulta(QStringLiteral("SELECT 1 FROM TB_PLANOS WHERE CD_STATUS_ENVIO = 2")).isEmpty());
        QCOMPARE(demo.plano(QStringLiteral("452112999")).value(QStringLiteral("statusEnvio")).toInt(), 1);
    }
};

QTEST_GUILESS_MAIN(TestPlanCommands)
#include "tst_plancommands.moc"
