/*
 * Tests ArquivoEnvio, which writes the fixed-width .QEL submission file, and RegistroEnvio's
 * formatting of single fields. Static helpers are checked first: the file name, the six-digit
 * version and one field in each format. Then a demo copy trimmed by preparaFixture is written plan
 * by plan through GerarRegistrosPlano and closed by FinalizaComTrailer, and the result is compared
 * byte for byte with a stored file and field by field against record positions. The remaining
 * tests cover network records for the main plan only and check that discarded, abandoned or
 * failing runs leave no file and keep an earlier one intact.
 */
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "BuildVersion.h"
#include "data/TDmConexao.h"
#include "platform/QelmError.h"
#include "submission/ArquivoEnvio.h"
#include "submission/RegistroEnvio.h"
#include "support/DemoCopy.h"
#include "support/TestFiles.h"

using Formato = RegistroEnvio::Formato;

// Lets QTest data columns and QFETCH carry these types.
Q_DECLARE_METATYPE(ColumnType)
Q_DECLARE_METATYPE(RegistroEnvio::Formato)

class TestArquivoEnvio : public QObject {
    Q_OBJECT

private slots:
    void nomeArquivo_data();
    void nomeArquivo();
    void versaoAplicativo();
    void campo_data();
    void campo();
    void arquivoDeTresPlanos();
    void redeSoDoPlanoPrincipal_data();
    void redeSoDoPlanoPrincipal();
    void descartaNaoDeixaArquivo_data();
    void descartaNaoDeixaArquivo();
    void execucaoAbandonadaNaoDeixaArquivo();
    void pastaInutilizavel();
};

namespace {

// Holds characters outside the file's single-byte code page, so the name is also re-encoded in the
// plan record.
const QString NomeLongo = QStringLiteral("Plano Ético Łódź 😀 Família Ambulatorial Nacional Premium Plus");

// The demo operator cut down to what the file has to show: four establishments (one of them to be
// excluded); plan 1 with a record of every kind and a coverage region of two digits; plan 5 with
// nothing linked, a 61-character name, an empty destination document and a processed lot; split
// 18 with a network link that must not go out.
void preparaFixture(DemoCopy &demo)
{
    // Establishment 11 is the one arquivoDeTresPlanos excludes.
    demo.exec(QStringLiteral("DELETE FROM TB_Estab_Saude WHERE ID_ESTB_SAUD NOT IN (1, 3, 9, 11)"));
    demo.exec(QStringLiteral("UPDATE TB_Planos SET CD_REGIAO_COBERTURA = 12 WHERE SEQ_PLANO = 1"));
    // The split's own descriptions, which the start-up's corrections empty, fill their P(110) fields.
    demo.exec(
        QStringLiteral("UPDATE RL_PLANOS_SERV_OPC SET DE_SERV_OPCIONAL = CASE CD_SERV_OPCIONAL "
                       "WHEN 1 THEN 'Transporte aeromédico' ELSE 'Assistência domiciliar (home care)' END "
                       "WHERE SEQ_PLANO = 18"));
    demo.exec(QStringLiteral(
        "UPDATE RL_PLANOS_TIPO_COBERTURA SET DE_TIPO_COBERTURA = CASE CD_TIPO_COBERTURA "
        "WHEN 1 THEN 'Consulta Médica' ELSE 'Exames Complementares' END WHERE SEQ_PLANO = 18"));
    demo.exec(
        QStringLiteral("INSERT INTO RL_PLANOS_SERV_OPC (CD_OPER, SEQ_PLANO, NR_REG_PLANO, CD_SERV_OPCIONAL, "
                       "DE_SERV_OPCIONAL) VALUES ('123455', 1, '452101991', 5, ?)"),
        {QStringLiteral("Remoção aeromédica")});
    demo.exec(QStringLiteral("INSERT INTO RL_PLANOS_TIPO_COBERTURA (CD_OPER, SEQ_PLANO, NR_REG_PLANO, "
                             "CD_TIPO_COBERTURA, DE_TIPO_COBERTURA) VALUES ('123455', 1, '452101991', 3, ?)"),
              {QStringLiteral("Internação Hospitalar")});
    demo.exec(QStringLiteral("INSERT INTO RL_PLANOS_MUNICIPIO (CD_OPER, SEQ_PLANO, NR_REG_PLANO, ID_MUNC) "
                             "VALUES ('123455', 1, '452101991', 3550308)"));
    demo.exec(QStringLiteral("UPDATE TB_Planos SET NM_PLANO = ?, CD_CNPJ_DESTINO = '' WHERE SEQ_PLANO = 5"),
              {NomeLongo});
    demo.exec(QStringLiteral("UPDATE TA_CONTROLE_LOTE SET LG_REG_PROC = 'S' WHERE SEQ_PLANO = 5"));
    demo.exec(QStringLiteral(
        "INSERT INTO RL_PLANOS_ESTAB_SAUDE (CD_OPER, SEQ_PLANO, NR_REG_PLANO, ID_ESTB_SAUD, "
        "DT_VINCULO, LG_NOVO) VALUES ('123455', 18, '452116991', 1, '2008-09-01 00:00:00', 'S')"));
}

// Returns an empty array when the file cannot be opened, which the callers' checks turn into a
// failure.
QByteArray conteudo(const QString &caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    return arquivo.readAll();
}

} // namespace

