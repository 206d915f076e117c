/*
 * Runs the command-line "statement" command end to end on a demo data folder and compares its
 * JSON, text and xlsx outputs with what DemonstrativoPagamento and PlanilhaDemonstrativo compute
 * in the test process from the same file. initTestCase creates the demo through the "demo"
 * command, adds one old-fee row, and then caches the cells, the summary rows and the lists once.
 * Each test calls the program through run(), which points it at that folder with --data-dir.
 * Invalid arguments and an unwritable destination must end with exit code 2 and a message on
 * stderr.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include "data/TDmConexao.h"
#include "notes_fees/DemonstrativoPagamento.h"
#include "notes_fees/PlanilhaDemonstrativo.h"
#include "platform/SqlConnection.h"
#include "support/CliProcess.h"
#include "support/LeitorXlsx.h"
#include "support/TestFiles.h"

using CliProcess::cli;
using CliProcess::Run;

class TestStatementCommand : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The "demo" command must succeed in creating the data folder before any statement can be
        // run against it.
        QCOMPARE(cli({QStringLiteral("demo"), m_pasta}).exitCode, 0);
        // 1234 old fee units, to see the thousands separator in the text output.
        TDmConexao conexao(m_pasta);
        // Every later step needs this connection open; the expected values are computed from it.
        QVERIFY(conexao.ConectaBase());
        // The row is inserted before the expected values are computed, so both the in-process
        // statement and every later CLI run include it.
        SqlConnection::exec(conexao.ADOConnection(),
                            QStringLiteral("INSERT INTO TB_TAXA_ANTIGA (SEQ_TAXA, CD_OPER, ID_PAGAMENTO, "
                                           "QT_PRODUTOS) VALUES (90, '123455', 'X', 1234)"));
        // The expected values come from the same data file rather than fixed numbers. Only G1 has
        // a known lower bound, because of the 1234 units inserted above.
        const DemonstrativoPagamento demonstrativo(conexao);
        m_celulas = demonstrativo.Celulas().Valores();
        m_resumo = demonstrativo.Resumo().linhas;
        m_listas = PlanilhaDemonstrativo::Todas(demonstrativo);
    }

    // Every cell, as the statement computes it on the same data file, and the summary's rows.
    void json()
    {
        const Run saida = run({QStringLiteral("statement"), QStringLiteral("--json")});
        QCOMPARE(saida.exitCode, 0);
        const QJsonObject objeto = QJsonDocument::fromJson(saida.out.toUtf8()).object();
        const QJsonObject celulas = objeto.value(QStringLiteral("celulas")).toObject();
        // Both QJsonObject and QMap keep their keys sorted, so this compares the full set of cell
        // names in order.
        QCOMPARE(celulas.keys(), QStringList(m_celulas.keys()));
        for (auto celula = m_celulas.cbegin(); celula != m_celulas.cend(); ++celula)
            QCOMPARE(celulas.value(celula.key()).toInteger(), celula.value());
        // G1 must include the inserted 1234 old fee units.
        QVERIFY(m_celulas.value(QStringLiteral("G1")) >= 1234);

        const QJsonArray resumo = objeto.value(QStringLiteral("resumo")).toArray();
        QCOMPARE(resumo.size(), m_resumo.size());
        for (int i = 0; i < resumo.size(); ++i)
            QCOMPARE(resumo.at(i).toObject().toVariantMap(),
                     QJsonObject::fromVariantMap(m_resumo.at(i)).toVariantMap());
    }

    void texto()
    {
        const Run saida = run({QStringLiteral("statement")});
        QCOMPARE(saida.exitCode, 0);
        // SkipEmptyParts drops the trailing newline and any blank lines before the lines are
        // looked up.
        const QStringList linhas = saida.out.split(u'\n', Qt::SkipEmptyParts);
        // The header line is tab-separated and its first cell is a single blank.
        QCOMPARE(linhas.value(0), QStringLiteral(" \tAté RDC 6/00\tApós RDC 6/00\tTotal"));
        // The G1 value sits after three tabs and is written with the Brazilian Portuguese
        // grouping, so 1234 would appear as "1.234".
        const QString g1 = QStringLiteral("TRPs pagas pela operadora até 10/06/2005\t\t\t%1")
                               .arg(QLocale(QLocale::Portuguese, QLocale::Brazil)
                                        .toString(m_celulas.value(QStringLiteral("G1"))));
        QVERIFY2(linhas.contains(g1), qPrintable(saida.out));
    }

    // Every list on its own sheet, in the window's order: the titles, then one line per row, with
    // figures and dates as values and registrations masked.
    void planilha()
    {
        const QString caminho = m_dir.filePath(QStringLiteral("demonstrativo.xlsx"));
        const Run saida = run({QStringLiteral("statement"), QStringLiteral("--xlsx"), caminho});
        QCOMPARE(saida.exitCode, 0);
        // The command reports the path of the file it wrote, using native separators.
        QVERIFY2(saida.out.contains(QDir::toNativeSeparators(caminho)), qPrintable(saida.out));

        const LeitorXlsx planilha(caminho);
        QVERIFY2(planilha.erro().isEmpty(), qPrintable(planilha.erro()));
        // Seven sheets in a fixed order: the summary first, then each list.
        QCOMPARE(planilha.nomes(),
                 (QStringList{"Resumo do demonstrativo", "Taxas pagas", "Planos com registro provisório",
                              "Planos cancelados", "Planos tranferência total",
                              "Planos tranf. parcial benef.", "Planos tranf. parcial carteira"}));
        // Each list sheet holds one header line plus one line per row, with the titles taken from
        // the list's column definitions.
        for (const ListaDemonstrativo &lista : std::as_const(m_listas)) {
            const LeitorXlsx::Folha folha = planilha.folha(lista.planilha);
            QCOMPARE(folha.linhas.size(), lista.linhas.size() + 1);
            for (int c = 0; c < lista.colunas.size(); ++c)
                QCOMPARE(folha.linhas.at(0).at(c).toString(), lista.colunas.at(c).titulo);
        }

        const LeitorXlsx::Folha resumo = planilha.folha(QStringLiteral("Resumo do demonstrativo"));
        const QVariantList g1 = resumo.linhas.at(10);
        QCOMPARE(g1.first().toString(), QStringLiteral("TRPs pagas pela operadora até 10/06/2005"));
        // Numbers are read back as doubles, so the qint64 cell is converted before comparing.
        QCOMPARE(g1.at(3), QVariant(double(m_celulas.value(QStringLiteral("G1")))));
        QCOMPARE(resumo.formatos.at(10).at(3), QStringLiteral("#,##0"));

        const LeitorXlsx::Folha provisorios =
            planilha.folha(QStringLiteral("Planos com registro provisório"));
        QVERIFY(provisorios.linhas.size() > 1);
        // The first cell of the first data row must be a registration masked as ddd.ddd/dd-d, and
        // column 2 must be a real date.
        static const QRegularExpression mascara(QStringLiteral("^\\d{3}\\.\\d{3}/\\d{2}-\\d$"));
        QVERIFY2(mascara.match(provisorios.linhas.at(1).at(0).toString()).hasMatch(),
                 qPrintable(provisorios.linhas.at(1).at(0).toString()));
        QCOMPARE(provisorios.linhas.at(1).at(2).typeId(), QMetaType::QDate);
    }

    void pastaSemGravacao()
    {
        // The folder does not exist, so the command cannot write there.
        const QString pasta = m_dir.filePath(QStringLiteral("nao-existe"));
        const Run saida =
            run({QStringLiteral("statement"), QStringLiteral("--xlsx"), pasta + QStringLiteral("/d.xlsx")});
        // Exit code 2, the same code argumentoErrado expects.
        QCOMPARE(saida.exitCode, 2);
        QCOMPARE(saida.err.trimmed(),
                 QStringLiteral("Não é possível gravar na pasta %1.").arg(QDir::toNativeSeparators(pasta)));
        // The failed write must not create the missing folder.
        QVERIFY(!QFileInfo::exists(pasta));
    }

    // Three invalid calls: an unknown option, --xlsx without a file name, and --json combined with
    // --xlsx.
    void argumentoErrado_data()
    {
        QTest::addColumn<QStringList>("argumentos");
        QTest::newRow("unknown") << QStringList{QStringLiteral("--pdf")};
        QTest::newRow("xlsx without a file") << QStringList{QStringLiteral("--xlsx")};
        QTest::newRow("xlsx with json") << QStringList{QStringLiteral("--json"), QStringLiteral("--xlsx"),
                                                       m_dir.filePath(QStringLiteral("x.xlsx"))};
    }

    void argumentoErrado()
    {
        QFETCH(QStringList, argumentos);
        const Run saida = run(QStringList{QStringLiteral("statement")} + argumentos);
        QCOMPARE(saida.exitCode, 2);
        // The usage synopsis goes to stderr and nothing goes to stdout; --help must show the same
        // synopsis.
        QVERIFY(saida.err.contains(QStringLiteral("statement [--json | --xlsx ARQUIVO]")));
        QVERIFY(saida.out.isEmpty());
        QVERIFY(cli({QStringLiteral("--help")})
                    .out.contains(QStringLiteral("statement [--json | --xlsx ARQUIVO]")));
    }

private:
    Run run(const QStringList &argumentos) const
    {
        // Every call points the program at the demo folder created in initTestCase.
        return cli(QStringList{QStringLiteral("--data-dir"), m_pasta} + argumentos);
    }

    // m_dir is declared before m_pasta, so it is constructed first and m_pasta's initializer can
    // use its path.
    QTemporaryDir m_dir;
    QString m_pasta = m_dir.filePath(QStringLiteral("demo"));
    // The statement's cell values by cell name, as computed in process by initTestCase.
    QMap<QString, qint64> m_celulas;
    QList<QVariantMap> m_resumo;
    QList<ListaDemonstrativo> m_listas;
};

QTEST_GUILESS_MAIN(TestStatementCommand)
#include "tst_statementcommand.moc"
