/*
 * Table-driven tests of the shared helper functions, covering digit filters, padding, masks,
 * document validation and reading, a check digit, database error text, version text, lot ranges
 * and emptying a model. Each _data slot fills named columns with QTest::newRow. The slot of the
 * same name fetches them with QFETCH and runs once per row.
 */
#include <functional>

#include <QStringListModel>
#include <QTest>

#include "common/CommonFunctions.h"
#include "common/Documento.h"
#include "platform/QelmError.h"

// Lets Documento::Tipo serve as a column type in addColumn and QFETCH.
Q_DECLARE_METATYPE(Documento::Tipo)

class TestCommonFunctions : public QObject {
    Q_OBJECT

private slots:
    void digitFilters_data();
    void digitFilters();
    void padding_data();
    void padding();
    void masks_data();
    void masks();

    void validaCpfCnpj_data();
    void validaCpfCnpj();
    void documentoLido_data();
    void documentoLido();
    void validaCnes_data();
    void validaCnes();
    void validaCnesRefusesNonNumbers();
    void digitoDocumentoTaxa_data();
    void digitoDocumentoTaxa();
    void digitoDocumentoTaxaRefusesNonDigits();

    void traduzErroBanco_data();
    void traduzErroBanco();

    void versaoAplicacao();
    void loteSemDesdobramento_data();
    void loteSemDesdobramento();
    void esvaziaTabela();
};

// Each row gives the digits SomenteDigitos keeps and whether the whole text is digits. The empty
// string counts as all digits for SoDigitos, and TemNaoDigito must always be its opposite.
void TestCommonFunctions::digitFilters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<bool>("onlyDigits");
    QTest::newRow("empty") << "" << "" << true;
    QTest::newRow("digits") << "007" << "007" << true;
    QTest::newRow("mask") << "11.222.333/0001-81" << "11222333000181" << false;
    QTest::newRow("blank") << " " << "" << false;
    // Unicode counts these as digits; documents do not.
    QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("١٢") << "" << false;
}

void TestCommonFunctions::digitFilters()
{
    QFETCH(QString, text);
    QFETCH(QString, digits);
    QFETCH(bool, onlyDigits);
    QCOMPARE(SomenteDigitos(text), digits);
    QCOMPARE(SoDigitos(text), onlyDigits);
    QCOMPARE(TemNaoDigito(text), !onlyDigits);
}

// Both padders keep text longer than the length unchanged, as "123456" with length 3 shows.
// Shorter text gets zeros on the left or blanks on the right.
void TestCommonFunctions::padding_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("zeros");
    QTest::addColumn<QString>("blanks");
    QTest::newRow("shorter") << "12" << 5 << "00012" << "12   ";
    QTest::newRow("empty") << "" << 2 << "00" << "  ";
    QTest::newRow("longer is kept") << "123456" << 3 << "123456" << "123456";
}

void TestCommonFunctions::padding()
{
    QFETCH(QString, text);
    QFETCH(int, length);
    QFETCH(QString, zeros);
    QFETCH(QString, blanks);
    QCOMPARE(CompletaZeros(text, length), zeros);
    QCOMPARE(CompletaBrancos(text, length), blanks);
}

// Masks are laid over the text position by position, without checking its length. A short CNPJ
// keeps separators with nothing after them (1122233 gives 11.222.33/-), and a blank plan number
// gives only ./-. A blank or empty CNPJ or CPF gives the empty string.
void TestCommonFunctions::masks_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("formatted");
    QTest::newRow("CNPJ") << "cnpj" << "11222333000181" << "11.222.333/0001-81";
    QTest::newRow("CNPJ blank") << "cnpj" << "   " << "";
    QTest::newRow("CNPJ short") << "cnpj" << "1122233" << "11.222.33/-";
    QTest::newRow("CPF") << "cpf" << "12345678909" << "123.456.789-09";
    QTest::newRow("CPF empty") << "cpf" << "" << "";
    QTest::newRow("plan") << "plano" << "123456789" << "123.456/78-9";
    QTest::newRow("plan blank") << "plano" << "  " << "./-";
}

