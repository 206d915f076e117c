#include <QTemporaryDir>
#include <QtTest>

#include "platform/DirectQuery.h"
#include "platform/QelmError.h"
#include "platform/SqlConnection.h"
#include "platform/SqliteHandle.h"

namespace {

const QString discoCheio = QStringLiteral("database or disk is full");

int linhas(const SqlConnection &db)
{
    QSqlQuery query = db.exec(QStringLiteral("SELECT count(*) FROM T"));
    return query.next() ? query.value(0).toInt() : -1;
}

QString erroDe(const std::function<void()> &comando)
{
    try {
        comando();
    } catch (const DatabaseError &error) {
        return error.text();
    }
    return {};
}

} // namespace

// How a connection behaves when SQLite ends a transaction by itself. A file that may not grow
// (max_page_count) makes the next page fail with SQLITE_FULL, which rolls back the whole
// transaction of a single-row insert, as a full disk does.
class TestSqlConnection : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<SqlConnection> m_db;

    bool emTransacao() const { return SqliteHandle::inTransaction(SqliteHandle::of(m_db->database())); }

    // A transaction with one row written in it, ended by SQLite at the next insert.
    void transacaoEncerradaPeloSqlite()
    {
        m_db->exec(QStringLiteral("BEGIN"));
        m_db->exec(QStringLiteral("INSERT INTO T VALUES (2, 'escrita na transação')"));
        QSqlQuery paginas = m_db->exec(QStringLiteral("PRAGMA page_count"));
        QVERIFY(paginas.next());
        m_db->exec(QStringLiteral("PRAGMA max_page_count = %1").arg(paginas.value(0).toInt()));
        QCOMPARE(erroDe([this] { m_db->exec(QStringLiteral("INSERT INTO T VALUES (3, zeroblob(100000))")); }),
                 discoCheio);
        QVERIFY(!emTransacao());
    }

private slots:
    void init()
    {
        m_db = std::make_unique<SqlConnection>(m_dir.filePath(QStringLiteral("t.db")),
                                               SqlConnection::Mode::Create);
        m_db->exec(QStringLiteral("DROP TABLE IF EXISTS T"));
        m_db->exec(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY, VALOR)"));
        m_db->exec(QStringLiteral("INSERT INTO T VALUES (1, 'antes')"));
    }

    void cleanup() { m_db.reset(); }

    void rollbackWithoutTransactionDoesNothing()
    {
        m_db->exec(QStringLiteral("ROLLBACK"));
        m_db->exec(QStringLiteral("rollback to ponto"));
        QCOMPARE(linhas(*m_db), 1);
    }

    // Every later statement fails with the first error, whatever runs it, and writes nothing,
    // until the rollback, which finds nothing to undo and lets the connection go on.
    void laterStatementsFailWithTheFirstError_data()
    {
        QTest::addColumn<QString>("comando");
        QTest::addColumn<bool>("direto");
        QTest::newRow("insert") << "INSERT INTO T VALUES (4, 'depois da falha')" << false;
        QTest::newRow("commit") << "COMMIT" << false;
        QTest::newRow("begin") << "BEGIN" << false;
        QTest::newRow("read") << "SELECT * FROM T" << false;
        QTest::newRow("direct read") << "SELECT * FROM T" << true;
    }

    void laterStatementsFailWithTheFirstError()
    {
        QFETCH(QString, comando);
        QFETCH(bool, direto);
        transacaoEncerradaPeloSqlite();
        if (QTest::currentTestFailed())
            return;
        const QString erro = erroDe([&] {
            if (direto)
                DirectQuery(m_db->database(), comando).exec({});
            else
                m_db->exec(comando);
        });
        QCOMPARE(erro, discoCheio);
        QVERIFY(!emTransacao());

        m_db->exec(QStringLiteral("ROLLBACK"));
        QCOMPARE(linhas(*m_db), 1); // the row written inside the transaction went with it
        m_db->exec(QStringLiteral("INSERT INTO T VALUES (5, 'depois do rollback')"));
        QCOMPARE(linhas(*m_db), 2);
    }

    // A statement that fails while the transaction stays open (a broken rule) is only that
    // statement's failure: the transaction goes on and commits.
    void failureThatKeepsTheTransactionOpen()
    {
        m_db->exec(QStringLiteral("BEGIN"));
        m_db->exec(QStringLiteral("INSERT INTO T VALUES (2, 'na transação')"));
        QVERIFY(erroDe([this] {
                    m_db->exec(QStringLiteral("INSERT INTO T VALUES (1, 'repetida')"));
                }).contains(QStringLiteral("UNIQUE constraint failed")));
        QVERIFY(emTransacao());
        m_db->exec(QStringLiteral("INSERT INTO T VALUES (3, 'na transação')"));
        m_db->exec(QStringLiteral("COMMIT"));
        QCOMPARE(linhas(*m_db), 3);
    }
};

QTEST_GUILESS_MAIN(TestSqlConnection)
#include "tst_sqlconnection.moc"
