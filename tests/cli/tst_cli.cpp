/*
 * Runs the command-line program as a separate process through CliProcess::cli and checks its exit
 * code, standard output and standard error for each command. Most tests first create a demo data
 * folder inside a QTemporaryDir with the demo command and point later commands at it with
 * --data-dir, so no two tests share data. In these tests 0 is success, 1 is a run that found data
 * inconsistent or outdated or was refused by the transmission step, and 2 is bad usage or a
 * request that cannot start. One test builds the data modules in-process on a demo folder to drive
 * the plan adaptation list directly.
 */
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "app/ModulosDados.h"
#include "data/TDmConexao.h"
#include "data/modules/TDMReqInfo.h"
#include "plans/ContextoAdequacao.h"
#include "plans/ListaAdequacao.h"
#include "support/CliProcess.h"
#include "support/JrtSimCopy.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFiles.h"

using CliProcess::cli;
using CliProcess::Run;

class TestCli : public QObject {
    Q_OBJECT

private slots:
    void helpPrintsAccentedLetters()
    {
        const Run help = cli({QStringLiteral("--help")});
        QCOMPARE(help.exitCode, 0);
        QVERIFY2(help.out.contains(QStringLiteral("demonstração")), qPrintable(help.out));
        QVERIFY(help.out.contains(QStringLiteral("relatórios e suas opções")));
        // "Ã" shows up when UTF-8 accented letters are read as Latin-1, so its absence shows the
        // help text kept its encoding.
        QVERIFY(!help.out.contains(QStringLiteral("Ã")));

        const Run bare = cli({});
        // With no command the program exits 2, and its error text mentions the plans not yet sent.
        QCOMPARE(bare.exitCode, 2);
        QVERIFY(bare.err.contains(QStringLiteral("ainda não enviados")));
    }

