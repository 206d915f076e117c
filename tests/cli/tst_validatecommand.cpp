/*
 * Runs the qelm-cli validate command on a .QEL file made by generate, both alone and against the
 * data folder that produced it. initTestCase builds one shared demo folder and generates the file
 * once at a fixed --now value, so every test reads the same m_gerado. planSentSinceIsRefused sends
 * a plan from that shared folder, which changes any later validation against it. QtTest runs slots
 * in declaration order, so soundAndDamagedFiles still sees the plan unsent.
 * oddDocumentsFromImportToValidate uses a demo folder of its own and follows establishments with
 * unusual documents through import, check, generate and validate.
 */
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include "data/TDmConexao.h"
#include "support/CliProcess.h"
#include "support/JrtSimCopy.h"
#include "support/PastaDemoCli.h"

using CliProcess::cli;
using CliProcess::Run;

namespace {

// The name generate gives the file for the --now value passed in initTestCase. The damaged copy
// reuses it so that only the content differs.
const QString Arquivo = QStringLiteral("12345505032009140709.QEL");

// A line of the establishment import file: another establishment (classification 3) in São Paulo,
// contracted directly, without CNES.
QByteArray linhaImportacao(const QString &documento, const QString &nome)
{
    // Builds one fixed-width line: the document left-justified to 14 characters and the name to
    // 60, then the fixed fields and blank runs of 7 and 6, for 118 characters before CR LF.
    // leftJustified pads but never cuts, so a longer document or name would shift every later
    // column.
    return (documento.leftJustified(14) + nome.leftJustified(60) + QStringLiteral("20003550308D01012010") +
            QString(7, u' ') + QStringLiteral("010220103") + QString(6, u' ') + QStringLiteral("P \r\n"))
        .toLatin1();
}

// Returns the run of digits just before the first occurrence of depois, or -1 when depois is
// absent. For example, "6 plano(s) gravado(s)" with depois " plano(s) gravado(s)" gives 6. With no
// digits in front, the empty slice converts to 0.
int numeroAntes(const QString &texto, const QString &depois)
{
    const qsizetype fim = texto.indexOf(depois);
    qsizetype inicio = fim;
    while (inicio > 0 && texto.at(inicio - 1).isDigit())
        --inicio;
    return fim < 0 ? -1 : texto.mid(inicio, fim - inicio).toInt();
}

} // namespace

