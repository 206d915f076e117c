/*
 * Tests ValidacaoArquivoEnvio::Valida on send files. A golden three-plan fixture and the file the
 * writer produces for the demo must both pass. Damaged copies of the golden file must each give
 * the expected problem, with its line, column, field and message. The demo's file, checked against
 * a data file changed after it was written, must report the one difference. Each damage is a Dano
 * that turns the fixture's lines (without their ends) into new file bytes, so a data row states
 * only its change. A file that cannot be read must throw QelmError.
 */
#include <functional>

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "FixtureEnvio.h"
#include "platform/QelmError.h"
#include "platform/Relogio.h"
#include "submission/ValidacaoArquivoEnvio.h"
#include "support/TestFiles.h"

namespace {

using Linhas = QList<QByteArray>; // without their line ends
using Dano = std::function<QByteArray(Linhas)>;

const QString NomeDaDemo = QStringLiteral("12345505032009140709.QEL");

// Every line, the last included, ends in CR LF.
QByteArray comCrLf(const Linhas &linhas)
{
    QByteArray bytes;
    for (const QByteArray &linha : linhas)
        bytes += linha + "\r\n";
    return bytes;
}

// Expects each line to end in CR LF: removeLast drops the empty piece after the final LF, and
// chop(1) drops each CR. An empty input gives an empty list.
Linhas linhasDe(const QByteArray &arquivo)
{
    Linhas linhas = arquivo.split('\n');
    linhas.removeLast();
    for (QByteArray &linha : linhas)
        linha.chop(1);
    return linhas;
}

QByteArray conteudo(const QString &caminho)
{
    QFile arquivo(caminho);
    // An unreadable file gives empty bytes, which linhasDe turns into no lines.
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

void grava(const QString &caminho, const QByteArray &bytes)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(caminho));
}

// Replaces the bytes at a 1-based position of a line.
Dano troca(int linha, int posicao, const QByteArray &por, int quantos = -1)
{
    return [=](Linhas linhas) {
        // Linhas arrives by value, so each call changes its own copy and a Dano can be applied
        // again.
        linhas[linha - 1].replace(posicao - 1, quantos < 0 ? por.size() : quantos, por);
        return comCrLf(linhas);
    };
}

// A send run of every consistent plan of the completed demo, written as the window writes it.
struct EnvioDaDemo : FixtureEnvio {
    QString arquivo;

    EnvioDaDemo()
    {
        // The clock is fixed while the writer runs, so the file gets NomeDaDemo's date and time in
        // its name. It is unfixed afterwards so that later code sees the real time.
        Relogio::fixa(QDateTime(QDate(2009, 3, 5), QTime(14, 7, 9)));
        // The order matters: load the list, run the first check, mark every plan, then run the
        // check in send mode, which produces arquivo.
        lista.Carrega();
        execucao.ExecutarCritica(ExecucaoEnvio::Modo::PrimeiraCritica);
        lista.MarcaTodos();
        execucao.ExecutarCritica(ExecucaoEnvio::Modo::Envio);
        arquivo = modulos.demo.conexao().DiretorioAplicacao() + NomeDaDemo;
        Relogio::fixa(std::nullopt);
    }
    ValidacaoArquivoEnvio::Resultado valida()
    {
        // Passing the data connection also compares the file with the data file, which
        // confereComArquivoDeDados relies on.
        return ValidacaoArquivoEnvio::Valida(arquivo, modulos.demo.conexao().ADOConnection());
    }
};

} // namespace

// Lets a Dano be stored in a QTest data column.
Q_DECLARE_METATYPE(Dano)

class TestValidacaoArquivoEnvio : public QObject {
    Q_OBJECT

private slots:
    void arquivosDoGravadorSaoValidos();
    void arquivoDanificado_data();
    void arquivoDanificado();
    void confereComArquivoDeDados_data();
    void confereComArquivoDeDados();
    void arquivoIlegivel();
};

