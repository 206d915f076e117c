/*
 * Runs the command-line program as a child process against a demo data folder and checks how it
 * imports a fixed-width file of health establishments. initTestCase creates one folder in m_dir
 * with the demo command, and the run helper puts --data-dir in front of every call, so every test
 * that uses run acts on that folder and rows written by one test stay for the next. Exit codes
 * separate the outcomes: 0 when every line is imported, 1 when lines are refused, and 2 when the
 * arguments or the file itself are unusable. One test imports a large generated file in a folder
 * of its own, kills the process and checks that only whole batches stayed.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "bench/generator/CheckDigits.h"
#include "bench/generator/ImportFileGenerator.h"
#include "data/TDmConexao.h"
#include "data/modules/SqlRows.h"
#include "network/ImportacaoEstabelecimentos.h"
#include "platform/SqlConnection.h"
#include "support/CliProcess.h"

using CliProcess::cli;
using CliProcess::Run;

namespace {

// A good line of classification 3; classificacao "9" makes it refused.
QByteArray linha(int raiz, const QString &nome, const QString &classificacao = QStringLiteral("3"))
{
    // Fields sit at fixed columns: the document built from 92000000 + raiz, the name padded to 60
    // columns, then the rest. leftJustified pads but does not cut, so a name over 60 characters
    // would push every later field out of place. The same raiz always gives the same document,
    // which is how the second import finds the rows it updates.
    return (CheckDigits::cnpj(92000000 + raiz, 1) + nome.leftJustified(60) +
            QStringLiteral("20003550308D01012010       01022010") + classificacao + QStringLiteral("      P "))
        .toUtf8();
}

} // namespace

class TestImportacaoArquivoCli : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Every test that calls run works on this folder, so it must exist before the first slot
        // runs; a non-zero exit from the demo command fails the case here.
        QCOMPARE(cli({QStringLiteral("demo"), m_pasta}).exitCode, 0);
    }

    // Refused lines give exit 1, the counts and the report; the same good lines again are updates.
    void importaComErrosEDepoisAtualiza()
    {
        const QString arquivo = escreve(QStringLiteral("estab.txt"), linha(1, QStringLiteral("Primeira")) + "\r\n" +
                                                                           linha(2, QStringLiteral("Ruim"), QStringLiteral("9")) +
                                                                           "\r\n" + linha(3, QStringLiteral("Terceira")));
        const QString pdf = m_dir.filePath(QStringLiteral("erros.pdf"));
        // Of the three lines only raiz 2 carries classification 9, so the summary reads 3 read, 2
        // included, 1 refused, and the exit code is 1.
        const Run primeira = run({QStringLiteral("import-establishments"), arquivo, QStringLiteral("--errors-report"), pdf});
        QCOMPARE(primeira.exitCode, 1);
        QVERIFY2(primeira.out.contains(QStringLiteral("linha 2: Classificação do Estabelecimento: Classificação do "
                                                      "Estabelecimento inválida.")),
                 qPrintable(primeira.out));
        QVERIFY(primeira.out.contains(QStringLiteral("3 linha(s) lida(s): 2 incluída(s), 0 atualizada(s), 1 recusada(s).")));
        QFile relatorio(pdf);
        QVERIFY(relatorio.open(QIODevice::ReadOnly));
        // A PDF starts with the bytes %PDF-, so this shows a report was written without parsing
        // it.
        QVERIFY(relatorio.read(5) == "%PDF-");

        // Raiz 1 and 3 give the same documents as the first file, so both lines count as updates;
        // the trailing line break adds no third line to the count.
        const QString boas = escreve(QStringLiteral("boas.txt"), linha(1, QStringLiteral("Primeira")) + "\r\n" +
                                                                     linha(3, QStringLiteral("Terceira")) + "\r\n");
        const Run segunda = run({QStringLiteral("import-establishments"), boas});
        QCOMPARE(segunda.exitCode, 0);
        QVERIFY(segunda.out.contains(QStringLiteral("2 linha(s) lida(s): 0 incluída(s), 2 atualizada(s), 0 recusada(s).")));
        QVERIFY(segunda.out.contains(QStringLiteral("Todos os 2 Estabelecimentos de Saúde foram importados.")));
    }

    // Killed in the middle, the import keeps whole batches only, each establishment complete.
    void morteNoMeioPerdeSoOLoteEmCurso()
    {
        // A folder of its own keeps the killed import away from the shared m_pasta.
        QTemporaryDir dir;
        const QString pasta = dir.filePath(QStringLiteral("demo"));
        QCOMPARE(cli({QStringLiteral("demo"), pasta}).exitCode, 0);
        const QString arquivo = dir.filePath(QStringLiteral("grande.txt"));
        ImportFileGenerator::write(arquivo, dir.filePath(QStringLiteral("linhas.csv")), 200000, 31);
        const QString dados = pasta + QStringLiteral("/Requinfo.mdb");
        // Opens a new read-only connection on each call so it sees what the child has committed by
        // then; the same 30 is subtracted after the kill, so vistos and ficaram are counted on one
        // base.
        const auto importados = [&dados] {
            SqlConnection leitura(dados, SqlConnection::Mode::ReadOnly);
            return SqlRows::value(leitura.database(), QStringLiteral("SELECT COUNT(*) - 30 FROM TB_Estab_Saude")).toInt();
        };

        QProcess processo;
        processo.start(QStringLiteral(QELM_CLI),
                       {QStringLiteral("--data-dir"), pasta, QStringLiteral("import-establishments"), arquivo});
        QVERIFY(processo.waitForStarted());
        int vistos = 0;
        // Polls for up to 60000 ms until at least one batch is visible; the assignment keeps the
        // last count seen, which is the floor ficaram must not fall below.
        QTRY_VERIFY_WITH_TIMEOUT((vistos = importados()) >= ImportacaoEstabelecimentos::TamanhoLote, 60000);
        processo.kill();
        QVERIFY(processo.waitForFinished());
        // A normal exit would mean the whole file was imported before the kill, and the batch
        // checks below would then prove nothing.
        QVERIFY2(processo.exitStatus() == QProcess::CrashExit, "the import ended before it was killed");

        TDmConexao conexao(pasta);
        QVERIFY(conexao.ConectaBase());
        const int ficaram = SqlRows::value(conexao.ADOConnection(),
                                           QStringLiteral("SELECT COUNT(*) - 30 FROM TB_Estab_Saude")).toInt();
        QVERIFY(ficaram >= vistos);
        // The remainder must be zero: with a batch size of 500, say, 1500 kept rows pass, while
        // 1520 would mean part of a batch was kept.
        QCOMPARE(ficaram % ImportacaoEstabelecimentos::TamanhoLote, 0);
        // No row past the first 30 keys may lack its name, classification or link date, so no
        // establishment was written in part.
        QCOMPARE(SqlRows::value(conexao.ADOConnection(),
                                QStringLiteral("SELECT COUNT(*) FROM TB_Estab_Saude WHERE ID_ESTB_SAUD > 30 AND (RAZAO_SOCIAL_ESTB_SAUD IS NULL "
                                               "OR CD_CLASSIF_ESTAB_SAUDE IS NULL OR DT_VINCULO_OPER IS NULL)"))
                     .toInt(),
                 0);
    }

    void falhas_data()
    {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("sem arquivo") << QStringList{QStringLiteral("import-establishments")} << QStringLiteral("uso:");
        QTest::newRow("relatório sem nome") << QStringList{QStringLiteral("import-establishments"), QStringLiteral("x.txt"),
                                                           QStringLiteral("--errors-report")}
                                            << QStringLiteral("uso:");
        QTest::newRow("arquivo inexistente")
            << QStringList{QStringLiteral("import-establishments"), QStringLiteral("/nao/existe.txt")}
            << QStringLiteral("Não foi possível ler o arquivo");
        QTest::newRow("pasta") << QStringList{QStringLiteral("import-establishments"), QDir::tempPath()}
                               << QStringLiteral("o caminho é uma pasta, não um arquivo");
    }
    void falhas()
    {
        QFETCH(QStringList, argumentos);
        QFETCH(QString, mensagem);
        const Run saida = run(argumentos);
        // Exit 2 sets these argument and file failures apart from refused lines, which give 1.
        QCOMPARE(saida.exitCode, 2);
        QVERIFY2(saida.err.contains(mensagem), qPrintable(saida.err));
    }

private:
    Run run(const QStringList &argumentos) const { return cli(QStringList{QStringLiteral("--data-dir"), m_pasta} + argumentos); }
    QString escreve(const QString &nome, const QByteArray &conteudo) const
    {
        const QString caminho = m_dir.filePath(nome);
        QFile arquivo(caminho);
        // A short write counts as a failure too; qFatal stops the whole run rather than let a test
        // import a partial file.
        if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(conteudo) != conteudo.size())
            qFatal("cannot write %s", qPrintable(caminho));
        return caminho;
    }

    QTemporaryDir m_dir;
    // m_dir is declared first and so is built first, which makes its path ready for this
    // initializer.
    QString m_pasta = m_dir.filePath(QStringLiteral("demo"));
};

QTEST_MAIN(TestImportacaoArquivoCli)
#include "tst_importacaoarquivocli.moc"