void TestCommonFunctions::masks()
{
    // Maps the mask name of each row to its formatter; every row uses one of these three names.
    static const QHash<QString, std::function<QString(const QString &)>> formatters{
        {"cnpj", FormataCnpj}, {"cpf", FormataCpf}, {"plano", FormataRegistroPlano}};
    QFETCH(QString, mask);
    QFETCH(QString, text);
    QFETCH(QString, formatted);
    QCOMPARE(formatters.value(mask)(text), formatted);
}

// kind 0 checks a CNPJ and kind 1 a CPF; any other kind gives false. An 11-digit CNPJ is padded to
// 14, so 12345678030 passes as a CNPJ but not as a CPF. A masked CNPJ is too long and fails, and
// all zeros passes. Letters pass in the CNPJ body in either case, but not among its two check
// digits, and never in a CPF.
void TestCommonFunctions::validaCpfCnpj_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("valid");
    QTest::newRow("CNPJ") << "11222333000181" << 0 << true;
    QTest::newRow("CNPJ last digit changed") << "11222333000182" << 0 << false;
    QTest::newRow("CNPJ first check digit changed") << "11222333000191" << 0 << false;
    QTest::newRow("CNPJ of 11 digits is padded") << "12345678030" << 0 << true;
    QTest::newRow("CPF") << "12345678909" << 1 << true;
    QTest::newRow("CPF last digit changed") << "12345678900" << 1 << false;
    QTest::newRow("valid CPF is no CNPJ") << "12345678909" << 0 << false;
    QTest::newRow("padded CNPJ is no CPF") << "12345678030" << 1 << false;
    QTest::newRow("15 characters") << "112223330001810" << 0 << false;
    QTest::newRow("masked CNPJ is too long") << "11.222.333/0001-81" << 0 << false;
    QTest::newRow("blank") << "   " << 0 << false;
    QTest::newRow("empty CPF") << "" << 1 << false;
    QTest::newRow("zeros pass") << "00000000000000" << 0 << true;
    QTest::newRow("unknown kind") << "11222333000181" << 2 << false;
    QTest::newRow("alphanumeric CNPJ") << "12ABC34501DE35" << 0 << true;
    QTest::newRow("alphanumeric CNPJ in lower case") << "12abc34501de35" << 0 << true;
    QTest::newRow("alphanumeric CNPJ check digit") << "12ABC34501DE36" << 0 << false;
    QTest::newRow("letter among the check digits") << "12ABC34501DE3A" << 0 << false;
    QTest::newRow("letters are no CPF digits") << "2846159378A" << 1 << false;
}

