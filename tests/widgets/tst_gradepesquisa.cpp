/*
 * Drives a search grid over a fixed list of five people with real mouse clicks and key presses. It
 * checks the grid's ordering, its search label, the row that Enter lands on, how the titles are
 * sized and where Tab sends focus. Lista builds a fresh shown grid for each test over a two-column
 * row model and loads the people into it. Its helpers click a title, type a search and press
 * Return, then read back the shown names and the current name. Names are read through the view's
 * own model, so they come back in displayed order.
 */
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include "widgets/GradePesquisa.h"
#include "widgets/ModeloLinhas.h"

namespace {

// The names mix accented and plain initials, and two births fall in March 1990, so both the
// accent-blind name order and the date order can be seen.
QList<QVariantMap> pessoas()
{
    const auto pessoa = [](const char *nome, const char *nascimento) {
        return QVariantMap{{"NOME", QString::fromUtf8(nome)}, {"DT_NASC", QString::fromLatin1(nascimento)}};
    };
    return {pessoa("Mário", "1990-03-15 00:00:00"), pessoa("Ana", "1985-11-02 00:00:00"),
            pessoa("Óscar", "2001-07-30 00:00:00"), pessoa("Beatriz", "1990-03-20 00:00:00"),
            pessoa("Álvaro", "1978-01-09 00:00:00")};
}

struct Lista {
    // Outlives the list, which does not own it.
    ModeloLinhas modelo{{{QStringLiteral("Nome"), QStringLiteral("NOME")},
                         {QStringLiteral("Nascimento"), QStringLiteral("DT_NASC"), ModeloLinhas::textoData}}};
    GradePesquisa grade{QStringLiteral("dbgPessoas"), &modelo};

    Lista()
    {
        grade.resize(600, 300);
        grade.show();
        grade.defineLinhas(pessoas());
    }
    void clicaTitulo(int coluna)
    {
        // Clicks five pixels inside the section's left edge, in header-viewport coordinates, so
        // the click lands on that title even when the list is scrolled sideways.
        QHeaderView *titulos = grade.grade()->horizontalHeader();
        QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {},
                          QPoint(titulos->sectionViewportPosition(coluna) + 5, titulos->height() / 2));
    }
    void pesquisa(const QString &texto)
    {
        // The text is set without key events, so the Return press is the only typed input the grid
        // receives.
        grade.pesquisa()->setText(texto);
        QTest::keyClick(grade.pesquisa(), Qt::Key_Return);
    }
    QStringList nomes() const
    {
        // Reads through the view's model rather than modelo, so any sorting done by the grid shows
        // up in the returned order.
        const QAbstractItemModel *modelo = grade.grade()->model();
        QStringList valores;
        for (int linha = 0; linha < modelo->rowCount(); ++linha)
            valores << modelo->index(linha, 0).data().toString();
        return valores;
    }
    // Gives an empty string when there is no current row, since linhaAtual then returns an empty
    // map.
    QString atual() const { return grade.linhaAtual().value("NOME").toString(); }
};

} // namespace

class TestGradePesquisa : public QObject {
    Q_OBJECT

private slots:
    void ordenaPeloTitulo();
    void enterVaiParaLinhaMaisProxima_data();
    void enterVaiParaLinhaMaisProxima();
    void ordemInicialAteOUsuarioOrdenar();
    void titulosInteiros_data();
    void titulosInteiros();
    void tabSaiDaGrade();
};

void TestGradePesquisa::ordenaPeloTitulo()
{
    Lista l;
    QCOMPARE(l.grade.rotulo()->text(), QStringLiteral("Pesquisar por..."));
    QCOMPARE(l.atual(), QStringLiteral("Mário")); // unsorted, on the first row
    // The first click sorts ascending and ignores accents, so Álvaro comes before Ana and Óscar
    // comes last.
    l.clicaTitulo(0);
    QCOMPARE(l.grade.rotulo()->text(), QStringLiteral("Pesquisar por Nome"));
    QCOMPARE(l.nomes(), QStringList({"Álvaro", "Ana", "Beatriz", "Mário", "Óscar"}));
    // A second click on the same title reverses the order.
    l.clicaTitulo(0);
    QCOMPARE(l.nomes(), QStringList({"Óscar", "Mário", "Beatriz", "Ana", "Álvaro"}));
    // Another title sorts ascending again, by date rather than by text: 1978, 1985, 15 March 1990,
    // 20 March 1990, 2001.
    l.clicaTitulo(1);
    QCOMPARE(l.grade.rotulo()->text(), QStringLiteral("Pesquisar por Nascimento"));
    QCOMPARE(l.nomes(), QStringList({"Álvaro", "Ana", "Mário", "Beatriz", "Óscar"}));
}