void TestArquivoEnvio::nomeArquivo_data()
{
    QTest::addColumn<QString>("cdOper");
    QTest::addColumn<QDateTime>("inicio");
    QTest::addColumn<QString>("esperado"); // empty: refused

    // The operator code, then the start date as ddMMyyyy and the time as HHmmss, then .QEL: 123456
    // + 05032009 + 140709.
    QTest::newRow("afternoon") << "123456" << QDateTime(QDate(2009, 3, 5), QTime(14, 7, 9))
                               << "12345605032009140709.QEL";
    QTest::newRow("just after midnight")
        << "123455" << QDateTime(QDate(2008, 12, 31), QTime(0, 0, 1)) << "12345531122008000001.QEL";
    // An operator code holding a path separator is refused with QelmError.
    QTest::newRow("separator") << "../123" << QDateTime(QDate(2009, 3, 5), QTime(14, 7, 9)) << "";
}

void TestArquivoEnvio::nomeArquivo()
{
    QFETCH(QString, cdOper);
    QFETCH(QDateTime, inicio);
    QFETCH(QString, esperado);

    if (esperado.isEmpty())
        QVERIFY_THROWS_EXCEPTION(QelmError, ArquivoEnvio::NomeArquivo(cdOper, inicio));
    else
        QCOMPARE(ArquivoEnvio::NomeArquivo(cdOper, inicio), esperado);
}

void TestArquivoEnvio::versaoAplicativo()
{
    const QString versao = ArquivoEnvio::VersaoAplicativo();
    // Two digits each for major, minor and release, zero-padded: 2, 0 and 1 give 020001.
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d{6}$")).match(versao).hasMatch(), qPrintable(versao));
    QCOMPARE(versao.mid(0, 2).toInt(), BuildVersion::major);
    QCOMPARE(versao.mid(2, 2).toInt(), BuildVersion::minor);
    QCOMPARE(versao.mid(4, 2).toInt(), BuildVersion::release);
}

