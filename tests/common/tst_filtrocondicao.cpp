/*
 * Tests FiltroCondicao against an in-memory SQLite table. MontaFiltro turns a column description
 * and a user entry into an SQL fragment with positional parameters. Acrescenta joins such a
 * fragment onto a query, and FiltroValido checks date periods before a filter is built.
 * initTestCase creates and fills the table once; selecionaLinhas runs real queries on it, so its
 * expected ID lists depend on those six rows. montaFiltro compares exact SQL and parameter types,
 * and recusa expects QelmError for unsafe names, operators or values.
 */
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include "common/FiltroCondicao.h"
#include "platform/QelmError.h"

using Tipo = FiltroCondicao::Tipo;
using Coluna = FiltroCondicao::Coluna;
using Entrada = FiltroCondicao::Entrada;

// Registers Coluna and Entrada as metatypes so they can be columns in QTest data tables.
Q_DECLARE_METATYPE(FiltroCondicao::Coluna)
Q_DECLARE_METATYPE(FiltroCondicao::Entrada)

class TestFiltroCondicao : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void montaFiltro_data();
    void montaFiltro();
    void selecionaLinhas_data();
    void selecionaLinhas();
    void recusa_data();
    void recusa();
    void filtroValido_data();
    void filtroValido();
    void acrescenta_data();
    void acrescenta();

private:
    // Opened in initTestCase and shared by every slot; cleanupTestCase must release it before
    // removing the connection.
    QSqlDatabase m_db;
};

namespace {

// A named connection keeps the test off Qt's default connection.
const QString Conexao = QStringLiteral("tst_filtrocondicao");

// The lookup key is left empty and the last field set to true; a non-empty origin becomes a column
// prefix, as in "P.NOME".
Coluna coluna(const QString &nome, Tipo tipo, const QString &origem = {})
{
    return {nome, origem, tipo, {}, true};
}

// The displayed column is always DE_UF, yet the SQL filters on the key column, as in "CD_UF = ?".
// chaveTexto says whether the key holds text; a number key refuses a text value.
Coluna pesquisa(const QString &chave, bool chaveTexto)
{
    return {QStringLiteral("DE_UF"), {}, Tipo::Pesquisa, chave, chaveTexto};
}

// maiusculasMinusculas true makes the match case-sensitive. qualquerParte true lets the text
// appear anywhere rather than only at the start.
Entrada texto(const QString &valor, bool maiusculasMinusculas, bool qualquerParte)
{
    Entrada e;
    e.texto = valor;
    e.maiusculasMinusculas = maiusculasMinusculas;
    e.qualquerParte = qualquerParte;
    return e;
}

// operador is an operator symbol followed by a label, as in "<> diferente", and only the symbol
// reaches the SQL. std::nullopt means no value was entered, which gives no condition.
Entrada numero(std::optional<double> valor, const QString &operador)
{
    Entrada e;
    e.numero = valor;
    e.operador = operador;
    return e;
}

// An invalid QDate leaves that end of the period unset.
Entrada periodo(QDate inicial, QDate final)
{
    Entrada e;
    e.dataInicial = inicial;
    e.dataFinal = final;
    return e;
}

// A null QVariant means no key was chosen and gives an empty condition.
Entrada chave(const QVariant &valor)
{
    Entrada e;
    e.chave = valor;
    return e;
}

} // namespace

void TestFiltroCondicao::initTestCase()
{
    // A ":memory:" database lives only while the connection is open, so every run starts from the
    // same six rows.
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Conexao);
    m_db.setDatabaseName(QStringLiteral(":memory:"));
    QVERIFY(m_db.open());
    QSqlQuery q(m_db);
    QVERIFY(q.exec(QStringLiteral("CREATE TABLE P (ID INTEGER, NOME TEXT, IDADE INTEGER, VALOR REAL, "
                                  "DT_CAD TEXT, CD_UF TEXT, NR_UF INTEGER)")));
    // Each row covers an edge case: an accented or upper-case name, a quote doubled for SQL, a
    // percent sign, or GLOB wildcards (row 6). Rows 1 and 4 sit at the last second of a day, rows
    // 2 and 5 at the first. Row 6 has NULL date and keys, so date and lookup filters never select
    // it.
    const QStringList linhas{
        "1, 'José da Silva', 5, 10.5, '2024-03-04 23:59:59', 'SP', 35",
        "2, 'JOSÉ SOUZA', 7, 20.25, '2024-03-05 00:00:00', 'RJ', 33",
        "3, 'Maria d''Ávila', 5, 30.0, '2024-03-06 12:30:00', 'SP', 35",
        "4, 'ana 50%', 12, 40.75, '2024-03-07 23:59:59', 'MG', 31",
        "5, 'josefa', 3, 50.0, '2024-03-08 00:00:00', 'RJ', 33",
        "6, 'a*b [x]', 3, 60.0, NULL, NULL, NULL",
    };
    // A failing insert reports the driver's error text, so a broken fixture shows its cause.
    for (const QString &linha : linhas)
        QVERIFY2(q.exec("INSERT INTO P VALUES (" + linha + ")"), qPrintable(q.lastError().text()));
}