// The golden file, with its 14-digit document at the end of a "21" line and its 61-character plan
// name, and the writer's file of every consistent plan of the demo, also against its data file.
void TestValidacaoArquivoEnvio::arquivosDoGravadorSaoValidos()
{
    QTemporaryDir pasta;
    // Copied under NomeDaDemo because the file's name is checked against the header's operator, as
    // the "another operator's name" row shows.
    const QString golden = TestFiles::copyInto(TestFiles::fixture(QStringLiteral("submission/tres-planos.QEL")),
                                               pasta.path(), NomeDaDemo);
    const ValidacaoArquivoEnvio::Resultado tresPlanos = ValidacaoArquivoEnvio::Valida(golden);
    QVERIFY2(tresPlanos.valido(), qPrintable(tresPlanos.problemas.lista().value(0).texto()));
    QCOMPARE(tresPlanos.linhas, 24);
    QCOMPARE(tresPlanos.planos, 3);

    // Leap days of a year divided by 4 and of one divided by 400.
    for (const QByteArray &diaBissexto : {QByteArray("29022008"), QByteArray("29022000")}) {
        grava(golden, troca(5, 183, diaBissexto)(linhasDe(conteudo(golden))));
        const ValidacaoArquivoEnvio::Resultado bissexto = ValidacaoArquivoEnvio::Valida(golden);
        QVERIFY2(bissexto.valido(), qPrintable(bissexto.problemas.lista().value(0).texto()));
    }
    // Alphanumeric CNPJs, the operator's in the header and an establishment's.
    grava(golden, troca(2, 20, "12ABC34501DE35")(linhasDe(conteudo(golden))));
    grava(golden, troca(1, 9, "AB12CD34EF5602")(linhasDe(conteudo(golden))));
    const ValidacaoArquivoEnvio::Resultado alfanumerico = ValidacaoArquivoEnvio::Valida(golden);
    QVERIFY2(alfanumerico.valido(), qPrintable(alfanumerico.problemas.lista().value(0).texto()));

    EnvioDaDemo envio;
    const ValidacaoArquivoEnvio::Resultado demo = envio.valida();
    QVERIFY2(demo.valido(), qPrintable(demo.problemas.lista().value(0).texto()));
    // The demo's writer file holds 6 plans.
    QCOMPARE(demo.planos, 6);
}