// The rows show Le stripping mask characters and blanks and upper-casing letters. Eleven
// characters are read as a CPF first, or padded to a 14-character CNPJ when exigeCnpj is set. A
// valid 14-character CNPJ stays a CNPJ, but 000 followed by a valid CPF comes back as that CPF
// unless a CNPJ is required, in which case it is Invalido. Invalido keeps the input text as given,
// and text that strips to nothing is Nenhum.
void TestCommonFunctions::documentoLido_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("exigeCnpj");
    QTest::addColumn<Documento::Tipo>("tipo");
    QTest::addColumn<QString>("valor");
    using T = Documento::Tipo;
    QTest::newRow("empty") << "" << false << T::Nenhum << "";
    QTest::newRow("mask alone") << " ./- " << false << T::Nenhum << "";
    QTest::newRow("CNPJ with its mask") << "11.222.333/0001-81" << false << T::Cnpj << "11222333000181";
    QTest::newRow("CNPJ with blanks") << "11 222 333 0001 81" << true << T::Cnpj << "11222333000181";
    QTest::newRow("alphanumeric, lower case, mask")
        << "12.abc.345/01de-35" << true << T::Cnpj << "12ABC34501DE35";
    QTest::newRow("alphanumeric check digit") << "12ABC34501DE36" << false << T::Invalido << "12ABC34501DE36";
    // 00.000.000/0001-91 is a CNPJ whose last 11 digits also pass as a CPF.
    QTest::newRow("CNPJ starting with 000 stays a CNPJ")
        << "00000000000191" << false << T::Cnpj << "00000000000191";
    QTest::newRow("11 digits: a CPF first") << "00000000191" << false << T::Cpf << "00000000191";
    QTest::newRow("11 digits: a CNPJ first where one is needed")
        << "00000000191" << true << T::Cnpj << "00000000000191";
    QTest::newRow("11 digits that are only a CNPJ") << "56789123440" << false << T::Cnpj << "00056789123440";
    QTest::newRow("CPF as 000 and its digits") << "00036251478900" << false << T::Cpf << "36251478900";
    QTest::newRow("a CPF where a CNPJ is needed")
        << "00036251478900" << true << T::Invalido << "00036251478900";
    QTest::newRow("CPF with its mask") << "987.654.321-00" << false << T::Cpf << "98765432100";
    QTest::newRow("letter in a CPF") << "2846159378A" << false << T::Invalido << "2846159378A";
    QTest::newRow("symbol in a CNPJ") << "11222333#00181" << false << T::Invalido << "11222333#00181";
    QTest::newRow("15 characters") << "112223330001810" << false << T::Invalido << "112223330001810";
}

void TestCommonFunctions::documentoLido()
{
    QFETCH(QString, texto);
    QFETCH(bool, exigeCnpj);
    QFETCH(Documento::Tipo, tipo);
    QFETCH(QString, valor);
    const Documento::Lido lido = Documento::Le(texto, exigeCnpj);
    QCOMPARE(int(lido.tipo), int(tipo));
    QCOMPARE(lido.valor, valor);
}

void TestCommonFunctions::validaCpfCnpj()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(bool, valid);
    QCOMPARE(ValidaCpfCnpj(text, kind), valid);
}

// Blanks are removed and a short value is padded before the check, so 234567 passes. All zeros
// passes and the empty string returns false, while a letter or only blanks throw QelmError
// instead.
void TestCommonFunctions::validaCnes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("zeros") << "0000000" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("valid") << "1234560" << true;
    QTest::newRow("check digit changed") << "1234567" << false;
    QTest::newRow("blanks removed") << " 123 4560 " << true;
    QTest::newRow("short is padded") << "234567" << true;
}

void TestCommonFunctions::validaCnes()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(ValidaCnes(text), valid);
}

void TestCommonFunctions::validaCnesRefusesNonNumbers()
{
    QVERIFY_THROWS_EXCEPTION(QelmError, ValidaCnes("12A4567"));
    QVERIFY_THROWS_EXCEPTION(QelmError, ValidaCnes("   "));
}

// Only the first 11 characters are weighted, and fewer than 11 give an empty result. The digit is
// the weighted sum modulo 11: a 1 in first place gives 1 × 7 = 7, a remainder of 10 gives X, and
// all zeros gives 0.
void TestCommonFunctions::digitoDocumentoTaxa_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("digit");
    // 6 x 9 = 54, remainder 10.
    QTest::newRow("remainder 10") << "00000000006" << "X";
    QTest::newRow("first weight 7") << "10000000000" << "7";
    QTest::newRow("remainder 0") << "00000000000" << "0";
    QTest::newRow("only the first 11 count") << "000000000069" << "X";
    QTest::newRow("10 characters") << "0000000000" << "";
    QTest::newRow("empty") << "" << "";
}

void TestCommonFunctions::digitoDocumentoTaxa()
{
    QFETCH(QString, document);
    QFETCH(QString, digit);
    QCOMPARE(DigitoDocumentoTaxa(document), digit);
}

// A non-digit among the weighted characters throws QelmError rather than returning an empty digit.
void TestCommonFunctions::digitoDocumentoTaxaRefusesNonDigits()
{
    QVERIFY_THROWS_EXCEPTION(QelmError, DigitoDocumentoTaxa("0000000000A"));
}