void TestFiltroCondicao::cleanupTestCase()
{
    m_db.close();
    // The handle is cleared before removeDatabase, which warns while any QSqlDatabase object for
    // the connection is still alive.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(Conexao);
}

void TestFiltroCondicao::montaFiltro_data()
{
    QTest::addColumn<Coluna>("coluna");
    QTest::addColumn<Entrada>("entrada");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("params");

    // Empty text gives an empty SQL string and no parameters, which Acrescenta then leaves out.
    QTest::newRow("empty text") << coluna("NOME", Tipo::Texto) << texto("", false, true) << ""
                                << QVariantList{};
    // Text filters compile to GLOB, not LIKE; a match from the start only appends a trailing *, so
    // "Jo" becomes "Jo*".
    QTest::newRow("text, start, case-sensitive")
        << coluna("NOME", Tipo::Texto) << texto("Jo", true, false) << "NOME GLOB ?"
        << QVariantList{"Jo*"};
    // Case-insensitive matching turns a letter into a bracket class of both cases, é into [éÉ],
    // while the digit 1 stays as is. Matching any part adds * at both ends.
    QTest::newRow("text, any part, case-insensitive, with origin")
        << coluna("NOME", Tipo::Texto, "P") << texto("é1", false, true) << "P.NOME GLOB ?"
        << QVariantList{"*[éÉ]1*"};
    // The quote travels inside the bound parameter rather than the SQL text, so it is neither
    // escaped nor doubled.
    QTest::newRow("single quote bound")
        << coluna("NOME", Tipo::Texto) << texto("d'x", true, true) << "NOME GLOB ?"
        << QVariantList{"*d'x*"};
    // *, ? and [ are each wrapped in brackets to match literally, while ] stays as is; "*?[]"
    // gives "[*][?][[]]" plus the trailing *.
    QTest::newRow("wildcards literal")
        << coluna("NOME", Tipo::Texto) << texto("*?[]", true, false) << "NOME GLOB ?"
        << QVariantList{"[*][?][[]]*"};
    // Integer values are expected as qlonglong, which montaFiltro checks by type as well as by
    // value.
    QTest::newRow("integer <>") << coluna("IDADE", Tipo::Inteiro) << numero(5, "<> diferente")
                                << "IDADE <> ?" << QVariantList{qlonglong(5)};
    // Without a number there is no condition at all, whatever the operator.
    QTest::newRow("integer empty") << coluna("IDADE", Tipo::Inteiro)
                                   << numero(std::nullopt, "=  igual") << "" << QVariantList{};
    QTest::newRow("decimal >=") << coluna("VALOR", Tipo::Decimal) << numero(20.25, ">= maior ou igual")
                                << "VALOR >= ?" << QVariantList{20.25};
    // The period is bound as text, from 00:00:00 on the initial date to 23:59:59 on the final
    // date, so the whole final day is included. DT_CAD holds text in that same format, so BETWEEN
    // compares strings.
    QTest::newRow("date") << coluna("DT_CAD", Tipo::Data)
                          << periodo(QDate(2024, 3, 5), QDate(2024, 3, 7)) << "DT_CAD BETWEEN ? AND ?"
                          << QVariantList{"2024-03-05 00:00:00", "2024-03-07 23:59:59"};
    // DataHora follows the same rule, including a period that crosses into a new year.
    QTest::newRow("date-time") << coluna("DT_CAD", Tipo::DataHora)
                               << periodo(QDate(2024, 12, 31), QDate(2025, 1, 1))
                               << "DT_CAD BETWEEN ? AND ?"
                               << QVariantList{"2024-12-31 00:00:00", "2025-01-01 23:59:59"};
    // A missing final date yields no condition here; reporting it is left to FiltroValido.
    QTest::newRow("date without final") << coluna("DT_CAD", Tipo::Data)
                                        << periodo(QDate(2024, 3, 5), QDate()) << "" << QVariantList{};
    // A lookup compares the key column for equality; the text key is bound as a string and the
    // number key keeps the int it was given.
    QTest::newRow("lookup, text key") << pesquisa("CD_UF", true) << chave("SP") << "CD_UF = ?"
                                      << QVariantList{"SP"};
    QTest::newRow("lookup, number key") << pesquisa("NR_UF", false) << chave(35) << "NR_UF = ?"
                                        << QVariantList{35};
    QTest::newRow("lookup, no key") << pesquisa("CD_UF", true) << chave(QVariant()) << ""
                                    << QVariantList{};
}