// Each field is appended after "01" so that padding on the wrong side of the line shows. Values are
// given as SQLite hands them out, as text; an invalid QVariant stands for NULL.
void TestArquivoEnvio::campo_data()
{
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<ColumnType>("tipo");
    QTest::addColumn<Formato>("formato");
    QTest::addColumn<int>("largura");
    QTest::addColumn<QByteArray>("esperado");

    const ColumnType inteiro{ColumnKind::Long};
    const ColumnType texto{ColumnKind::Text, 14};
    const ColumnType data{ColumnKind::DateTime};
    const ColumnType moeda{ColumnKind::Currency};
    const QVariant nulo;

    // N pads numbers with zeros on the left, and a NULL integer becomes all zeros.
    QTest::newRow("integer NULL, N") << nulo << inteiro << Formato::N << 10 << QByteArray("010000000000");
    QTest::newRow("integer, N") << QVariant(452) << inteiro << Formato::N << 10 << QByteArray("010000000452");
    // N never cuts: a value longer than the width is written whole.
    QTest::newRow("integer longer than N")
        << QVariant(12345) << inteiro << Formato::N << 2 << QByteArray("0112345");
    // A keeps the first characters, so 12 in width 1 gives 1; a NULL integer in A is 0.
    QTest::newRow("integer, A cuts") << QVariant(12) << inteiro << Formato::A << 1 << QByteArray("011");
    QTest::newRow("integer NULL, A") << nulo << inteiro << Formato::A << 1 << QByteArray("010");
    // NULL or empty text fills the width with spaces, even in N.
    QTest::newRow("text NULL, N") << nulo << texto << Formato::N << 14 << QByteArray("01              ");
    QTest::newRow("text empty, N") << QVariant(QString()) << texto << Formato::N << 14
                                   << QByteArray("01              ");
    QTest::newRow("text blank, A") << QVariant(QStringLiteral("   ")) << texto << Formato::A << 1
                                   << QByteArray("01 ");
    // Digit-only text in N is zero-padded like a number, and 14 digits in N(10) stay whole.
    QTest::newRow("text of 11 digits, N(14)") << QVariant(QStringLiteral("28461593782")) << texto
                                              << Formato::N << 14 << QByteArray("0100028461593782");
    QTest::newRow("text of 14 digits, N(10)") << QVariant(QStringLiteral("61023456000161")) << texto
                                              << Formato::N << 10 << QByteArray("0161023456000161");
    QTest::newRow("text, A pads") << QVariant(QStringLiteral("SP")) << texto << Formato::A << 5
                                  << QByteArray("01SP   ");
    QTest::newRow("text, A cuts") << QVariant(QStringLiteral("abcdefg")) << texto << Formato::A << 3
                                  << QByteArray("01abc");
    // P pads with spaces after the text and writes it in a single-byte code page, and it never
    // cuts.
    QTest::newRow("text, P pads") << QVariant(QStringLiteral("Saúde")) << texto << Formato::P << 7
                                  << QByteArray("01Sa\xFA"
                                                "de  ");
    QTest::newRow("text, P never cuts")
        << QVariant(QStringLiteral("abcdefg")) << texto << Formato::P << 3 << QByteArray("01abcdefg");
    // Each character outside the code page, the emoji included, becomes one '?', so three
    // characters plus one space fill width 4.
    QTest::newRow("outside the code page, P")
        << QVariant(QStringLiteral("ł😀É")) << texto << Formato::P << 4 << QByteArray("01??\xC9 ");
    // R writes the value as it is, and width 0 plays no part.
    QTest::newRow("text, R") << QVariant(QStringLiteral("SP")) << texto << Formato::R << 0
                             << QByteArray("01SP");
    // D writes ddMMyyyy from SQLite text with or without a time; an impossible date and NULL both
    // become 8 spaces.
    QTest::newRow("date") << QVariant(QStringLiteral("2008-03-01 00:00:00")) << data << Formato::D << 0
                          << QByteArray("0101032008");
    QTest::newRow("date without time")
        << QVariant(QStringLiteral("1999-11-30")) << data << Formato::D << 0 << QByteArray("0130111999");
    QTest::newRow("no such day") << QVariant(QStringLiteral("2008-02-30 00:00:00")) << data << Formato::D << 0
                                 << QByteArray("01        ");
    QTest::newRow("date NULL") << nulo << data << Formato::D << 0 << QByteArray("01        ");
    QTest::newRow("currency, R") << QVariant(1500.5) << moeda << Formato::R << 0 << QByteArray("011500.5");
    // NULL currency in N gives spaces, unlike a NULL integer.
    QTest::newRow("currency NULL, N") << nulo << moeda << Formato::N << 4 << QByteArray("01    ");
}

void TestArquivoEnvio::campo()
{
    QFETCH(QVariant, valor);
    QFETCH(ColumnType, tipo);
    QFETCH(Formato, formato);
    QFETCH(int, largura);
    QFETCH(QByteArray, esperado);

    // Values reach AcrescentaCampo as UTF-8 text, as SQLite gives them out; utf8 must outlive
    // lido, which only views its bytes, and an empty optional stands for NULL.
    const QByteArray utf8 = valor.toString().toUtf8();
    std::optional<std::string_view> lido;
    if (valor.isValid())
        lido = std::string_view(utf8.constData(), std::size_t(utf8.size()));
    QByteArray linha("01");
    // The field is named C and carries the column type, the format and the width from the data
    // row.
    RegistroEnvio::AcrescentaCampo(linha, lido, {QStringLiteral("C"), tipo, formato, largura});
    QCOMPARE(linha, esperado);
}