// Each damage of the golden file gives its one problem, where it is. The golden file: "00" on
// line 1, "21" on 2 to 4, plan 1 from line 5 ("04" on 6, "05" on 7 to 10), plans 5 and 18 from
// 15 and 16, the trailer on 24.
void TestValidacaoArquivoEnvio::arquivoDanificado_data()
{
    QTest::addColumn<Dano>("dano");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("linha");
    QTest::addColumn<int>("coluna");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<int>("total"); // a line of no kind or after the trailer also upsets a counter

    QTest::newRow("line cut short") << Dano([](Linhas l) {
        l[5].chop(5);
        return comCrLf(l);
    }) << NomeDaDemo << 6 << 216 << ""
                                    << "linha com 215 caracteres; o registro \"04\" tem 220" << 1;
    QTest::newRow("line too long") << troca(13, 32, "  ") << NomeDaDemo << 13 << 32 << ""
                                   << "linha com 33 caracteres; o registro \"09\" tem 31" << 1;
    // A text grown past its width ends in a letter: the writer pads, never widens, with blanks.
    QTest::newRow("blank past a text's width") << troca(4, 93, " ", 0) << NomeDaDemo << 4 << 161 << ""
                                               << "linha com 161 caracteres; o registro \"21\" tem 160" << 1;
    // 100,000 blanks replace the bytes from column 78 of the 77-character header, so the line has
    // 100,077 characters.
    QTest::newRow("line of 100,000 characters")
        << troca(1, 78, QByteArray(100000, ' ')) << NomeDaDemo << 1 << 78 << ""
        << "linha com 100077 caracteres; o registro \"00\" tem 77" << 1;
    QTest::newRow("LF alone") << Dano([](Linhas l) {
        QByteArray bytes = comCrLf(l);
        return bytes.remove(bytes.indexOf("\r\n" + l[6]) + 2 + l[6].size(), 1);
    }) << NomeDaDemo << 7 << 41 << ""
                              << "linha terminada só com LF, sem o CR" << 1;
    // The trailer's counter at column 31 claims 4 "01" lines where the file has 3.
    QTest::newRow("counter off by one") << troca(24, 31, "0000004") << NomeDaDemo << 24 << 31 << "CONTADOR_5"
                                        << "informa 4 linha(s) \"01\"; o arquivo tem 3" << 1;
    QTest::newRow("reserved counter") << troca(24, 10, "0000001") << NomeDaDemo << 24 << 10 << "CONTADOR_2"
                                      << "posição reservada, deve ser zero" << 1;
    QTest::newRow("date with letters") << troca(5, 191, "0I") << NomeDaDemo << 5 << 191 << "DT_REGISTRO"
                                       << "data inválida: \"0I042001\"" << 1;
    QTest::newRow("no such day") << troca(5, 183, "31022001") << NomeDaDemo << 5 << 183 << "DT_SITUACAO"
                                 << "data inválida: \"31022001\"" << 1;
    QTest::newRow("29 February of a common year") << troca(5, 183, "29022001") << NomeDaDemo << 5 << 183 << "DT_SITUACAO"
                                                  << "data inválida: \"29022001\"" << 1;
    QTest::newRow("29 February of 1900") << troca(5, 183, "29021900") << NomeDaDemo << 5 << 183 << "DT_SITUACAO"
                                         << "data inválida: \"29021900\"" << 1;
    // The field starts at column 3, so a bad byte at its start or at its end (column 12 below) is
    // reported at column 3.
    QTest::newRow("digits with a blank") << troca(9, 3, " ") << NomeDaDemo << 9 << 3 << "ID_ESTB_SAUD"
                                         << "\" 000000003\" deve ter só algarismos ou ficar todo em branco" << 1;
    QTest::newRow("letter at the end of a field") << troca(9, 12, "X") << NomeDaDemo << 9 << 3 << "ID_ESTB_SAUD"
                                                  << "\"000000000X\" deve ter só algarismos ou ficar todo em branco" << 1;
    // A CNPJ or CPF field takes digits and capitals, nothing else.
    QTest::newRow("lower case in a CNPJ")
        << troca(4, 20, "12abc34501de35") << NomeDaDemo << 4 << 20 << "CD_CNPJ_ESTB_SAUD"
        << "\"12abc34501de35\" deve ter só algarismos e letras maiúsculas ou ficar "
           "todo em branco"
        << 1;
    QTest::newRow("CPF with its mask")
        << troca(4, 20, "284.615.937-82") << NomeDaDemo << 4 << 20 << "CD_CNPJ_ESTB_SAUD"
        << "\"284.615.937-82\" deve ter só algarismos e letras maiúsculas ou ficar "
           "todo em branco"
        << 1;
    QTest::newRow("plan line before the header") << Dano([](Linhas l) {
        l.prepend(l.takeAt(12));
        return comCrLf(l);
    }) << NomeDaDemo << 1 << 1 << "TIPO_REGISTRO"
                                                 << "registro \"09\" antes do cabeçalho \"00\"" << 1;
    QTest::newRow("kinds of a plan out of order") << Dano([](Linhas l) {
        l.swapItemsAt(5, 6);
        return comCrLf(l);
    }) << NomeDaDemo << 7 << 1 << "TIPO_REGISTRO"
                                                  << "registro \"04\" fora de ordem, depois do registro \"05\"" << 1;
    QTest::newRow("line of another plan") << troca(14, 3, "0000000005") << NomeDaDemo << 14 << 3 << "SEQ_PLANO"
                                          << "linha do plano 0000000005 entre as do plano 0000000001" << 1;
    // The total is 2 because a line of no known kind also throws a counter off.
    QTest::newRow("unknown kind") << troca(12, 1, "06") << NomeDaDemo << 12 << 1 << "TIPO_REGISTRO"
                                  << "tipo de registro \"06\" desconhecido" << 2;
    // One byte is replaced by two, so the line grows by one, yet only the encoding problem is
    // expected.
    QTest::newRow("UTF-8 É") << troca(15, 38, "\xC3\x89", 1) << NomeDaDemo << 15 << 38 << ""
                             << "\"É\" gravado em UTF-8; o arquivo deve estar em Windows-1252" << 1;
    QTest::newRow("UTF-8 across eight bytes") << troca(15, 40, "\xC3\x89", 1) << NomeDaDemo << 15 << 40 << ""
                                              << "\"É\" gravado em UTF-8; o arquivo deve estar em Windows-1252" << 1;
    // Three bytes put before the first line's start.
    QTest::newRow("byte order mark") << Dano([](Linhas l) { return "\xEF\xBB\xBF" + comCrLf(l); }) << NomeDaDemo
                                     << 1 << 1 << "" << "o arquivo começa com a marca UTF-8 (BOM); deve estar em Windows-1252" << 1;
    QTest::newRow("byte 0x81") << troca(2, 40, "\x81") << NomeDaDemo << 2 << 40 << ""
                               << "o byte 0x81 não existe no Windows-1252" << 1;
    QTest::newRow("control character") << troca(11, 40, QByteArray(1, '\0')) << NomeDaDemo << 11 << 40 << ""
                                       << "caractere de controle 0x00" << 1;
    QTest::newRow("control character last") << troca(11, 141, "\x1F") << NomeDaDemo << 11 << 141 << ""
                                            << "caractere de controle 0x1F" << 1;
    QTest::newRow("missing 99") << Dano([](Linhas l) {
        l.removeLast();
        return comCrLf(l);
    }) << NomeDaDemo << 24 << 1 << "TIPO_REGISTRO"
                                << "falta o registro de fechamento \"99\"" << 1;
    QTest::newRow("line after 99") << Dano([](Linhas l) {
        l.append(l.at(13));
        return comCrLf(l);
    }) << NomeDaDemo << 25 << 1 << "TIPO_REGISTRO"
                                   << "linha depois do registro de fechamento \"99\"" << 2;
    // chopped(2) removes the final CR LF; column 94 is just past the trailer's 93 characters.
    QTest::newRow("last line without its end") << Dano([](Linhas l) { return comCrLf(l).chopped(2); })
                                               << NomeDaDemo << 24 << 94 << "" << "última linha sem CR LF" << 1;
    // comCrLf rebuilds the golden bytes unchanged, so only the file's name is at fault.
    QTest::newRow("another operator's name") << Dano(comCrLf) << "12345605032009140709.QEL" << 1 << 3 << "CD_OPER"
                                             << "a operadora 123455 do cabeçalho difere da do nome do arquivo "
                                                "\"12345605032009140709.QEL\"" << 1;
    QTest::newRow("name without the time") << Dano(comCrLf) << "123455-copia.QEL" << 1 << 3 << "CD_OPER"
                                           << "o nome do arquivo \"123455-copia.QEL\" não segue o padrão "
                                              "<operadora><ddmmaaaa><hhmmss>.QEL" << 1;
}

