/*
 * Exercises the TfrmConsulta lookup dialog against a database file that is created anew for each
 * test in a temporary folder. init creates the PESSOA table with four rows. abre opens the dialog
 * on Sql with 0 as its only parameter, so all four rows show. Helpers find the grid and the search
 * box by object name, read a column's displayed strings, click a column title, and tell whether a
 * title is bold. The tests cover column widths and display formats, sorting by title clicks, the
 * delayed incremental search, the ways of confirming a row, reloading with new SQL, and masked
 * numbers.
 */
#include <memory>

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "widgets/TfrmConsulta.h"
#include "platform/QelmError.h"
#include "platform/SqlConnection.h"

namespace {

// The fifth column is an expression, which tests the width given to a column with no declared
// size. The ? takes the parameter list given to the dialog.
const QString Sql = QStringLiteral("SELECT NOME, CODIGO, NASCIMENTO, SALDO, NOME || '!' AS GRITO FROM PESSOA "
                                   "WHERE CODIGO > ?");

QTableView *grade(const TfrmConsulta &dialogo)
{
    return dialogo.findChild<QTableView *>(QStringLiteral("grdConsulta"));
}

QLineEdit *localizar(const TfrmConsulta &dialogo)
{
    return dialogo.findChild<QLineEdit *>(QStringLiteral("edtLocalizar"));
}

// The shown values of one column, top to bottom.
QStringList coluna(const TfrmConsulta &dialogo, int c)
{
    const QAbstractItemModel *modelo = grade(dialogo)->model();
    QStringList valores;
    // Reads display strings from the grid's model, so values come in the order the grid shows and
    // carry the dialog's formatting, such as "02/07/1986".
    for (int linha = 0; linha < modelo->rowCount(); ++linha)
        valores.append(modelo->index(linha, c).data().toString());
    return valores;
}

void clicaTitulo(const TfrmConsulta &dialogo, int c)
{
    QHeaderView *titulos = grade(dialogo)->horizontalHeader();
    // Clicks 5 pixels inside the section, so the click lands on that title rather than on its
    // border with the previous one.
    QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {},
                      QPoint(titulos->sectionViewportPosition(c) + 5, titulos->height() / 2));
}

bool negrito(const TfrmConsulta &dialogo, int c)
{
    // ordenaPorClique expects the bold title to follow the sorted column.
    return grade(dialogo)->model()->headerData(c, Qt::Horizontal, Qt::FontRole).value<QFont>().bold();
}

} // namespace

class TestConsulta : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void colunas();
    void ordenaPorClique();
    void buscaIncremental_data();
    void buscaIncremental();
    void confirmaLinha_data();
    void confirmaLinha();
    void recarrega();
    void numerosComMascara_data();
    void numerosComMascara();

private:
    std::unique_ptr<TfrmConsulta> abre();

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SqlConnection> m_conexao;
};

void TestConsulta::init()
{
    // Each test function gets a new folder and database, so the table numerosComMascara adds never
    // reaches another test.
    m_dir = std::make_unique<QTemporaryDir>();
    m_conexao =
        std::make_unique<SqlConnection>(m_dir->filePath(QStringLiteral("t.db")), SqlConnection::Mode::Create);
    m_conexao->exec(QStringLiteral("CREATE TABLE PESSOA (CODIGO INTEGER, NOME TEXT(30) COLLATE NOCASE, "
                                   "NASCIMENTO DATETIME, SALDO CURRENCY)"));
    // First letters mix cases, so only a case-insensitive sort gives alice, Ana, bruno, Carla.
    m_conexao->exec(QStringLiteral("INSERT INTO PESSOA VALUES (1, 'bruno', '1990-05-10 00:00:00', 10.5), "
                                   "(2, 'Ana', '1985-01-20 00:00:00', 1234.56), "
                                   "(3, 'Carla', '2000-12-01 00:00:00', -3), "
                                   "(4, 'alice', '1986-07-02 00:00:00', 7)"));
}

void TestConsulta::cleanup()
{
    // The connection is closed before the folder holding its file is removed.
    m_conexao.reset();
    m_dir.reset();
}