void TestFiltroCondicao::montaFiltro()
{
    QFETCH(Coluna, coluna);
    QFETCH(Entrada, entrada);
    QFETCH(QString, sql);
    QFETCH(QVariantList, params);

    const FiltroCondicao::Condicao c = FiltroCondicao::MontaFiltro(coluna, entrada);
    QCOMPARE(c.sql, sql);
    QCOMPARE(c.params, params);
    // QVariant compares numbers across types, so each parameter's type is checked separately; a
    // qlonglong expected as an int would otherwise go unnoticed.
    for (int i = 0; i < params.size(); ++i)
        QCOMPARE(c.params.at(i).typeId(), params.at(i).typeId());
}

void TestFiltroCondicao::selecionaLinhas_data()
{
    QTest::addColumn<Coluna>("coluna");
    QTest::addColumn<Entrada>("entrada");
    QTest::addColumn<QList<int>>("ids");

    const QList<int> todas{1, 2, 3, 4, 5, 6};
    QTest::newRow("empty text selects all") << coluna("NOME", Tipo::Texto) << texto("", false, false) << todas;
    // "josé" in any case and position matches José and JOSÉ but not "josefa", since é never
    // matches e.
    QTest::newRow("josé, any case, any part")
        << coluna("NOME", Tipo::Texto) << texto("josé", false, true) << QList<int>{1, 2};
    // With exact case nothing matches, because both names begin with an upper-case J.
    QTest::newRow("josé, exact case") << coluna("NOME", Tipo::Texto) << texto("josé", true, true)
                                      << QList<int>{};
    QTest::newRow("José, exact case") << coluna("NOME", Tipo::Texto) << texto("José", true, true)
                                      << QList<int>{1};
    QTest::newRow("JOSÉ, any case, start")
        << coluna("NOME", Tipo::Texto) << texto("JOSÉ", false, false) << QList<int>{1, 2};
    // Unaccented "jose" from the start matches only "josefa".
    QTest::newRow("jose without accent") << coluna("NOME", Tipo::Texto) << texto("jose", false, false)
                                         << QList<int>{5};
    QTest::newRow("ávila, any case, any part")
        << coluna("NOME", Tipo::Texto) << texto("d'ávila", false, true) << QList<int>{3};
    // "silva" occurs only in the middle of row 1, so a from-the-start search finds nothing.
    QTest::newRow("silva from the start") << coluna("NOME", Tipo::Texto) << texto("silva", false, false)
                                          << QList<int>{};
    // % is no wildcard for GLOB, so it matches only the literal "50%" of row 4.
    QTest::newRow("percent is literal") << coluna("NOME", Tipo::Texto) << texto("%", false, true)
                                        << QList<int>{4};
    // Row 6 is found only because the wildcards are escaped; unescaped, "[x]" would be a class
    // matching a single x.
    QTest::newRow("glob wildcards literal")
        << coluna("NOME", Tipo::Texto) << texto("a*b [x]", true, false) << QList<int>{6};
    // Every row whose IDADE is not 5 is kept: 7, 12, 3 and 3.
    QTest::newRow("integer <> 5") << coluna("IDADE", Tipo::Inteiro) << numero(5, "<> diferente")
                                  << QList<int>{2, 4, 5, 6};
    QTest::newRow("integer <= 5") << coluna("IDADE", Tipo::Inteiro) << numero(5, "<= menor ou igual")
                                  << QList<int>{1, 3, 5, 6};
    // The strict > leaves out row 2, whose VALOR equals 20.25.
    QTest::newRow("decimal > 20.25") << coluna("VALOR", Tipo::Decimal) << numero(20.25, ">  maior")
                                     << QList<int>{3, 4, 5, 6};
    // 5 Mar 00:00:00 through 7 Mar 23:59:59 takes rows 2, 3 and 4; row 1 at 4 Mar 23:59:59 falls
    // one second short.
    QTest::newRow("whole days") << coluna("DT_CAD", Tipo::Data)
                                << periodo(QDate(2024, 3, 5), QDate(2024, 3, 7)) << QList<int>{2, 3, 4};
    // A one-day period on 4 Mar picks row 1 only; row 2 at 5 Mar midnight lies past 23:59:59.
    QTest::newRow("one day") << coluna("DT_CAD", Tipo::DataHora)
                             << periodo(QDate(2024, 3, 4), QDate(2024, 3, 4)) << QList<int>{1};
    QTest::newRow("lookup text") << pesquisa("CD_UF", true) << chave("RJ") << QList<int>{2, 5};
    QTest::newRow("lookup number") << pesquisa("NR_UF", false) << chave(35) << QList<int>{1, 3};
}