void TestValidacaoArquivoEnvio::arquivoDanificado()
{
    QFETCH(Dano, dano);
    QFETCH(QString, nome);
    QFETCH(int, linha);
    QFETCH(int, coluna);
    QFETCH(QString, campo);
    QFETCH(QString, mensagem);
    QFETCH(int, total);

    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(nome);
    // The damaged bytes are written under the row's name, which the validation checks too.
    grava(caminho, dano(linhasDe(conteudo(TestFiles::fixture(QStringLiteral("submission/tres-planos.QEL"))))));

    const ValidacaoArquivoEnvio::Resultado resultado = ValidacaoArquivoEnvio::Valida(caminho);
    QStringList textos;
    for (const ProblemasArquivo::Problema &problema : resultado.problemas.lista())
        textos << problema.texto();
    // On a count mismatch every problem's text is shown.
    QVERIFY2(resultado.problemas.total() == total, qPrintable(textos.join(QLatin1Char('\n'))));
    const ProblemasArquivo::Problema &problema = resultado.problemas.lista().first();
    QCOMPARE(problema.linha, linha);
    QCOMPARE(problema.coluna, coluna);
    QCOMPARE(problema.campo, campo);
    QCOMPARE(problema.mensagem, mensagem);
}

// The demo's file against its data file changed after it was written.
void TestValidacaoArquivoEnvio::confereComArquivoDeDados_data()
{
    QTest::addColumn<QString>("comando");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("mensagem");

    // Each statement changes the data file after the demo's file has been written, which must make
    // exactly one field differ.
    QTest::newRow("plan already sent") << "UPDATE TB_PLANOS SET CD_STATUS_ENVIO = 1 WHERE SEQ_PLANO = 15"
                                       << "SEQ_PLANO" << "o plano 0000000015 já foi enviado à KDV";
    QTest::newRow("plan gone") << "DELETE FROM TB_PLANOS WHERE SEQ_PLANO = 15"
                               << "SEQ_PLANO" << "o plano 0000000015 não existe no arquivo de dados";
    QTest::newRow("name changed") << "UPDATE TB_PLANOS SET NM_PLANO = 'Outro Nome' WHERE SEQ_PLANO = 15"
                                  << "NM_PLANO" << "difere do arquivo de dados, que tem \"Outro Nome\"";
    QTest::newRow("situation changed") << "UPDATE TB_PLANOS SET TP_SITUACAO = 'C' WHERE SEQ_PLANO = 15"
                                       << "TP_SITUACAO" << "difere do arquivo de dados, que tem \"C\"";
    QTest::newRow("establishment gone") << "DELETE FROM TB_Estab_Saude WHERE ID_ESTB_SAUD = 3"
                                        << "ID_ESTB_SAUD" << "o estabelecimento 0000000003 não existe no arquivo de dados";
}