class TestValidateCommand : public QObject {
    Q_OBJECT

private slots:
    // Builds the demo folder and the .QEL file once for every test in the class. The generate run
    // must exit with 0, or the test case fails before any test runs.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_demo = m_dir.filePath(QStringLiteral("demo"));
        QCOMPARE(cli({QStringLiteral("demo"), m_demo}).exitCode, 0);
        QCOMPARE(cli({QStringLiteral("--data-dir"), m_demo, QStringLiteral("generate"), QStringLiteral("--all"),
                      QStringLiteral("--now"), QStringLiteral("05/03/2009 14:07:09")})
                     .exitCode,
                 0);
        m_gerado = QDir(m_demo).filePath(Arquivo);
    }

    // The generated file is sound, alone and against its data file; a copy with one damaged line
    // is refused with the line and column.
    void soundAndDamagedFiles()
    {
        // Without --data-dir the file is checked on its own: 56 lines and 6 plans in this demo.
        const Run alone = cli({QStringLiteral("validate"), m_gerado});
        QCOMPARE(alone.exitCode, 0);
        QCOMPARE(alone.out.trimmed(), QStringLiteral("O arquivo %1 está correto: 56 linha(s), 6 plano(s).").arg(Arquivo));

        // With --data-dir the JSON also reports dataChecked as true, besides valid and the plan
        // count.
        const Run json = cli({QStringLiteral("--data-dir"), m_demo, QStringLiteral("validate"), m_gerado,
                              QStringLiteral("--json")});
        QCOMPARE(json.exitCode, 0);
        const QJsonObject sound = QJsonDocument::fromJson(json.out.toUtf8()).object();
        QVERIFY2(sound.value(QStringLiteral("valid")).toBool(), qPrintable(json.out));
        QVERIFY(sound.value(QStringLiteral("dataChecked")).toBool());
        QCOMPARE(sound.value(QStringLiteral("plans")).toInt(), 6);

        QTemporaryDir copia;
        const QString danificado = copia.filePath(Arquivo);
        QFile origem(m_gerado);
        QVERIFY(origem.open(QIODevice::ReadOnly));
        QByteArray bytes = origem.readAll();
        bytes.insert(bytes.indexOf("\r\n"), 'X');
        QFile destino(danificado);
        QVERIFY(destino.open(QIODevice::WriteOnly) && destino.write(bytes) == bytes.size());
        destino.close();

        const Run refused = cli({QStringLiteral("validate"), danificado});
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(refused.out.startsWith(
                     QStringLiteral("Linha 1, coluna 78: linha com 78 caracteres; o registro \"00\" tem 77\n")),
                 qPrintable(refused.out));
        QVERIFY(refused.out.contains(QStringLiteral("tem 1 problema(s) e não pode ser enviado")));

        const Run refusedJson = cli({QStringLiteral("validate"), danificado, QStringLiteral("--json")});
        QCOMPARE(refusedJson.exitCode, 1);
        const QJsonObject problema = QJsonDocument::fromJson(refusedJson.out.toUtf8())
                                         .object()
                                         .value(QStringLiteral("problems"))
                                         .toArray()
                                         .first()
                                         .toObject();
        QCOMPARE(problema.value(QStringLiteral("line")).toInt(), 1);
        QCOMPARE(problema.value(QStringLiteral("column")).toInt(), 78);
    }

    // Once a plan of the file has gone out in another send, the file is refused against the data
    // file, though it is still sound by itself.
    void planSentSinceIsRefused()
    {
        JrtSimCopy jrt;
        const QString senha = m_dir.filePath(QStringLiteral("senha"));
        QFile arquivo(senha);
        QVERIFY(arquivo.open(QIODevice::WriteOnly) && arquivo.write("demo1234\n") == 9);
        arquivo.close();
        // This send changes the shared demo folder for any later validation against it.
        QCOMPARE(cli({QStringLiteral("--data-dir"), m_demo, QStringLiteral("send"), QStringLiteral("--plans"),
                      QStringLiteral("452115993"), QStringLiteral("--password-file"), senha})
                     .exitCode,
                 0);

        const Run run = cli({QStringLiteral("--data-dir"), m_demo, QStringLiteral("validate"), m_gerado});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.out.contains(QStringLiteral("campo SEQ_PLANO: o plano 0000000015 já foi enviado à KDV")),
                 qPrintable(run.out));
        // Without --data-dir the same file still exits with 0, so the refusal above comes only
        // from the check against the data file.
        QCOMPARE(cli({QStringLiteral("validate"), m_gerado}).exitCode, 0);
    }

    // The demo and an establishment of each odd kind, imported from a file and linked to plans:
    // what the check calls consistent is what generate writes, and validate finds the file sound.
    void oddDocumentsFromImportToValidate()
    {
        // Kept apart from the shared demo, so the imported establishments never reach the file
        // that the other tests validate.
        const PastaDemoCli demo;
        const QString importacao = demo.dir.filePath(QStringLiteral("estranhos.txt"));
        QFile arquivo(importacao);
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        const QByteArray linhas =
            linhaImportacao(QStringLiteral("12ABC34501DE35"), QStringLiteral("Alfanumerico")) +
            linhaImportacao(QStringLiteral("7q3wx2kr000194"), QStringLiteral("Minusculo")) +
            linhaImportacao(QStringLiteral("00000000100064"), QStringLiteral("Zeros na frente")) +
            linhaImportacao(QStringLiteral("987.654.321-00"), QStringLiteral("CPF com mascara")) +
            linhaImportacao(QStringLiteral("56789123440"), QStringLiteral("CNPJ de 11")) +
            linhaImportacao(QStringLiteral("61023456000162"), QStringLiteral("Digito errado"));
        QVERIFY(arquivo.write(linhas) == linhas.size());
        arquivo.close();
        // The import's exit code is not checked; its effects are checked through check and
        // generate below.
        demo.run({QStringLiteral("import-establishments"), importacao});
        {
            // Vida Plena (17) links the one with a wrong check digit, Master Empresarial (16) the others.
            TDmConexao conexao(demo.pasta);
            QVERIFY(conexao.ConectaBase());
            // Links each establishment with ID_ESTB_SAUD above 30 to a plan chosen by its name, in
            // one INSERT ... SELECT inside a transaction. Every link gets the same date and
            // LG_NOVO 'N'.
            conexao.ExecutaEmTransacao([&conexao] {
                conexao.ExecutaComando(
                    QStringLiteral("INSERT INTO RL_PLANOS_ESTAB_SAUDE (CD_OPER, SEQ_PLANO, NR_REG_PLANO, "
                                   "ID_ESTB_SAUD, DT_VINCULO, LG_NOVO) "
                                   "SELECT P.CD_OPER, P.SEQ_PLANO, P.NR_REG_PLANO, E.ID_ESTB_SAUD, "
                                   "'2009-01-20 00:00:00', 'N' "
                                   "FROM TB_PLANOS P, TB_ESTAB_SAUDE E WHERE E.ID_ESTB_SAUD > 30 AND "
                                   "P.SEQ_PLANO = CASE WHEN E.RAZAO_SOCIAL_ESTB_SAUD = 'Digito errado' THEN "
                                   "17 ELSE 16 END"));
            });
        }

        const Run check = demo.run({QStringLiteral("check"), QStringLiteral("--json")});
        const QJsonObject resumo = QJsonDocument::fromJson(check.out.toUtf8()).object();
        bool arquivadoNoPlano = false;
        // No error may name the alphanumeric document in masked form. The invalid-CNPJ error must
        // be filed under plan 17, and arquivadoNoPlano holds the result for the last matching
        // message.
        for (const QJsonValue &erro : resumo.value(QStringLiteral("erros")).toArray()) {
            const QJsonObject objeto = erro.toObject();
            QVERIFY2(
                !objeto.value(QStringLiteral("mensagem")).toString().contains(QStringLiteral("12.ABC.345")),
                qPrintable(check.out));
            if (objeto.value(QStringLiteral("mensagem")).toString() ==
                QStringLiteral("Estabelecimentos de Saúde - CNPJ inválido.  (CNPJ: 61.023.456/0001-62)"))
                arquivadoNoPlano = objeto.value(QStringLiteral("seqPlano")).toInt() == 17;
        }
        QVERIFY2(arquivadoNoPlano, qPrintable(check.out));
        const int consistentes = resumo.value(QStringLiteral("consistentes")).toInt();
        QVERIFY(consistentes > 0);

        const Run gera = demo.run({QStringLiteral("generate"), QStringLiteral("--all"),
                                   QStringLiteral("--now"), QStringLiteral("05/03/2009 14:07:09")});
        // The count generate prints before " plano(s) gravado(s) no arquivo" must equal the
        // consistent count from check.
        QCOMPARE(numeroAntes(gera.out, QStringLiteral(" plano(s) gravado(s) no arquivo")), consistentes);
        const QString gerado = QDir(demo.pasta).filePath(Arquivo);
        const Run valida = demo.run({QStringLiteral("validate"), gerado});
        QVERIFY2(valida.exitCode == 0, qPrintable(valida.out));

        QFile enviado(gerado);
        QVERIFY(enviado.open(QIODevice::ReadOnly));
        const QByteArray conteudo = enviado.readAll();
        // The file holds the documents normalized: letters upper-cased, and the CPF and the
        // 11-digit CNPJ zero-padded to 14 characters, so 987.654.321-00 appears as 00098765432100.
        // The document with a wrong check digit must not appear at all.
        for (const char *documento :
             {"12ABC34501DE35", "7Q3WX2KR000194", "00000000100064", "00098765432100", "00056789123440"})
            QVERIFY2(conteudo.contains(documento), documento);
        QVERIFY(!conteudo.contains("61023456000162"));
    }

    // A file that cannot be read and a missing argument both exit with 2, unlike the exit 1 given
    // to a file that has problems.
    void unreadableOrBadUsageExitsWithTwo()
    {
        const Run missing = cli({QStringLiteral("validate"), m_dir.filePath(QStringLiteral("nada.QEL"))});
        QCOMPARE(missing.exitCode, 2);
        QVERIFY2(missing.err.contains(QStringLiteral("Não foi possível ler o arquivo")), qPrintable(missing.err));

        const Run usage = cli({QStringLiteral("validate")});
        QCOMPARE(usage.exitCode, 2);
        QVERIFY(usage.err.contains(QStringLiteral("uso:")));
    }

private:
    // Lives as long as the test object, so the demo folder and the generated file stay on disk
    // across all tests.
    QTemporaryDir m_dir;
    QString m_demo;
    QString m_gerado;
};

QTEST_GUILESS_MAIN(TestValidateCommand)
#include "tst_validatecommand.moc"
