#include <QtTest>

#include "data/TDmConexao.h"
#include "platform/QelmError.h"
#include "support/DemoCopy.h"

namespace {

int linhasTeste(TDmConexao &conexao)
{
    QSqlQuery &query = conexao.AbreConsulta(QStringLiteral("SELECT count(*) FROM TESTE_TRANSACAO"));
    const int linhas = query.next() ? query.value(0).toInt() : -1;
    query.finish();
    return linhas;
}

// Rolls back unless confirmed, as the windows' and the send run's guards do.
class Guarda {
public:
    explicit Guarda(TDmConexao &conexao) : m_conexao(conexao) { m_conexao.IniciaTransacao(); }
    ~Guarda()
    {
        if (m_conexao.EmTransacao())
            m_conexao.DesfazTransacao();
    }
    Guarda(const Guarda &) = delete;
    Guarda &operator=(const Guarda &) = delete;

private:
    TDmConexao &m_conexao;
};

} // namespace

// The transaction helpers when SQLite ends the transaction by itself, as on a full disk: a file
// that may not grow (max_page_count) makes the next insert fail with SQLITE_FULL and SQLite rolls
// the whole transaction back.
class TestDmConexaoTransacao : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<DemoCopy> m_demo;

    TDmConexao &conexao() { return m_demo->conexao(); }

    void escreveAteEncherODisco()
    {
        conexao().ExecutaComando(QStringLiteral("INSERT INTO TESTE_TRANSACAO VALUES ('na transação')"));
        QSqlQuery &paginas = conexao().AbreConsulta(QStringLiteral("PRAGMA page_count"));
        QVERIFY(paginas.next());
        const int atual = paginas.value(0).toInt();
        paginas.finish();
        conexao().ExecutaComando(QStringLiteral("PRAGMA max_page_count = %1").arg(atual));
        conexao().ExecutaComando(QStringLiteral("INSERT INTO TESTE_TRANSACAO VALUES (zeroblob(100000))"));
    }

private slots:
    void init()
    {
        m_demo = std::make_unique<DemoCopy>();
        m_demo->exec(QStringLiteral("CREATE TABLE TESTE_TRANSACAO (VALOR)"));
    }

    void cleanup() { m_demo.reset(); }

    void helpersWithoutATransactionDoNothing()
    {
        conexao().ConfirmaTransacao();
        conexao().DesfazTransacao();
        QVERIFY(!conexao().EmTransacao());

        conexao().IniciaTransacao();
        conexao().IniciaTransacao(); // joins the open one
        m_demo->exec(QStringLiteral("INSERT INTO TESTE_TRANSACAO VALUES ('desfeita')"));
        conexao().DesfazTransacao();
        QVERIFY(!conexao().EmTransacao());
        QCOMPARE(linhasTeste(conexao()), 0);
    }

    // The first error reaches the caller and nothing is written: not by a statement after it, nor
    // by a commit from a caller that went on regardless. The guard's rollback while the error
    // unwinds does not throw (it used to, and the program aborted); the connection then works.
    void firstErrorEndsTheRun_data()
    {
        QTest::addColumn<QString>("depois");
        QTest::newRow("the guard rolls back") << "";
        QTest::newRow("a later statement") << "INSERT INTO TESTE_TRANSACAO VALUES ('depois')";
        QTest::newRow("a commit") << "ConfirmaTransacao";
    }

    void firstErrorEndsTheRun()
    {
        QFETCH(QString, depois);
        QString erro;
        try {
            Guarda guarda(conexao());
            try {
                escreveAteEncherODisco();
            } catch (const DatabaseError &) {
                if (depois.isEmpty())
                    throw;
            }
            if (depois == QLatin1String("ConfirmaTransacao"))
                conexao().ConfirmaTransacao();
            else
                conexao().ExecutaComando(depois);
        } catch (const DatabaseError &error) {
            erro = error.text();
        }
        QCOMPARE(erro, QStringLiteral("database or disk is full"));
        QVERIFY(!conexao().EmTransacao());
        conexao().ExecutaComando(QStringLiteral("PRAGMA max_page_count = 1000000"));
        QCOMPARE(linhasTeste(conexao()), 0);

        conexao().IniciaTransacao();
        m_demo->exec(QStringLiteral("INSERT INTO TESTE_TRANSACAO VALUES ('nova transação')"));
        conexao().ConfirmaTransacao();
        QCOMPARE(linhasTeste(conexao()), 1);
    }
};

QTEST_GUILESS_MAIN(TestDmConexaoTransacao)
#include "tst_dmconexaotransacao.moc"
