/*
 * Runs the clause commands of the command-line program in a child process against a private copy
 * of the demo data, one copy per test through Pasta. The tests cover import-vtd-clauses and
 * published-clauses, with its listing and its --import, --import-all and --rtf options. Each test
 * records the clause codes before a command, runs it, then checks the exit code, the printed text
 * and the codes afterwards. In these tests 0 means done, 1 done with refusals and 2 refused; the
 * codes afterwards must be the earlier ones followed by exactly those imported.
 */
#include <QtTest>

#include "PacotePublicado.h"
#include "data/TDmConexao.h"
#include "data/modules/SqlRows.h"
#include "support/CliProcess.h"
#include "support/LeitorRtf.h"
#include "support/DemoCopy.h"
#include "support/TestFiles.h"

namespace {

// A demo data folder no program holds, and a folder for the files the commands read.
struct Pasta {
    // Declared before pasta, which is read from its connection; members are initialized in
    // declaration order.
    DemoCopy demo;
    QString pasta = demo.conexao().DiretorioAplicacao();
    QTemporaryDir arquivos;

    // Ends the demo's own program so that only the command under test opens the data.
    Pasta() { demo.encerraPrograma(); }
    QString copia(const QString &fixture, const QString &nome) const
    {
        // Copies a fixture into the temporary folder under nome; the import checks the file name,
        // as the second row of recusaOArquivoDoVtd shows.
        return TestFiles::copyInto(TestFiles::fixture(fixture), arquivos.path(), nome);
    }
    CliProcess::Run cli(const QStringList &argumentos) const
    {
        // Every command runs against this folder's data through --data-dir.
        return CliProcess::cli(QStringList{QStringLiteral("--data-dir"), pasta} + argumentos);
    }
    QStringList codigos() const
    {
        // Opens a new connection on each call, so it sees what the child process wrote.
        TDmConexao conexao(pasta);
        if (!conexao.ConectaBase())
            qFatal("demo data file not current");
        QStringList lista;
        // Ordered by CD_CLAUSULA_OPERADORA; the tests expect imported codes to follow the earlier
        // ones in this order.
        for (const QVariantMap &linha :
             SqlRows::read(conexao.ADOConnection(), QStringLiteral("SELECT CD_IDENTIFICACAO_TEXTO FROM "
                                                                   "TB_CLAUSULA_OPERADORA ORDER BY CD_CLAUSULA_OPERADORA")))
            lista << linha.value(QStringLiteral("CD_IDENTIFICACAO_TEXTO")).toString();
        return lista;
    }
};

} // namespace

class TestClausulasCli : public QObject {
    Q_OBJECT

private slots:
    void importaDoVtdEListaOsRecusados()
    {
        Pasta pasta;
        const QStringList antes = pasta.codigos();
        const QString arquivo = pasta.copia(QStringLiteral("jet/vtd/VTD.mdb"), QStringLiteral("vtd.MDB"));

        const CliProcess::Run saida = pasta.cli({QStringLiteral("import-vtd-clauses"), arquivo});
        // Exit code 1 when some clauses were refused and others imported: nine non-empty lines,
        // with the heading first, then the refused clauses, then the closing count.
        QCOMPARE(saida.exitCode, 1);
        const QStringList linhas = saida.out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(linhas.size(), 9);
        QCOMPARE(linhas.first(), QStringLiteral("Erros na Importaão dos Dispositivos Contratuais do Sistema VTD"));
        QVERIFY(linhas.contains(QStringLiteral("Carências - Saúde Serrana- Código da Operadora não Cadastrado")));
        QCOMPARE(linhas.last(), QStringLiteral("2 dispositivo(s) contratual(is) importado(s)."));
        QVERIFY2(saida.err.contains(QStringLiteral("2 Dispositivos Contratuais Importados com Sucesso.")),
                 qPrintable(saida.err));
        // Only the two accepted clauses are added, in this order.
        QCOMPARE(pasta.codigos(), antes + QStringList({QStringLiteral("VTD-TC-002"), QStringLiteral("VTD-EXC-001")}));
    }