void TestFiltroCondicao::selecionaLinhas()
{
    QFETCH(Coluna, coluna);
    QFETCH(Entrada, entrada);
    QFETCH(QList<int>, ids);

    // The base query has no WHERE and no parameters, so a filter is added with WHERE; an empty
    // filter leaves the query unchanged and all rows come back.
    const FiltroCondicao::Condicao c = FiltroCondicao::Acrescenta(
        {QStringLiteral("SELECT ID FROM P"), {}}, FiltroCondicao::MontaFiltro(coluna, entrada));
    QSqlQuery q(m_db);
    // ORDER BY is appended after Acrescenta so the condition stays inside the WHERE clause and the
    // IDs arrive sorted.
    QVERIFY(q.prepare(c.sql + QStringLiteral(" ORDER BY ID")));
    // Parameters are bound by position, in the order Acrescenta returned them.
    for (int i = 0; i < c.params.size(); ++i)
        q.bindValue(i, c.params.at(i));
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    QList<int> obtidos;
    while (q.next())
        obtidos.append(q.value(0).toInt());
    QCOMPARE(obtidos, ids);
}

void TestFiltroCondicao::recusa_data()
{
    QTest::addColumn<Coluna>("coluna");
    QTest::addColumn<Entrada>("entrada");

    // Operators outside the accepted set must throw rather than reach the query, "==" included,
    // even though SQLite itself accepts it.
    QTest::newRow("operator LIKE") << coluna("IDADE", Tipo::Inteiro) << numero(5, "LIKE x");
    QTest::newRow("operator ==") << coluna("IDADE", Tipo::Inteiro) << numero(5, "== igual");
    // Text trailing the operator, here a statement separator and a comment, is also refused.
    QTest::newRow("operator with injection") << coluna("IDADE", Tipo::Decimal) << numero(5, "=1;--");
    // An integer column refuses a fractional value such as 5.5.
    QTest::newRow("fractional integer") << coluna("IDADE", Tipo::Inteiro) << numero(5.5, "=");
    // Column and origin names must be plain identifiers: no blank, quote or dot, and no leading
    // digit. The origin is passed separately, so a dotted column name is refused.
    QTest::newRow("column with blank") << coluna("NOME X", Tipo::Texto) << texto("a", false, false);
    QTest::newRow("column with quote") << coluna("NOME'", Tipo::Texto) << texto("a", false, false);
    QTest::newRow("column with dot") << coluna("P.NOME", Tipo::Texto) << texto("a", false, false);
    QTest::newRow("origin with dot") << coluna("NOME", Tipo::Texto, "A.B") << texto("a", false, false);
    QTest::newRow("column from digit") << coluna("1NOME", Tipo::Texto) << texto("a", false, false);
    QTest::newRow("key with parenthesis") << pesquisa("CD_UF)", true) << chave("SP");
    // A lookup key with two dots is refused.
    QTest::newRow("key with two origins") << pesquisa("A.B.CD_UF", true) << chave("SP");
    QTest::newRow("text as number key") << pesquisa("NR_UF", false) << chave("SP");
}

void TestFiltroCondicao::recusa()
{
    QFETCH(Coluna, coluna);
    QFETCH(Entrada, entrada);

    // Only the exception type is checked, not its message.
    QVERIFY_THROWS_EXCEPTION(QelmError, FiltroCondicao::MontaFiltro(coluna, entrada));
}