std::unique_ptr<TfrmConsulta> TestConsulta::abre()
{
    // Titles are given for four columns only, so the fifth shows its SQL name GRITO. "CODIGO;NOME"
    // names the fields resultado returns, in that order. Parameter 0 makes CODIGO > 0 keep all
    // four rows.
    auto dialogo = std::make_unique<TfrmConsulta>(
        nullptr, QStringLiteral("Consulta de Pessoas"), QStringLiteral("Nome;Código;Nascimento;Saldo"),
        QStringLiteral("CODIGO;NOME"), Sql, m_conexao->database(), QVariantList{0});
    dialogo->show();
    return dialogo;
}

void TestConsulta::colunas()
{
    const auto dialogo = abre();

    const QSize tela = dialogo->screen()->geometry().size();
    // 80% of the screen in each direction, computed with integer division.
    QCOMPARE(dialogo->size(), QSize(tela.width() * 8 / 10, tela.height() * 8 / 10));
    QTableView *g = grade(*dialogo);
    QCOMPARE(g->columnWidth(0), 8 * 30 + 8); // declared TEXT(30), wider than its title
    // The integer, date and currency columns are all expected to have the same width.
    QCOMPARE(g->columnWidth(1), 97);
    QCOMPARE(g->columnWidth(2), 97);
    QCOMPARE(g->columnWidth(3), 97);
    QCOMPARE(g->columnWidth(4), 8 * 20 + 8); // an expression declares no width
    QCOMPARE(g->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("GRITO"));
    // Row 0 after the opening sort by name is alice, stored as 1986-07-02 and shown day first.
    QCOMPARE(coluna(*dialogo, 2).at(0), QStringLiteral("02/07/1986"));
    // Row 1 is Ana: 1234.56 shows with a dot for thousands and a comma for decimals.
    QCOMPARE(coluna(*dialogo, 3).at(1), QStringLiteral("1.234,56"));
    QCOMPARE(dialogo->findChild<QLabel *>(QStringLiteral("lblQuantidade"))->text(),
             QStringLiteral(" 4 registro(s)"));
}

void TestConsulta::ordenaPorClique()
{
    const auto dialogo = abre();
    QHeaderView *titulos = grade(*dialogo)->horizontalHeader();
    auto *rotulo = dialogo->findChild<QLabel *>(QStringLiteral("lblLocalizar"));

    // Sorted by the first column on opening, ignoring case.
    QCOMPARE(coluna(*dialogo, 0), (QStringList{"alice", "Ana", "bruno", "Carla"}));
    QVERIFY(negrito(*dialogo, 0));
    QCOMPARE(rotulo->text(), QStringLiteral("Localizar por NOME"));

    // Clicking the title that is already sorted reverses its order.
    clicaTitulo(*dialogo, 0);
    QCOMPARE(coluna(*dialogo, 0), (QStringList{"Carla", "bruno", "Ana", "alice"}));
    QCOMPARE(titulos->sortIndicatorOrder(), Qt::DescendingOrder);

    clicaTitulo(*dialogo, 0);
    QCOMPARE(coluna(*dialogo, 0), (QStringList{"alice", "Ana", "bruno", "Carla"}));
    QCOMPARE(titulos->sortIndicatorOrder(), Qt::AscendingOrder);

    clicaTitulo(*dialogo, 3);
    // Ascending by SALDO: Carla -3, alice 7, bruno 10.5, Ana 1234.56.
    QCOMPARE(coluna(*dialogo, 0), (QStringList{"Carla", "alice", "bruno", "Ana"}));
    QCOMPARE(titulos->sortIndicatorSection(), 3);
    QCOMPARE(titulos->sortIndicatorOrder(), Qt::AscendingOrder);
    QVERIFY(!negrito(*dialogo, 0));
    QVERIFY(negrito(*dialogo, 3));
    QCOMPARE(rotulo->text(), QStringLiteral("Localizar por SALDO"));
    // The current cell moves to the sorted column and the label names it, so typed text then
    // searches that column.
    QCOMPARE(grade(*dialogo)->currentIndex().column(), 3);

    // The row numbers keep counting down the grid after a sort.
    const QAbstractItemModel *modelo = grade(*dialogo)->model();
    // The vertical header numbers rows by position, 1 to 4, not by where each record was before
    // the sort.
    for (int linha = 0; linha < modelo->rowCount(); ++linha)
        QCOMPARE(modelo->headerData(linha, Qt::Vertical).toInt(), linha + 1);
}