// The expected file was written out by hand from the record tables; it was made with version 2.0.1,
// whose three header digits "020" sit at positions 74 to 76.
void TestArquivoEnvio::arquivoDeTresPlanos()
{
    DemoCopy demo;
    preparaFixture(demo);
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("12345505032009140709.QEL"));

    ArquivoEnvio arquivo(demo.conexao(), caminho);
    // Establishment 11 is left out of the file.
    arquivo.DefineExcluidos({11});
    bool primeiroPlano = true;
    // The first call clears primeiroPlano, and the cleared flag is passed on to the next plans.
    arquivo.GerarRegistrosPlano(1, QStringLiteral("452101991"), true, QStringLiteral("N"), primeiroPlano);
    QVERIFY(!primeiroPlano);
    arquivo.GerarRegistrosPlano(5, QStringLiteral("452105993"), true, QStringLiteral("N"), primeiroPlano);
    // Plan 18 is not a main plan, so its network link stays out.
    arquivo.GerarRegistrosPlano(18, QStringLiteral("452116991"), false, QStringLiteral("N"), primeiroPlano);
    // Nothing exists at the path until the trailer is written.
    QVERIFY(!QFile::exists(caminho));
    arquivo.FinalizaComTrailer();

    const QByteArray gravado = conteudo(caminho);
    QByteArray esperado = conteudo(TestFiles::fixture(QStringLiteral("submission/tres-planos.QEL")));
    QVERIFY(!esperado.isEmpty());
    // Offsets 73 to 75 (positions 74 to 76) hold the first three version digits, so the stored
    // file is patched to match the running build.
    esperado.replace(73, 3, ArquivoEnvio::VersaoAplicativo().left(3).toLatin1());
    QCOMPARE(gravado, esperado);

    QVERIFY(gravado.endsWith("\r\n"));
    // Splitting on LF leaves each line's CR at its end and an empty piece after the last line end.
    QList<QByteArray> linhas = gravado.split('\n');
    linhas.removeLast(); // empty, after the last line end
    for (QByteArray &linha : linhas) {
        // Exactly one CR per line, and only at its end.
        QVERIFY2(linha.endsWith('\r') && linha.count('\r') == 1, linha.constData());
        linha.chop(1);
    }

    // Fields checked one by one against their positions (1-based) in the record tables.
    const struct {
        int linha;
        int posicao;
        QByteArray texto;
    } campos[] = {
        {1, 1, "00123455"},
        {1, 9, "11222333000181"},
        {1, 73, "3"},
        {1, 77, "2"},
        {2, 3, "0000000001"},
        {2, 34, "Hospital Santa Cec\xEDlia de S\xE3o Paulo S.A.                    "},
        {2, 124, "        "},
        {2, 133, "      "},
        {2, 151, "61023456000161"},
        {3, 133, "301337"},
        {4, 20, "00028461593782"},
        {4, 151, "          "},
        {5, 22, "0000000000"},
        {5, 170, "1"},
        {5, 183, "10042001"},
        {5, 199, "        "},
        {5, 209, "              "},
        {5, 423, "0000000000S"},
        {11, 22, "0000000005"},
        {11, 32,
         "Remo\xE7\xE3o aerom\xE9"
         "dica"},
        {15, 1, "01"},
        {15, 32,
         "Plano \xC9tico ?\xF3"
         "d? ? Fam\xEDlia Ambulatorial Nacional Premium Plus"},
        {15, 93, "0000000003"},
        {15, 210, "              "},
        {15, 434, "N"},
        {16, 22, "0000000001"},
        {16, 171, "  "},
        {16, 433, "S"},
    };
    for (const auto &campo : campos) {
        // value() gives an empty line for a missing index, so the comparison fails instead of
        // reading out of range.
        const QByteArray linha = linhas.value(campo.linha - 1);
        QCOMPARE(linha.mid(campo.posicao - 1, campo.texto.size()), campo.texto);
    }
    // The trailer is 99 followed by thirteen zero-padded 7-digit counts.
    const QByteArray trailer = QByteArray("99") + "0000003" + "0000000" + "0000000" + "0000000" + "0000003" +
                               "0000002" + "0000004" + "0000000" + "0000003" + "0000003" + "0000001" +
                               "0000003" + "0000000";
    QCOMPARE(linhas.last(), trailer);
}

void TestArquivoEnvio::redeSoDoPlanoPrincipal_data()
{
    QTest::addColumn<int>("seqPlano");
    QTest::addColumn<bool>("principal");
    QTest::addColumn<QString>("marcadorRede");
    QTest::addColumn<int>("linhasRede");

    QTest::newRow("main plan with a network") << 1 << true << "N" << 4;
    QTest::newRow("main plan, free choice only") << 1 << true << "S" << 0;
    QTest::newRow("split plan") << 18 << false << "N" << 0;
}