void TestFiltroCondicao::filtroValido_data()
{
    QTest::addColumn<Tipo>("tipo");
    QTest::addColumn<Entrada>("entrada");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<int>("caixa");

    // The Caixa values are stored as ints so they fit the data table; 0 stands for no failure and
    // is never compared.
    const int inicial = int(FiltroCondicao::Caixa::DataInicial);
    const int final = int(FiltroCondicao::Caixa::DataFinal);
    // Using the same date for both ends is a valid one-day period.
    QTest::newRow("valid") << Tipo::Data << periodo(QDate(2024, 3, 5), QDate(2024, 3, 5)) << "" << 0;
    QTest::newRow("no initial") << Tipo::Data << periodo(QDate(), QDate(2024, 3, 5))
                                << "Data inicial inválida." << inicial;
    // With both dates missing, the initial date is reported first.
    QTest::newRow("neither") << Tipo::DataHora << periodo(QDate(), QDate()) << "Data inicial inválida."
                             << inicial;
    QTest::newRow("no final") << Tipo::DataHora << periodo(QDate(2024, 3, 5), QDate())
                              << "Data final inválida." << final;
    // A reversed period is reported against the initial date box.
    QTest::newRow("final before initial")
        << Tipo::Data << periodo(QDate(2024, 3, 5), QDate(2024, 3, 4))
        << "Período inválido. Data inicial posterior à data final." << inicial;
    // Non-date kinds skip every check, even with empty or reversed dates.
    QTest::newRow("text kind always valid") << Tipo::Texto << periodo(QDate(), QDate()) << "" << 0;
    QTest::newRow("integer kind always valid") << Tipo::Inteiro << periodo(QDate(2024, 3, 5), QDate(2024, 3, 4))
                                               << "" << 0;
}

void TestFiltroCondicao::filtroValido()
{
    QFETCH(Tipo, tipo);
    QFETCH(Entrada, entrada);
    QFETCH(QString, mensagem);
    QFETCH(int, caixa);

    // The column name is fixed; only its kind decides which checks run.
    const auto falha = FiltroCondicao::FiltroValido(coluna("DT_CAD", tipo), entrada);
    // An empty expected message means FiltroValido must return no failure at all.
    QCOMPARE(falha.has_value(), !mensagem.isEmpty());
    if (falha) {
        QCOMPARE(falha->mensagem, mensagem);
        QCOMPARE(int(falha->caixa), caixa);
    }
}

void TestFiltroCondicao::acrescenta_data()
{
    QTest::addColumn<QString>("comando");
    QTest::addColumn<QString>("condicao");
    QTest::addColumn<QString>("resultado");

    QTest::newRow("no WHERE") << "SELECT * FROM T" << "A = ?" << "SELECT * FROM T WHERE A = ?";
    // When a WHERE is already present, the condition is joined with a lower-case " and ".
    QTest::newRow("has WHERE")
        << "SELECT * FROM T WHERE CD_STATUS_ENVIO = 1" << "A = ?"
        << "SELECT * FROM T WHERE CD_STATUS_ENVIO = 1 and A = ?";
    // WHERE is found regardless of its case.
    QTest::newRow("lower-case where") << "select * from t where b = 1" << "A = ?"
                                      << "select * from t where b = 1 and A = ?";
    // WHERE inside the name NOWHERE_X is not taken as a clause, so a new WHERE is added.
    QTest::newRow("WHERE only inside a name") << "SELECT NOWHERE_X FROM T" << "A = ?"
                                              << "SELECT NOWHERE_X FROM T WHERE A = ?";
    // An empty condition leaves both the command and its parameters unchanged.
    QTest::newRow("empty condition") << "SELECT * FROM T" << "" << "SELECT * FROM T";
}

void TestFiltroCondicao::acrescenta()
{
    QFETCH(QString, comando);
    QFETCH(QString, condicao);
    QFETCH(QString, resultado);

    // The base query carries parameter 1 and the condition parameter 2; the result must keep the
    // base parameters first, matching the order of the ? marks.
    const QVariantList paramsCondicao = condicao.isEmpty() ? QVariantList{} : QVariantList{2};
    const FiltroCondicao::Condicao c =
        FiltroCondicao::Acrescenta({comando, {1}}, {condicao, paramsCondicao});
    QCOMPARE(c.sql, resultado);
    QCOMPARE(c.params, QVariantList{1} + paramsCondicao);
}

// Unlike the appless tests, this one creates a core application object, which QSqlDatabase
// expects.
QTEST_GUILESS_MAIN(TestFiltroCondicao)
#include "tst_filtrocondicao.moc"