    void recusaOArquivoDoVtd_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("mensagem");
        // The second row copies the file the first test imports, under another name. Since vtd.MDB
        // is accepted and copia_VTD.mdb refused, the name check ignores letter case but not the
        // rest of the name.
        QTest::newRow("outra operadora")
            << "jet/vtd-other-operator/VTD.mdb" << "VTD.mdb"
            << "Nesta base de dados do sistema VTD, não existem Dispositivos Contratuais da Operadora 12345-5.\n"
               "Só é possível importar os dados quando estes forem da mesma Operadora.";
        QTest::newRow("outro nome") << "jet/vtd/VTD.mdb" << "copia_VTD.mdb"
                                    << "O arquivo selecionado não corresponde ao Banco de Dados do Sistema VTD.";
    }
    void recusaOArquivoDoVtd()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, nome);
        QFETCH(QString, mensagem);
        Pasta pasta;
        const QStringList antes = pasta.codigos();
        const CliProcess::Run saida = pasta.cli({QStringLiteral("import-vtd-clauses"), pasta.copia(fixture, nome)});
        // A refused file exits with 2, writes nothing to standard output and leaves the clauses
        // unchanged.
        QCOMPARE(saida.exitCode, 2);
        QVERIFY2(saida.err.contains(mensagem), qPrintable(saida.err));
        QCOMPARE(saida.out, QString());
        QCOMPARE(pasta.codigos(), antes);
    }

    void listaEImportaOsPublicados()
    {
        Pasta pasta;
        const QStringList antes = pasta.codigos();
        const QString arquivo = gravaPacotePublicado(
            pasta.arquivos.path(), {linhaPublicada(QStringLiteral("PUB-9"), 9, QStringLiteral("Acomodação")),
                                    linhaPublicada(QStringLiteral("CG-TC-001"), 6, QStringLiteral("em uso")),
                                    linhaPublicada(QStringLiteral("PUB-7"), 7, QStringLiteral("Segmentação"))});
        // Listing only: CG-TC-001, already among the demo's clauses, is left out. PUB-7 comes
        // before PUB-9 although the file holds them the other way round, and the last line counts
        // the two.
        const CliProcess::Run listagem = pasta.cli({QStringLiteral("published-clauses"), arquivo});
        QCOMPARE(listagem.exitCode, 0);
        QCOMPARE(listagem.out.split(u'\n', Qt::SkipEmptyParts),
                 QStringList({QStringLiteral("Cód. Identificação\tTema\tTipo do Tema\tIdentificação do Texto\t"
                                             "Classificação da Operadora"),
                              QStringLiteral("PUB-7\tSegmentação Assistencial\tSetorial\tSegmentação\tMedicina de Grupo"),
                              QStringLiteral("PUB-9\tPadrão de Acomodação em Internação\tSetorial\tAcomodação\t"
                                             "Medicina de Grupo"),
                              QStringLiteral("2 dispositivos publicados")}));

        // A code the file does not offer stops the whole import.
        const CliProcess::Run recusada =
            pasta.cli({QStringLiteral("published-clauses"), arquivo, QStringLiteral("--import"), QStringLiteral("PUB-9,PUB-404")});
        // The unknown code makes the command exit with 2 and leaves PUB-9 unwritten as well.
        QCOMPARE(recusada.exitCode, 2);
        QVERIFY2(recusada.err.contains(QStringLiteral("PUB-404")), qPrintable(recusada.err));
        QCOMPARE(pasta.codigos(), antes);

        // A code already imported is named and left as it is; the rest is imported.
        const CliProcess::Run importa =
            pasta.cli({QStringLiteral("published-clauses"), arquivo, QStringLiteral("--import"), QStringLiteral("PUB-9,CG-TC-001")});
        QCOMPARE(importa.exitCode, 0);
        QCOMPARE(importa.out, QStringLiteral("Dispositivos já importados, mantidos como estão: CG-TC-001.\n"
                                             "1 dispositivo(s) importado(s)!\n"));
        QCOMPARE(pasta.codigos(), antes + QStringList{QStringLiteral("PUB-9")});

        // --import-all now brings only PUB-7, the one code neither present in the demo nor
        // imported above.
        const CliProcess::Run todos = pasta.cli({QStringLiteral("published-clauses"), arquivo, QStringLiteral("--import-all")});
        QCOMPARE(todos.exitCode, 0);
        QCOMPARE(pasta.codigos(), antes + QStringList({QStringLiteral("PUB-9"), QStringLiteral("PUB-7")}));
        // With nothing left to offer, the listing prints one sentence instead of the table.
        QCOMPARE(pasta.cli({QStringLiteral("published-clauses"), arquivo}).out,
                 QStringLiteral("Todos os dispositivos foram importados. Não existem dispositivos publicados "
                                "disponíveis para importação.\n"));
    }

    // The list as offered goes to the document before the chosen clauses are imported.
    void exportaAListaEmRtf()
    {
        // Skipped when the RTF reader is missing, since the document could not be read back.
        if (!LeitorRtf::disponivel())
            QSKIP("unrtf is not installed");
        Pasta pasta;
        const QString arquivo = gravaPacotePublicado(
            pasta.arquivos.path(), {linhaPublicada(QStringLiteral("PUB-9"), 9, QStringLiteral("Acomodação")),
                                    linhaPublicada(QStringLiteral("CG-TC-001"), 6, QStringLiteral("em uso"))});
        const QString rtf = QDir(pasta.arquivos.path()).filePath(QStringLiteral("publicados.rtf"));
        const CliProcess::Run saida = pasta.cli({QStringLiteral("published-clauses"), arquivo, QStringLiteral("--rtf"),
                                                 rtf, QStringLiteral("--import-all")});
        QVERIFY2(saida.exitCode == 0, qPrintable(saida.err));
        const QString texto = LeitorRtf::paragrafos(rtf).join(u'\n');
        QVERIFY2(texto.contains(QStringLiteral("PUB-9")) && texto.contains(QStringLiteral("Acomodação")), qPrintable(texto));
        QVERIFY2(!texto.contains(QStringLiteral("CG-TC-001")), qPrintable(texto));
        QVERIFY(pasta.codigos().contains(QStringLiteral("PUB-9")));

        // A path whose folder does not exist must be refused with exit code 2.
        const QString semPasta = QDir(pasta.arquivos.path()).filePath(QStringLiteral("nao-existe/publicados.rtf"));
        const CliProcess::Run recusada =
            pasta.cli({QStringLiteral("published-clauses"), arquivo, QStringLiteral("--rtf"), semPasta});
        QCOMPARE(recusada.exitCode, 2);
        QVERIFY2(recusada.err.contains(QStringLiteral("Não é possível gravar na pasta")), qPrintable(recusada.err));
    }

    // Killed while it writes, the import leaves none of the choice; the same command run again
    // imports it whole, naming the codes an earlier run brought in.
    void importacaoInterrompidaERepetida()
    {
        Pasta pasta;
        const QStringList antes = pasta.codigos();
        QList<DataPacket::Row> linhas;
        QStringList escolhidos;
        // 3000 rows named PUB-0001 to PUB-3000, the number padded to four digits; the size gives
        // the kill room to land before the import ends.
        for (int i = 1; i <= 3000; ++i) {
            escolhidos << QStringLiteral("PUB-%1").arg(i, 4, 10, QLatin1Char('0'));
            linhas << linhaPublicada(escolhidos.last(), 9, QStringLiteral("Acomodação %1").arg(i));
        }
        const QString arquivo = gravaPacotePublicado(pasta.arquivos.path(), linhas);
        // PUB-0001 alone is imported first, so the repeated run has one code to name as already
        // present.
        QCOMPARE(pasta.cli({QStringLiteral("published-clauses"), arquivo, QStringLiteral("--import"),
                            escolhidos.first()})
                     .exitCode,
                 0);

        // The data file's journal; its appearance marks the moment the import starts writing.
        const QString diario = QDir(pasta.pasta).filePath(QStringLiteral("Requinfo.mdb-journal"));
        QProcess importacao;
        importacao.start(QStringLiteral(QELM_CLI), {QStringLiteral("--data-dir"), pasta.pasta,
                                                    QStringLiteral("published-clauses"), arquivo,
                                                    QStringLiteral("--import-all")});
        QVERIFY(importacao.waitForStarted());
        // Killed as soon as it writes clauses into the data file.
        while (!QFileInfo::exists(diario) && importacao.state() == QProcess::Running)
            QThread::usleep(200);
        importacao.kill();
        QVERIFY(importacao.waitForFinished());
        QVERIFY2(importacao.exitStatus() == QProcess::CrashExit, "the import ended before it was killed");
        // Only the code imported before the kill remains; none of the 2999 from the killed run is
        // kept.
        QCOMPARE(pasta.codigos(), antes + escolhidos.mid(0, 1));

        // The same choice of all 3000 codes: PUB-0001 is named as kept, and the other 2999 are
        // imported.
        const CliProcess::Run denovo = pasta.cli(
            {QStringLiteral("published-clauses"), arquivo, QStringLiteral("--import"), escolhidos.join(u',')});
        QVERIFY2(denovo.exitCode == 0, qPrintable(denovo.err));
        QCOMPARE(denovo.out, QStringLiteral("Dispositivos já importados, mantidos como estão: PUB-0001.\n"
                                            "2999 dispositivo(s) importado(s)!\n"));
        QCOMPARE(pasta.codigos(), antes + escolhidos);
    }

    void publicadosRecusaArquivoOuUso_data()
    {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("arquivo inexistente") << QStringList{QStringLiteral("nao_existe.txt"), QStringLiteral("--import-all")}
                                             << "Não foi possível abrir o arquivo";
        // Giving both --import and --import-all gets the usage text.
        QTest::newRow("duas escolhas")
            << QStringList{QStringLiteral("a.txt"), QStringLiteral("--import"), QStringLiteral("X"),
                           QStringLiteral("--import-all")}
            << "published-clauses ARQUIVO";
        // No argument after the command name also gets the usage text.
        QTest::newRow("sem arquivo") << QStringList{} << "published-clauses ARQUIVO";
    }
    void publicadosRecusaArquivoOuUso()
    {
        QFETCH(QStringList, argumentos);
        QFETCH(QString, mensagem);
        Pasta pasta;
        const QStringList antes = pasta.codigos();
        const CliProcess::Run saida = pasta.cli(QStringList{QStringLiteral("published-clauses")} + argumentos);
        // Each case exits with 2 and leaves the clauses as they were.
        QCOMPARE(saida.exitCode, 2);
        QVERIFY2(saida.err.contains(mensagem), qPrintable(saida.err));
        QCOMPARE(pasta.codigos(), antes);
    }
};

// Runs the slots without creating a GUI application object.
QTEST_GUILESS_MAIN(TestClausulasCli)
#include "tst_clausulascli.moc"