void TestArquivoEnvio::redeSoDoPlanoPrincipal()
{
    QFETCH(int, seqPlano);
    QFETCH(bool, principal);
    QFETCH(QString, marcadorRede);
    QFETCH(int, linhasRede);

    DemoCopy demo;
    preparaFixture(demo);
    QTemporaryDir pasta;
    ArquivoEnvio arquivo(demo.conexao(), pasta.filePath(QStringLiteral("rede.QEL")));
    bool primeiroPlano = false;
    // Only the main-plan flag and the network marker vary between rows.
    arquivo.GerarRegistrosPlano(seqPlano, QString(), principal, marcadorRede, primeiroPlano);
    // Counter 7 is 4 only for a main plan with marker N; the S marker and the split plan both give
    // 0.
    QCOMPARE(arquivo.contador(7), linhasRede);
    // In every row, counter 0 stays at 0 and counter 5 is 1.
    QCOMPARE(arquivo.contador(0), 0);
    QCOMPARE(arquivo.contador(5), 1);
}

void TestArquivoEnvio::descartaNaoDeixaArquivo_data()
{
    QTest::addColumn<QByteArray>("anterior");
    QTest::newRow("no earlier file") << QByteArray();
    QTest::newRow("earlier file of the same name") << QByteArray("conteúdo de outra execução");
}

// A run that writes no plan leaves no file, and never empties one that another run wrote.
void TestArquivoEnvio::descartaNaoDeixaArquivo()
{
    QFETCH(QByteArray, anterior);
    DemoCopy demo;
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("12345505032009140709.QEL"));
    // Plants a file from another run at the same path.
    if (!anterior.isEmpty()) {
        QFile arquivo(caminho);
        QVERIFY(arquivo.open(QIODevice::WriteOnly) && arquivo.write(anterior) == anterior.size());
    }

    ArquivoEnvio arquivo(demo.conexao(), caminho);
    // Discarded before any plan is written.
    arquivo.Descarta();

    if (anterior.isEmpty()) {
        // No file is left behind, not even an empty one.
        QCOMPARE(TestFiles::entries(pasta.path()), QStringList());
    } else {
        QCOMPARE(TestFiles::entries(pasta.path()), QStringList{QStringLiteral("12345505032009140709.QEL")});
        QFile arquivoAnterior(caminho);
        QVERIFY(arquivoAnterior.open(QIODevice::ReadOnly));
        // The earlier file keeps its exact content.
        QCOMPARE(arquivoAnterior.readAll(), anterior);
    }
}

void TestArquivoEnvio::execucaoAbandonadaNaoDeixaArquivo()
{
    DemoCopy demo;
    QTemporaryDir pasta;
    {
        ArquivoEnvio arquivo(demo.conexao(), pasta.filePath(QStringLiteral("12345505032009140709.QEL")));
        bool primeiroPlano = true;
        arquivo.GerarRegistrosPlano(1, QStringLiteral("452101991"), true, QStringLiteral("N"), primeiroPlano);
    }
    // An abandoned run leaves no partial file.
    QCOMPARE(TestFiles::entries(pasta.path()), QStringList());
}

// A path below a regular file cannot be created, whoever runs the test.
void TestArquivoEnvio::pastaInutilizavel()
{
    DemoCopy demo;
    QTemporaryDir pasta;
    // A regular file named arquivo means arquivo/... cannot be a folder, on any platform.
    QFile bloqueio(pasta.filePath(QStringLiteral("arquivo")));
    QVERIFY(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    const QString caminho = pasta.filePath(QStringLiteral("arquivo/12345505032009140709.QEL"));

    try {
        // The constructor itself must fail, since it is where the file is created.
        ArquivoEnvio arquivo(demo.conexao(), caminho);
        QFAIL("the file was created");
    } catch (const QelmError &erro) {
        // The message starts with the native path followed by a colon and a space; the rest after
        // that is not checked.
        QVERIFY2(erro.text().startsWith(QStringLiteral("Erro de entrada/saída ao gravar o arquivo ") +
                                        QDir::toNativeSeparators(caminho) + QStringLiteral(": ")),
                 qPrintable(erro.text()));
    }
    // The failure leaves nothing in the folder but the blocking file.
    QCOMPARE(TestFiles::entries(pasta.path()), QStringList{QStringLiteral("arquivo")});
}

QTEST_MAIN(TestArquivoEnvio)
#include "tst_arquivoenvio.moc"
