/*
 * Checks the PTBR collation directly through PtBrCollation::compare and through SQLite, where
 * SqliteWriter fills a table and SqlConnection reads it back. Both connections must know the
 * collation by the name PTBR, since every query names it in COLLATE. The anonymous helpers write
 * names into table N and read them back sorted. Each database test uses its own temporary
 * directory, and the writer's block ends before the Qt connection opens the same file.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "platform/PtBrCollation.h"
#include "platform/SqlConnection.h"
#include "platform/SqliteWriter.h"

namespace {

// Shuffled on purpose: ASCII order and NOCASE put the accented names after "Zeta".
const QStringList nomes{
    QStringLiteral("Unidade Básica"), QStringLiteral("ótica central"), QStringLiteral("Zeta"),
    QStringLiteral("Área Médica"),    QStringLiteral("Bela Vista"),    QStringLiteral("Ótica Central"),
    QStringLiteral("Oásis"),          QStringLiteral("Árvore"),        QStringLiteral("Eder"),
    QStringLiteral("Éder"),           QStringLiteral("Edson"),         QStringLiteral("Cuiabá"),
    QStringLiteral("Çarapó"),         QStringLiteral("Cabo")};

// Letters are compared first with accents and case set aside, so Ç sits among the C names and Área
// comes before Árvore. The accent breaks a tie next, putting Eder before Éder, and case breaks the
// last tie, uppercase first.
const QStringList ordemBrasileira{
    QStringLiteral("Área Médica"),    QStringLiteral("Árvore"),        QStringLiteral("Bela Vista"),
    QStringLiteral("Cabo"),           QStringLiteral("Çarapó"),        QStringLiteral("Cuiabá"),
    QStringLiteral("Eder"),           QStringLiteral("Éder"),          QStringLiteral("Edson"),
    QStringLiteral("Oásis"),          QStringLiteral("Ótica Central"), QStringLiteral("ótica central"),
    QStringLiteral("Unidade Básica"), QStringLiteral("Zeta")};

QStringList ordenadosPeloSqlite(const SqlConnection &db)
{
    QStringList ordem;
    // The explicit COLLATE PTBR overrides the NOCASE collation declared on the column.
    QSqlQuery query = db.exec(QStringLiteral("SELECT NOME FROM N ORDER BY NOME COLLATE PTBR"));
    while (query.next())
        ordem << query.value(0).toString();
    return ordem;
}

void gravaNomes(SqliteWriter &writer, const QStringList &lista)
{
    writer.exec(QStringLiteral("CREATE TABLE N (NOME TEXT COLLATE NOCASE)"));
    SqliteWriter::Statement insert = writer.prepare(QStringLiteral("INSERT INTO N VALUES (?)"));
    for (const QString &nome : lista) {
        const QByteArray utf8 = nome.toUtf8();
        insert.bindText(0, std::string_view(utf8.constData(), std::size_t(utf8.size())));
        insert.step();
    }
}

} // namespace

class TestPtBrCollation : public QObject {
    Q_OBJECT

private slots:
    void ordersAsABrazilianReader()
    {
        QStringList ordem = nomes;
        std::sort(ordem.begin(), ordem.end(),
                  [](const QString &a, const QString &b) { return PtBrCollation::compare(a, b) < 0; });
        QCOMPARE(ordem, ordemBrasileira);
        // Case alone decides nothing but the tie: the order stays total.
        QVERIFY(PtBrCollation::compare(u"ótica central", u"Ótica Central") > 0);
        QCOMPARE(PtBrCollation::compare(u"Ótica", u"Ótica"), 0);
    }

    // The Qt connection and the direct one both know the collation by its name.
    void everyConnectionSortsWithIt()
    {
        QTemporaryDir dir;
        const QString arquivo = dir.filePath(QStringLiteral("n.db"));
        {
            SqliteWriter writer(arquivo);
            gravaNomes(writer, nomes);
            // Kept in the order the direct connection sorted them.
            writer.exec(
                QStringLiteral("CREATE TABLE ORDENADOS AS SELECT NOME FROM N ORDER BY NOME COLLATE PTBR"));
        }
        const SqlConnection db(arquivo, SqlConnection::Mode::ReadWrite);
        QCOMPARE(ordenadosPeloSqlite(db), ordemBrasileira);
        QStringList direta;
        // For this freshly built table, ROWID order is insertion order, so this reads back the
        // sort that the writer's connection made when it created ORDENADOS.
        QSqlQuery query = db.exec(QStringLiteral("SELECT NOME FROM ORDENADOS ORDER BY ROWID"));
        while (query.next())
            direta << query.value(0).toString();
        QCOMPARE(direta, ordemBrasileira);
    }

    // Texts longer than the comparison's own buffer take another path to the collator.
    void longTextsSortAsShortOnes()
    {
        QTemporaryDir dir;
        const QString arquivo = dir.filePath(QStringLiteral("n.db"));
        const QString prefixo = QString(300, u'a');
        // Ábaco goes in first, unsorted. Against the padded names, Á ties with a, and then b beats
        // a, so it must sort last.
        QStringList esperada{QStringLiteral("Ábaco")};
        for (const QString &nome : nomes)
            esperada << prefixo + nome;
        {
            SqliteWriter writer(arquivo);
            gravaNomes(writer, esperada);
        }
        const SqlConnection db(arquivo, SqlConnection::Mode::ReadWrite);
        std::sort(esperada.begin(), esperada.end(),
                  [](const QString &a, const QString &b) { return PtBrCollation::compare(a, b) < 0; });
        QCOMPARE(esperada.last(), QStringLiteral("Ábaco"));
        // SQLite's sort of the same long texts must match the in-memory sort.
        QCOMPARE(ordenadosPeloSqlite(db), esperada);
    }
};

QTEST_GUILESS_MAIN(TestPtBrCollation)
#include "tst_ptbrcollation.moc"