    void demoThenInfoShowsTheOperator()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("demo"));
        QCOMPARE(cli({QStringLiteral("demo"), folder}).exitCode, 0);

        const Run info = cli({QStringLiteral("--data-dir"), folder, QStringLiteral("info")});
        QCOMPARE(info.exitCode, 0);
        // info reads the operator's registration, name and tax number from the data folder.
        QVERIFY2(info.out.contains(QStringLiteral("Registro KDV: 12345-5")), qPrintable(info.out));
        QVERIFY(
            info.out.contains(QStringLiteral("Operadora: Saúde Integral Paulista Assistência Médica Ltda")));
        QVERIFY(info.out.contains(QStringLiteral("CNPJ: 11.222.333/0001-81")));

        const Run json =
            cli({QStringLiteral("--data-dir"), folder, QStringLiteral("info"), QStringLiteral("--json")});
        QCOMPARE(json.exitCode, 0);
        const QJsonObject object = QJsonDocument::fromJson(json.out.toUtf8()).object();
        QCOMPARE(object.value(QStringLiteral("registroKdv")).toString(), QStringLiteral("12345-5"));
        // The JSON form counts rows per table; the demo has 24 plans.
        QCOMPARE(
            object.value(QStringLiteral("tabelas")).toObject().value(QStringLiteral("TB_Planos")).toInt(),
            24);

        const Run again = cli({QStringLiteral("demo"), folder});
        // demo refuses a folder that already exists.
        QCOMPARE(again.exitCode, 2);
        QVERIFY(again.err.contains(QStringLiteral("Já existe")));
    }

    // The demo's plans awaiting adaptation, each handed to the adaptation list as the window hands
    // it: some go on to the product definition, the others are refused with the reason shown.
    void demoPlansForAdaptation_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("nrRegPlano");
        QTest::addColumn<QString>("refusal"); // empty when the plan goes on
        // plain adds no option to the demo command; only the last case changes how the demo is
        // built.
        const QStringList plain;
        QTest::newRow("lot 2 with its establishment") << plain << "452102999" << "";
        QTest::newRow("lot 22 may not be split")
            << plain << "452118997" << "Este Plano Não pode ser Desdobrado em outro(s) Plano(s)";
        QTest::newRow("lot 24, coverage only") << plain << "452119995" << "";
        QTest::newRow("lot 4 without an establishment")
            << plain << "452120993" << "Não existe nenhum Estabelecimento de Saúde vinculado ao Plano.";
        QTest::newRow("contract type 1, operator not self-managed")
            << plain << "452113997" << "Não há opção de adequação da Contratação deste plano.";
        // With --self-managed the demo stores an operator classification that autogestaoDe reads
        // as self-managed, which turns the refusal above into acceptance.
        QTest::newRow("contract type 1, self-managed operator")
            << QStringList{QStringLiteral("--self-managed")} << "452113997" << "";
    }

    void demoPlansForAdaptation()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, nrRegPlano);
        QFETCH(QString, refusal);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("demo"));
        QCOMPARE(cli(QStringList{QStringLiteral("demo"), folder} + options).exitCode, 0);

        ModulosDados modulos;
        // The connection must open with ConectaBase before criaModulos builds the modules that
        // read through it.
        modulos.conexao = std::make_unique<TDmConexao>(folder);
        QVERIFY(modulos.conexao->ConectaBase());
        modulos.criaModulos();
        ContextoAdequacao contexto;
        // The self-managed flag comes from the first operator row, as in the window.
        contexto.OperadoraAutogestao = ContextoAdequacao::autogestaoDe(
            modulos.reqInfo->ADOTbOperadoras().value(0).value(QStringLiteral("ds_classificacao")).toString());
        ListaAdequacao lista(*modulos.conexao, *modulos.reqInfo, *modulos.plano, contexto);
        // The prompter is created before SelecionaPlano, because the refusals are read back from
        // its message list.
        ScriptedPrompter prompter;
        lista.Abre();
        QVariantMap plano;
        QSet<int> lotes;
        for (const QVariantMap &linha : lista.Planos()) {
            lotes.insert(linha.value(QStringLiteral("CD_LOTE")).toInt());
            if (linha.value(QStringLiteral("NR_REG_PLANO")).toString() == nrRegPlano)
                plano = linha;
        }
        // Guards that the demo still covers these lots before any case relies on one of its plans.
        QCOMPARE(lotes, (QSet<int>{1, 2, 3, 4, 5, 7, 21, 22, 24, 50}));
        QVERIFY(!plano.isEmpty());

        // SelecionaPlano returns true only when the plan goes on, and a refusal is the single
        // message shown.
        QCOMPARE(lista.SelecionaPlano(plano), refusal.isEmpty());
        QStringList shown;
        for (const ScriptedPrompter::Shown &message : prompter.messages)
            shown << message.text;
        QCOMPARE(shown, refusal.isEmpty() ? QStringList() : QStringList{refusal});
    }

    void infoStopsWhereTheProgramWouldStop()
    {
        QTemporaryDir dir;
        const Run missing = cli({QStringLiteral("--data-dir"), dir.path(), QStringLiteral("info")});
        QCOMPARE(missing.exitCode, 2);
        // The message names the folder as an absolute path with native separators, ending in a
        // separator, inside parentheses.
        QVERIFY2(missing.err.contains(
                     QStringLiteral("não se encontra no diretório da aplicação (") +
                     QDir::toNativeSeparators(QDir(dir.path()).absolutePath() + QLatin1Char('/')) +
                     QLatin1Char(')')),
                 qPrintable(missing.err));

        TestFiles::copyInto(TestFiles::fixture(QStringLiteral("jet/outdated/Requinfo.mdb")), dir.path(),
                            QStringLiteral("Requinfo.mdb"));
        const Run outdated = cli({QStringLiteral("--data-dir"), dir.path(), QStringLiteral("info")});
        // An outdated data file exits 1, unlike the missing file's 2.
        QCOMPARE(outdated.exitCode, 1);
        QVERIFY(outdated.err.contains(QStringLiteral("não está atualizado no diretório da aplicação")));
    }

    void convertMakesADataFileThatInfoReads()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("Requinfo.mdb"));
        const QString source = TestFiles::fixture(QStringLiteral("jet/current/Requinfo.mdb"));
        QCOMPARE(cli({QStringLiteral("convert"), source, target}).exitCode, 0);
        QCOMPARE(cli({QStringLiteral("--data-dir"), dir.path(), QStringLiteral("info")}).exitCode, 0);

        const QByteArray before = TestFiles::sha1(target);
        const Run overwrite = cli({QStringLiteral("convert"), source, target});
        QCOMPARE(overwrite.exitCode, 2);
        // An unchanged hash shows that convert refuses an existing target before writing anything
        // to it.
        QCOMPARE(TestFiles::sha1(target), before);

        const Run notAccess =
            cli({QStringLiteral("convert"), target, dir.filePath(QStringLiteral("other.mdb"))});
        QCOMPARE(notAccess.exitCode, 2);
        QVERIFY(notAccess.err.contains(QStringLiteral("não é um banco de dados Access")));
    }

    // ./test.sh --data-dir DIR: the start-up path on a copy of a real data file.
    void realDataFileOpens()
    {
        // test.sh passes the folder through this variable; without it the test is skipped.
        const QString realFolder = qEnvironmentVariable("QELM_DATA_DIR");
        if (realFolder.isEmpty())
            QSKIP("no data folder given (./test.sh --data-dir DIR)");
        // Only a copy is opened, so the real file stays untouched.
        QTemporaryDir dir;
        TestFiles::copyInto(QDir(realFolder).filePath(QStringLiteral("Requinfo.mdb")), dir.path(),
                            QStringLiteral("Requinfo.mdb"));
        const Run info = cli({QStringLiteral("--data-dir"), dir.path(), QStringLiteral("info")});
        QVERIFY2(info.exitCode == 0, qPrintable(info.err));
        QVERIFY(info.out.contains(QStringLiteral("Registro KDV: ")));
    }

    void everyReportInEveryFormat()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("demo"));
        QCOMPARE(cli({QStringLiteral("demo"), folder}).exitCode, 0);
        const QString errors = dir.filePath(QStringLiteral("erros.json"));
        const QString consiste = dir.filePath(QStringLiteral("consiste.json"));
        {
            // Both files close at the end of the block, so their contents are written before any
            // command reads them.
            QFile file(errors);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(
                R"({"titulo": "Erros da carga", "erros": [{"NUMERO": 1, "MENSAGEM": "Linha inválida"}]})");
            QFile other(consiste);
            QVERIFY(other.open(QIODevice::WriteOnly));
            other.write(
                R"([{"Sequencia": 1, "NomeCampo": "CNES", "NomeErro": "Valor do CNES inválido.", "linhaArquivo": 7}])");
        }

        const Run list = cli({QStringLiteral("report"), QStringLiteral("--list")});
        QCOMPARE(list.exitCode, 0);
        QStringList names;
        for (const QString &line : list.out.split(QLatin1Char('\n'))) {
            // Report names are the first word of the listed lines that start with "T".
            if (line.startsWith(QLatin1Char('T')))
                names << line.section(QLatin1Char(' '), 0, 0);
        }
        QVERIFY(names.contains(QStringLiteral("TqrpEstabSaude")));
        const bool havePdfToText = !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
        const bool havePdfFonts = !QStandardPaths::findExecutable(QStringLiteral("pdffonts")).isEmpty();
        for (const QString &name : names) {
            QStringList extra;
            // Only these two reports need an error file, each in its own JSON shape as written
            // above.
            if (name == QLatin1String("TqrpErrosImportacao"))
                extra = {QStringLiteral("--errors"), errors};
            else if (name == QLatin1String("TfrmRelConsiste"))
                extra = {QStringLiteral("--mode"), QStringLiteral("0"), QStringLiteral("--errors"), consiste};
            // Every listed report must produce a non-empty file in each of the five formats.
            for (const char *format : {"pdf", "html", "txt", "csv", "qrp"}) {
                const QString out = dir.filePath(name + QLatin1Char('.') + QLatin1String(format));
                const Run run =
                    cli(QStringList{QStringLiteral("--data-dir"), folder, QStringLiteral("report"), name} +
                        extra +
                        QStringList{QStringLiteral("--format"), QLatin1String(format),
                                    QStringLiteral("--out"), out});
                QVERIFY2(run.exitCode == 0, qPrintable(name + QLatin1Char(' ') + run.err));
                QVERIFY2(QFileInfo(out).size() > 0, qPrintable(out));
            }
            // The PDF checks run only when the poppler tools are installed.
            if (havePdfToText) {
                QProcess pdftotext;
                pdftotext.start(QStringLiteral("pdftotext"),
                                {dir.filePath(name + QStringLiteral(".pdf")), QStringLiteral("-")});
                QVERIFY(pdftotext.waitForFinished(60000));
                // Every PDF must contain the registration number, except TfrmRelConsiste, whose
                // content comes from the consistency file.
                QVERIFY2(QString::fromUtf8(pdftotext.readAllStandardOutput())
                                 .contains(QStringLiteral("12345-5")) ||
                             name == QLatin1String("TfrmRelConsiste"),
                         qPrintable(name));
            }
            if (havePdfFonts) {
                // Every font embedded: the "emb" column, after name, type and encoding, says yes.
                QProcess pdffonts;
                pdffonts.start(QStringLiteral("pdffonts"), {dir.filePath(name + QStringLiteral(".pdf"))});
                QVERIFY(pdffonts.waitForFinished(60000));
                const QStringList fonts =
                    QString::fromUtf8(pdffonts.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
                // pdffonts prints two heading lines, so more than two lines means at least one
                // font.
                QVERIFY2(fonts.size() > 2, qPrintable(name));
                for (const QString &font : fonts.mid(2)) {
                    const QStringList columns = font.split(QLatin1Char(' '), Qt::SkipEmptyParts);
                    // The column is counted from the end because the type can span words, such as
                    // "Type 1"; the last five columns are emb, sub, uni, object and ID, so seven
                    // is the least a line can have.
                    QVERIFY2(columns.size() >= 7 && columns.at(columns.size() - 5) == QLatin1String("yes"),
                             qPrintable(name + QLatin1String(": ") + font));
                }
            }
        }
    }

    void reportErrorsAreClear_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown report")
            << QStringList{QStringLiteral("report"), QStringLiteral("TqrpNada"), QStringLiteral("--format"),
                           QStringLiteral("pdf"),    QStringLiteral("--out"),    QStringLiteral("x.pdf")}
            << "Relatório desconhecido";
        QTest::newRow("unknown option")
            << QStringList{QStringLiteral("report"),     QStringLiteral("TqrpEstabSaude"),
                           QStringLiteral("--sideways"), QStringLiteral("--format"),
                           QStringLiteral("pdf"),        QStringLiteral("--out"),
                           QStringLiteral("x.pdf")}
            << "Opção inválida";
        QTest::newRow("unknown format")
            << QStringList{QStringLiteral("report"),   QStringLiteral("TqrpEstabSaude"),
                           QStringLiteral("--format"), QStringLiteral("docx"),
                           QStringLiteral("--out"),    QStringLiteral("x.docx")}
            << "--format pdf|html|txt|csv|qrp";
        QTest::newRow("bad option value")
            << QStringList{QStringLiteral("report"),   QStringLiteral("TqrpEstabSaude"),
                           QStringLiteral("--order"),  QStringLiteral("idade"),
                           QStringLiteral("--format"), QStringLiteral("pdf"),
                           QStringLiteral("--out"),    QStringLiteral("x.pdf")}
            << "Valor inválido para --order";
        // For an output path that cannot be written, the message names the file.
        QTest::newRow("unwritable output")
            << QStringList{QStringLiteral("report"),   QStringLiteral("TqrpEstabSaude"),
                           QStringLiteral("--format"), QStringLiteral("pdf"),
                           QStringLiteral("--out"),    QStringLiteral("/nonexistent/dir/x.pdf")}
            << "x.pdf";
    }

    void reportErrorsAreClear()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("demo"));
        QCOMPARE(cli({QStringLiteral("demo"), folder}).exitCode, 0);
        const Run run = cli(QStringList{QStringLiteral("--data-dir"), folder} + arguments);
        // Each bad report request exits 2 and says why on standard error.
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
    }

    // QtTest pairs this data with badUsageExitsWithTwo by name, so its place among the slots does
    // not matter.
    void badUsageExitsWithTwo_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("nothing") << QStringList{};
        QTest::newRow("unknown command") << QStringList{QStringLiteral("frobnicate")};
        QTest::newRow("data dir without value") << QStringList{QStringLiteral("--data-dir")};
        QTest::newRow("convert with one path")
            << QStringList{QStringLiteral("convert"), QStringLiteral("a.mdb")};
        QTest::newRow("info with a stray argument")
            << QStringList{QStringLiteral("info"), QStringLiteral("x")};
        QTest::newRow("check with a bad plan")
            << QStringList{QStringLiteral("check"), QStringLiteral("--plan"), QStringLiteral("x")};
        QTest::newRow("generate without plans") << QStringList{QStringLiteral("generate")};
        QTest::newRow("generate with both")
            << QStringList{QStringLiteral("generate"), QStringLiteral("--all"), QStringLiteral("--plans"),
                           QStringLiteral("1")};
        // The day, month and hour are all out of range.
        QTest::newRow("generate with a bad time")
            << QStringList{QStringLiteral("generate"), QStringLiteral("--all"), QStringLiteral("--now"),
                           QStringLiteral("32/13/2009 25:00:00")};
    }

    // The demo holds plans that pass and plans that fail; check reports both, generate writes the
    // file of the consistent ones.
    void checkThenGenerateOnTheDemo()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("demo"));
        QCOMPARE(cli({QStringLiteral("demo"), folder}).exitCode, 0);

        const Run check =
            cli({QStringLiteral("--data-dir"), folder, QStringLiteral("check"), QStringLiteral("--json")});
        // check exits 1 when any plan is inconsistent: here 6 of 19 pass.
        QCOMPARE(check.exitCode, 1);
        const QJsonObject resumo = QJsonDocument::fromJson(check.out.toUtf8()).object();
        QCOMPARE(resumo.value(QStringLiteral("planos")).toInt(), 19);
        QCOMPARE(resumo.value(QStringLiteral("consistentes")).toInt(), 6);
        QVERIFY(
            check.out.contains(QStringLiteral("O Plano Integral Enfermaria (452101991) não foi adequado.")));

        // --plan checks a single plan; this one is inconsistent.
        const Run plano = cli({QStringLiteral("--data-dir"), folder, QStringLiteral("check"),
                               QStringLiteral("--plan"), QStringLiteral("14")});
        QCOMPARE(plano.exitCode, 1);
        QVERIFY2(plano.out.contains(
                     QStringLiteral("1 plano(s) verificado(s): 0 consistente(s), 1 inconsistente(s)")),
                 qPrintable(plano.out));

        // Plans can be given in formatted or plain digits; the inconsistent one is reported on
        // standard error, and the run still exits 0 once a file is written.
        const Run some = cli({QStringLiteral("--data-dir"), folder, QStringLiteral("generate"),
                              QStringLiteral("--plans"), QStringLiteral("452.115/99-3,452114995"),
                              QStringLiteral("--now"), QStringLiteral("05/03/2009 14:07:09")});
        QCOMPARE(some.exitCode, 0);
        QVERIFY(some.err.contains(QStringLiteral("não está consistente")));
        // The file name joins the registration digits 123455 with the --now value's digits in day,
        // month, year, hour, minute, second order.
        QVERIFY2(some.out.contains(QStringLiteral("12345505032009140709.QEL")), qPrintable(some.out));
        QVERIFY(some.out.contains(QStringLiteral("1 plano(s) gravado(s) no arquivo; 0 erro(s).")));
        QVERIFY(QFile::exists(QDir(folder).filePath(QStringLiteral("12345505032009140709.QEL"))));

        const Run all =
            cli({QStringLiteral("--data-dir"), folder, QStringLiteral("generate"), QStringLiteral("--all")});
        QCOMPARE(all.exitCode, 0);
        QVERIFY2(all.out.contains(QStringLiteral("6 plano(s) gravado(s) no arquivo; 0 erro(s).")),
                 qPrintable(all.out));
    }

    // Through the stand-in transmission program: a wrong password sends nothing and says what the
    // program reported, the right one records the protocol and the plan leaves the unsent list.
    void sendRecordsTheProtocol()
    {
        JrtSimCopy jrt;
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("demo"));
        QCOMPARE(cli({QStringLiteral("demo"), folder}).exitCode, 0);
        const QString senha = dir.filePath(QStringLiteral("senha"));
        // Each call rewrites the password file and sends plan 452115993 with it; a failed write
        // stops the test at once.
        const auto send = [&](const QByteArray &texto) {
            QFile arquivo(senha);
            if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(texto) != texto.size())
                qFatal("password file");
            arquivo.close();
            return cli({QStringLiteral("--data-dir"), folder, QStringLiteral("send"),
                        QStringLiteral("--plans"), QStringLiteral("452115993"),
                        QStringLiteral("--password-file"), senha});
        };
        const Run errada = send("errada\n");
        // A wrong password exits 1, and the transmission program's own message is passed on.
        QCOMPARE(errada.exitCode, 1);
        QVERIFY(errada.out.contains(QStringLiteral("Envio de Dados")));
        QVERIFY2(errada.err.contains(QStringLiteral("Mensagem do JRT: jrt-sim: senha incorreta")),
                 qPrintable(errada.err));
        QVERIFY2(!errada.out.contains(QStringLiteral("./-")), qPrintable(errada.out));

        const Run certa = send("demo1234\n");
        QCOMPARE(certa.exitCode, 0);
        QVERIFY2(certa.out.contains(QStringLiteral("Protocolo: ")), qPrintable(certa.out + certa.err));
        // The registered plan is listed with its key, its formatted number and its name.
        QVERIFY(
            certa.out.contains(QStringLiteral("Planos registrados:\n  15\t452.115/99-3\tClássico Estadual")));

        const Run check =
            cli({QStringLiteral("--data-dir"), folder, QStringLiteral("check"), QStringLiteral("--json")});
        // The sent plan leaves the unsent list, so check now counts 19 - 1 = 18.
        QCOMPARE(QJsonDocument::fromJson(check.out.toUtf8()).object().value(QStringLiteral("planos")).toInt(),
                 18);
        // A password of blanks only is rejected as bad usage, with exit 2.
        QCOMPARE(send("   \n").exitCode, 2);
    }

    void badUsageExitsWithTwo()
    {
        QFETCH(QStringList, arguments);
        const Run run = cli(arguments);
        QCOMPARE(run.exitCode, 2);
        // Every bad usage prints the usage text, which contains "uso:".
        QVERIFY(run.err.contains(QStringLiteral("uso:")));
    }
};

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