void TestConsulta::buscaIncremental_data()
{
    QTest::addColumn<int>("titulo"); // clicked once more after opening, -1 for none
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("nome"); // of the row moved to

    // Each row opens sorted by name ascending. A click on title 0 reverses that order; a click on
    // any other title sorts ascending by that column.
    QTest::newRow("text, start, any case") << -1 << "BR"
                                           << "bruno";
    QTest::newRow("text, descending") << 0 << "a"
                                      << "Ana";
    // With no exact match, the search lands on the first row that comes after the typed value in
    // the current order. "Az" falls between Ana and bruno, and in the decimal row 8 falls between
    // 7 and 10.5, so both give bruno.
    QTest::newRow("text, none starts with it") << -1 << "Az"
                                               << "bruno";
    QTest::newRow("integer") << 1 << "3"
                             << "Carla";
    QTest::newRow("decimal, nearest") << 3 << "8"
                                      << "bruno";
    QTest::newRow("decimal with thousands") << 3 << "1.234,56"
                                            << "Ana";
    // Dates are typed as DDMMYYYY digits, so 10051990 finds bruno, born 1990-05-10.
    QTest::newRow("date") << 2 << "10051990"
                          << "bruno";
    // An empty name means the current row must not move.
    QTest::newRow("incomplete date ignored") << 2 << "1005"
                                             << "";
    QTest::newRow("incomplete number ignored") << 3 << "1.2"
                                               << "";
}

void TestConsulta::buscaIncremental()
{
    QFETCH(int, titulo);
    QFETCH(QString, digitado);
    QFETCH(QString, nome);
    const auto dialogo = abre();
    if (titulo >= 0)
        clicaTitulo(*dialogo, titulo);
    const QString antes = dialogo->valor(QStringLiteral("NOME")).toString();

    QTest::keyClicks(localizar(*dialogo), digitado);
    QCOMPARE(dialogo->valor(QStringLiteral("NOME")).toString(), antes); // waits for the typing to pause
    if (nome.isEmpty()) {
        // Waiting gives the delayed search time to run before the row is checked as unchanged.
        QTest::qWait(600);
        QCOMPARE(dialogo->valor(QStringLiteral("NOME")).toString(), antes);
    } else {
        // Polls until the delayed search moves the row or the QTRY timeout expires.
        QTRY_COMPARE(dialogo->valor(QStringLiteral("NOME")).toString(), nome);
    }
}

void TestConsulta::confirmaLinha_data()
{
    QTest::addColumn<QString>("como");
    QTest::addColumn<int>("resultado");

    QTest::newRow("Enter in the grid") << "enter" << int(QDialog::Accepted);
    QTest::newRow("double click") << "duplo" << int(QDialog::Accepted);
    QTest::newRow("Confirmar") << "confirmar" << int(QDialog::Accepted);
    // Cancelar only changes the dialog result; the positioned row stays readable, as the checks
    // below show for every row.
    QTest::newRow("Cancelar") << "cancelar" << int(QDialog::Rejected);
}