void TestValidacaoArquivoEnvio::confereComArquivoDeDados()
{
    QFETCH(QString, comando);
    QFETCH(QString, campo);
    QFETCH(QString, mensagem);

    EnvioDaDemo envio;
    // Runs on the data file the writer used, after arquivo has been written.
    envio.modulos.demo.exec(comando);
    const ValidacaoArquivoEnvio::Resultado resultado = envio.valida();
    QCOMPARE(resultado.problemas.total(), 1);
    const ProblemasArquivo::Problema &problema = resultado.problemas.lista().first();
    QCOMPARE(problema.campo, campo);
    QCOMPARE(problema.mensagem, mensagem);
    // The problem is on the line that holds the field.
    const QByteArray linha = linhasDe(conteudo(envio.arquivo)).value(int(problema.linha) - 1);
    // The line must start with the record kind and the 10-digit number named in the message: "21"
    // and establishment 3, or "01" and plan 15.
    QVERIFY(linha.startsWith(campo == QLatin1String("ID_ESTB_SAUD") ? "210000000003" : "010000000015"));
    // Without the data file the same file is sound.
    QVERIFY(ValidacaoArquivoEnvio::Valida(envio.arquivo).valido());
}

void TestValidacaoArquivoEnvio::arquivoIlegivel()
{
    QTemporaryDir pasta;
    // Nothing is written at that path, so Valida must throw QelmError rather than return a list of
    // problems.
    QVERIFY_THROWS_EXCEPTION(QelmError, ValidacaoArquivoEnvio::Valida(pasta.filePath(NomeDaDemo)));
}

QTEST_GUILESS_MAIN(TestValidacaoArquivoEnvio)
#include "tst_validacaoarquivoenvio.moc"