// Jet and SQLite messages are mapped to the same Portuguese texts. The Jet missing-file text keeps
// the quoted path after an extra space, while SQLite's has no path. A message that matches no
// rule, including an upper-case one, since the lock rule is case-sensitive, is wrapped in the
// generic text with two spaces before it.
void TestCommonFunctions::traduzErroBanco_data()
{
    const QString locked = QStringLiteral("Registro está sendo alterado por outro usuário");
    const QString conversion = QStringLiteral("Houve um erro de conversão ao tentar gravar os dados.");
    const QString missing = QStringLiteral("Não foi possível localizar o arquivo ");
    const QString key = QStringLiteral("Houve violação de chave primária");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    QTest::newRow("Jet locked") << "Could not update; currently locked by user 'admin'." << locked;
    QTest::newRow("SQLite locked") << "database is locked Unable to fetch row" << locked;
    QTest::newRow("SQLite table locked") << "database table is locked" << locked;
    QTest::newRow("conversion") << "'abc' is not a valid integer value" << conversion;
    QTest::newRow("SQLite mismatch") << "datatype mismatch Unable to fetch row" << conversion;
    QTest::newRow("Jet file") << "Could not find file 'C:\\x.mdb'." << missing + " 'C:\\x.mdb'.";
    QTest::newRow("SQLite file") << "unable to open database file Error opening database" << missing;
    QTest::newRow("Jet key") << "The changes you requested to the table were not successful because they would "
                                "create duplicate values in the index, primary key, or relationship."
                             << key;
    QTest::newRow("SQLite unique") << "UNIQUE constraint failed: TB_PLANOS.SEQ_PLANO" << key;
    QTest::newRow("SQLite old key") << "PRIMARY KEY must be unique" << key;
    QTest::newRow("SQLite full disk") << "database or disk is full Unable to fetch row"
                                      << "O disco está cheio: não há espaço livre para gravar os dados. "
                                         "Libere espaço no disco e repita a operação.";
    QTest::newRow("locking rule is case-sensitive")
        << "CURRENTLY LOCKED" << "Operação não realizada! Ocorreu o erro:  CURRENTLY LOCKED";
    QTest::newRow("other") << "near \"FROM\": syntax error"
                           << "Operação não realizada! Ocorreu o erro:  near \"FROM\": syntax error";
}

void TestCommonFunctions::traduzErroBanco()
{
    QFETCH(QString, message);
    QFETCH(QString, text);
    QCOMPARE(TraduzErroBanco(message), text);
}

void TestCommonFunctions::versaoAplicacao()
{
    // The build is version 2.0.1.0; the build number never shows.
    QCOMPARE(VersaoAplicacao(true), "2.0.1");
    QCOMPARE(VersaoAplicacao(false), "201");
}

// The rows mark both ends of the range: 21 and 24 are without split, while 20 and 25 fall outside
// it.
void TestCommonFunctions::loteSemDesdobramento_data()
{
    QTest::addColumn<int>("lot");
    QTest::addColumn<bool>("withoutSplit");
    QTest::newRow("20") << 20 << false;
    QTest::newRow("21") << 21 << true;
    QTest::newRow("24") << 24 << true;
    QTest::newRow("25") << 25 << false;
}

void TestCommonFunctions::loteSemDesdobramento()
{
    QFETCH(int, lot);
    QFETCH(bool, withoutSplit);
    QCOMPARE(LoteSemDesdobramento(lot), withoutSplit);
}

// Emptying a model that is already empty must also succeed and leave zero rows.
void TestCommonFunctions::esvaziaTabela()
{
    QStringListModel model({"a", "b", "c"});
    EsvaziaTabela(model);
    QCOMPARE(model.rowCount(), 0);
    EsvaziaTabela(model);
    QCOMPARE(model.rowCount(), 0);
}

QTEST_GUILESS_MAIN(TestCommonFunctions)
#include "tst_commonfunctions.moc"