void TestConsulta::confirmaLinha()
{
    QFETCH(QString, como);
    QFETCH(int, resultado);
    const auto dialogo = abre();
    // Field names match whatever their case: "codigo" hides column 1 (CODIGO), and valor("nome")
    // reads NOME.
    dialogo->OcultaCampo(QStringLiteral("codigo"));
    QVERIFY(dialogo->Posiciona(QStringLiteral("CODIGO"), 3));
    // Posiciona answers whether a matching row exists. 9 finds none, and the row with CODIGO 3
    // stays current.
    QVERIFY(!dialogo->Posiciona(QStringLiteral("CODIGO"), 9));

    QTableView *g = grade(*dialogo);
    if (como == u"enter") {
        g->setFocus();
        QTest::keyClick(g, Qt::Key_Return);
    } else if (como == u"duplo") {
        // The current cell is clicked once, then double-clicked at the same point.
        const QRect celula = g->visualRect(g->currentIndex());
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, celula.center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, celula.center());
    } else {
        dialogo
            ->findChild<QPushButton *>(como == u"confirmar" ? QStringLiteral("btnConfirmar")
                                                            : QStringLiteral("btnCancelar"))
            ->click();
    }

    QCOMPARE(dialogo->result(), resultado);
    QVERIFY(g->isColumnHidden(1));
    QCOMPARE(dialogo->valor(QStringLiteral("nome")).toString(), QStringLiteral("Carla"));
    // resultado gives CODIGO then NOME of the current row, even though the CODIGO column is
    // hidden.
    QCOMPARE(dialogo->resultado(), (QVariantList{3, QStringLiteral("Carla")}));
}

void TestConsulta::recarrega()
{
    const auto dialogo = abre();
    auto *quantidade = dialogo->findChild<QLabel *>(QStringLiteral("lblQuantidade"));

    // Parameter 2 makes CODIGO > 2 keep codes 3 and 4, still sorted by name: alice, Carla.
    dialogo->DefineSql(Sql, {2});
    QCOMPARE(coluna(*dialogo, 0), (QStringList{"alice", "Carla"}));
    QCOMPARE(quantidade->text(), QStringLiteral(" 2 registro(s)"));

    // A parameterless query yielding 1234 rows checks the thousands separator in the count label.
    dialogo->DefineSql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                      "WHERE i < 1234) SELECT i FROM n"));
    QCOMPARE(quantidade->text(), QStringLiteral(" 1.234 registro(s)"));

    // A query on a missing table makes DefineSql throw DatabaseError.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, dialogo->DefineSql(QStringLiteral("SELECT * FROM NADA")));
}

void TestConsulta::numerosComMascara_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("plano"); // the row moved to

    QTest::newRow("digits only") << "452116" << "452116991";
    QTest::newRow("as the list shows it") << "452.105/9" << "452105993";
}

void TestConsulta::numerosComMascara()
{
    QFETCH(QString, digitado);
    QFETCH(QString, plano);

    // Text columns of plain digits are shown through masks. The 9-digit register shows as
    // 452.103/99-7, 14 digits as 11.222.333/0001-81, 11 digits as 123.456.789-09, and "123" is
    // left as stored.
    m_conexao->exec(QStringLiteral("CREATE TABLE PLANO (NR_REG_PLANO TEXT(9), CD_CNPJ_ESTB_SAUD TEXT(14))"));
    m_conexao->exec(QStringLiteral("INSERT INTO PLANO VALUES ('452103997', '11222333000181'), "
                                   "('452105993', '12345678909'), ('452116991', '123')"));
    // The query has no ?, so no parameter list is given. NR_REG_PLANO is the field valor reads
    // back.
    TfrmConsulta dialogo(nullptr, QStringLiteral("Consulta de Planos"), QStringLiteral("Nr.Registro;CNPJ"),
                         QStringLiteral("NR_REG_PLANO"),
                         QStringLiteral("SELECT NR_REG_PLANO, CD_CNPJ_ESTB_SAUD FROM PLANO"), m_conexao->database());
    dialogo.show();

    QCOMPARE(coluna(dialogo, 0), (QStringList{"452.103/99-7", "452.105/99-3", "452.116/99-1"}));
    QCOMPARE(coluna(dialogo, 1), (QStringList{"11.222.333/0001-81", "123.456.789-09", "123"}));
    QCOMPARE(grade(dialogo)->columnWidth(1), 8 * 18 + 8); // room for the mask, not the 14 digits

    // Typed text matches with or without the mask: "452116" and "452.105/9" each lead to their
    // row.
    QTest::keyClicks(localizar(dialogo), digitado);
    QTRY_COMPARE(dialogo.valor(QStringLiteral("NR_REG_PLANO")).toString(), plano);
}

QTEST_MAIN(TestConsulta)
#include "tst_consulta.moc"
