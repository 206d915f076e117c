/*
 * Runs the import-vtd-establishments command in a child process over a demo data folder provided
 * by Pasta. Each test checks the exit code, the lines on stdout and stderr, and the rows left in
 * the data. Pasta copies each fixture into a numbered subfolder under the name asked for. It
 * counts establishments through a fresh connection, so each count sees what the child committed.
 */
#include <QtTest>

#include "data/TDmConexao.h"
#include "data/modules/SqlRows.h"
#include "support/CliProcess.h"
#include "support/DemoCopy.h"
#include "support/TestFiles.h"

namespace {

// A demo data folder no program holds, with the older system's files beside it.
struct Pasta {
    DemoCopy demo;
    QString pasta = demo.conexao().DiretorioAplicacao();
    QTemporaryDir arquivos;

    // Called in the constructor, before any child process is started on the folder.
    Pasta() { demo.encerraPrograma(); }
    QString vtd(const QString &fixture, const QString &nome)
    {
        // A new numbered subfolder for each copy lets the same file name be used twice in one
        // Pasta.
        const QString destino = arquivos.filePath(QString::number(++m_copias));
        if (!QDir().mkpath(destino))
            qFatal("cannot create %s", qPrintable(destino));
        return TestFiles::copyInto(TestFiles::fixture(fixture), destino, nome);
    }
    CliProcess::Run importa(const QString &arquivo) const
    {
        return CliProcess::cli({QStringLiteral("--data-dir"), pasta, QStringLiteral("import-vtd-establishments"), arquivo});
    }
    int estabelecimentos() const
    {
        TDmConexao conexao(pasta);
        // A failed connection ends the run, because every count needs the data file.
        if (!conexao.ConectaBase())
            qFatal("demo data file not current");
        return SqlRows::value(conexao.ADOConnection(), QStringLiteral("SELECT COUNT(*) FROM TB_Estab_Saude")).toInt();
    }

private:
    int m_copias = 0;
};

} // namespace

class TestImportacaoVtdCli : public QObject {
    Q_OBJECT

private slots:
    void importaEListaOsRecusados()
    {
        Pasta pasta;
        const int antes = pasta.estabelecimentos();
        const QString arquivo = pasta.vtd(QStringLiteral("jet/vtd/VTD.mdb"), QStringLiteral("vtd.MDB"));

        const CliProcess::Run primeira = pasta.importa(arquivo);
        // Exit 1: some rows were imported and others were refused.
        QCOMPARE(primeira.exitCode, 1);
        const QStringList linhas = primeira.out.split(u'\n', Qt::SkipEmptyParts);
        // 17 lines: the heading, the 15 error lines and the closing count; at(15) is therefore the
        // last error.
        QCOMPARE(linhas.size(), 17);
        QCOMPARE(linhas.first(), QStringLiteral("Erros na Importação de Estabelecimento de Saúde do Sistema VTD."));
        QCOMPARE(linhas.at(1), QStringLiteral("60447123000106- CNPJ do Estabelecimento de Saúde inválido."));
        QCOMPARE(linhas.at(15), QStringLiteral("68225901000115- Código da Operadora não Cadastrado"));
        QCOMPARE(linhas.last(), QStringLiteral("4 estabelecimento(s) de saúde importado(s)."));
        // The success message goes to stderr, while the list and the count go to stdout.
        QVERIFY2(primeira.err.contains(QStringLiteral("4 Estabelecimentos de Saúde Importados com Sucesso.")),
                 qPrintable(primeira.err));
        QCOMPARE(pasta.estabelecimentos(), antes + 4);

        // The same file a second time writes nothing and still exits 1.
        const CliProcess::Run segunda = pasta.importa(arquivo);
        QCOMPARE(segunda.exitCode, 1);
        QVERIFY2(segunda.out.endsWith(QStringLiteral("0 estabelecimento(s) de saúde importado(s).\n")),
                 qPrintable(segunda.out));
        QCOMPARE(pasta.estabelecimentos(), antes + 4);
    }

    void recusaOArquivo_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("outra operadora")
            << "jet/vtd-other-operator/VTD.mdb" << "VTD.mdb"
            << "Nesta base de dados do sistema VTD, não existem Estabelecimentos de Saúde da Operadora 12345-5.\n"
               "Só é possível importar os dados quando estes forem da mesma Operadora.";
        QTest::newRow("outro nome") << "jet/vtd/VTD.mdb" << "copia_VTD.mdb"
                                    << "O arquivo selecionado não corresponde ao Banco de Dados do Sistema VTD.";
    }

    void recusaOArquivo()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, nome);
        QFETCH(QString, mensagem);
        Pasta pasta;
        const int antes = pasta.estabelecimentos();
        const CliProcess::Run saida = pasta.importa(pasta.vtd(fixture, nome));
        // Exit 2 with nothing on stdout: the file is refused and no list is printed.
        QCOMPARE(saida.exitCode, 2);
        QVERIFY2(saida.err.contains(mensagem), qPrintable(saida.err));
        QCOMPARE(saida.out, QString());
        QCOMPARE(pasta.estabelecimentos(), antes);
    }

    void semArquivoMostraOUso()
    {
        Pasta pasta;
        const CliProcess::Run saida = CliProcess::cli(
            {QStringLiteral("--data-dir"), pasta.pasta, QStringLiteral("import-vtd-establishments")});
        QCOMPARE(saida.exitCode, 2);
        // The usage text names the argument the command expects.
        QVERIFY(saida.err.contains(QStringLiteral("import-vtd-establishments VTD.mdb")));
    }
};

QTEST_GUILESS_MAIN(TestImportacaoVtdCli)
#include "tst_importacaovtdcli.moc"