void TestGradePesquisa::enterVaiParaLinhaMaisProxima_data()
{
    QTest::addColumn<int>("coluna");
    QTest::addColumn<int>("cliques");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");

    QTest::newRow("start of a name, any case") << 0 << 1 << "be" << "Beatriz";
    QTest::newRow("accent ignored in the order") << 0 << 1 << "An" << "Ana";
    // N matches no name, so the grid lands on the first name after it in the accent-blind order,
    // Óscar.
    QTest::newRow("no such name: the next one") << 0 << 1 << "N" << "Óscar";
    // Two clicks give Óscar, Mário, Beatriz, Ana, Álvaro; C falls between Mário and Beatriz, so
    // the next row down is Beatriz.
    QTest::newRow("descending: the next one down") << 0 << 2 << "C" << "Beatriz";
    QTest::newRow("past the last name: the last row") << 0 << 1 << "Zé" << "Óscar";
    // On the date column the typed day/month/year is matched as a date.
    QTest::newRow("a date as a date") << 1 << 1 << "20/03/1990" << "Beatriz";
    QTest::newRow("a day without anyone: the next") << 1 << 1 << "16/03/1990" << "Beatriz";
}

void TestGradePesquisa::enterVaiParaLinhaMaisProxima()
{
    QFETCH(int, coluna);
    QFETCH(int, cliques);
    QFETCH(QString, texto);
    QFETCH(QString, esperado);

    Lista l;
    for (int i = 0; i < cliques; ++i)
        l.clicaTitulo(coluna);
    // The spy is created after the clicks, so it counts only what Return causes, and exactly one
    // change is expected.
    QSignalSpy mudou(&l.grade, &GradePesquisa::linhaMudou);
    l.pesquisa(texto);
    QCOMPARE(l.atual(), esperado);
    QCOMPARE(mudou.size(), 1);
}

void TestGradePesquisa::ordemInicialAteOUsuarioOrdenar()
{
    Lista l;
    QSignalSpy mudou(&l.grade, &GradePesquisa::linhaMudou);
    // The second argument sorts by birth date on load, yet the label stays generic because no
    // title was clicked.
    l.grade.defineLinhas(pessoas(), 1);
    QCOMPARE(mudou.size(), 1);
    QCOMPARE(l.atual(), QStringLiteral("Álvaro"));
    QCOMPARE(l.grade.rotulo()->text(), QStringLiteral("Pesquisar por..."));
    // Read again, the list starts over ascending: the first order is no title click to undo.
    l.grade.defineLinhas(pessoas(), 1);
    QCOMPARE(l.nomes().first(), QStringLiteral("Álvaro"));

    // Two clicks choose descending names; reloading with a column argument keeps that choice and
    // lands on the first row.
    l.clicaTitulo(0);
    l.clicaTitulo(0);
    l.grade.defineLinhas(pessoas().mid(1), 1);
    QCOMPARE(l.nomes(), QStringList({"Óscar", "Beatriz", "Ana", "Álvaro"}));
    QCOMPARE(l.atual(), QStringLiteral("Óscar"));

    l.grade.defineLinhas({});
    QCOMPARE(l.grade.quantidade(), 0);
    QVERIFY(l.grade.linhaAtual().isEmpty());
    l.pesquisa(QStringLiteral("a")); // nothing to move to
}

void TestGradePesquisa::titulosInteiros_data()
{
    QTest::addColumn<int>("primeira");
    QTest::addColumn<bool>("ultimaPreenche");

    // The window sizes its first column; the list is 600 pixels wide.
    QTest::newRow("narrower than its title: widened, the last column fills the rest") << 10 << true;
    QTest::newRow("wider than the list: the last title still whole, the list scrolls") << 700 << false;
}

void TestGradePesquisa::titulosInteiros()
{
    QFETCH(int, primeira);
    QFETCH(bool, ultimaPreenche);

    Lista l;
    QTableView *grade = l.grade.grade();
    grade->setColumnWidth(0, primeira);
    QHeaderView *titulos = grade->horizontalHeader();
    // The header settles after the view lays out, so QTRY_COMPARE polls until its width matches
    // the viewport before any size is read.
    QTRY_COMPARE(titulos->width(), grade->viewport()->width());
    // No section may be narrower than its size hint, so every title shows whole.
    for (int coluna = 0; coluna < titulos->count(); ++coluna)
        QVERIFY2(titulos->sectionSize(coluna) >= titulos->sectionSizeHint(coluna), qPrintable(QString::number(coluna)));
    // This is the right edge of column 1, the last of the two columns; it equals the viewport
    // width only when that column was stretched into leftover space.
    const int fim = titulos->sectionPosition(1) + titulos->sectionSize(1);
    QCOMPARE(fim == grade->viewport()->width(), ultimaPreenche);
}

void TestGradePesquisa::tabSaiDaGrade()
{
    Lista l;
    // Keyboard focus moves only inside an active window, so the test waits for activation first.
    QVERIFY(QTest::qWaitForWindowActive(&l.grade));
    l.grade.grade()->setFocus();
    // Tab leaves the table for the search box instead of stepping between cells.
    QTest::keyClick(l.grade.grade(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), l.grade.pesquisa());
}

QTEST_MAIN(TestGradePesquisa)
#include "tst_gradepesquisa.moc"
