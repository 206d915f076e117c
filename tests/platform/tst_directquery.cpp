/*
 * Checks DirectQuery, a statement prepared on the connection handle the program's connection
 * object exposes, against what QSqlQuery reads from that same handle. Each test makes its own
 * DemoCopy. A query is built from SQL, run with exec and a list of bound values, then stepped with
 * next until it returns false. text gives std::nullopt for NULL and a string_view otherwise, and a
 * bad statement throws DatabaseError already when the query is built.
 */
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include "data/TDmConexao.h"
#include "platform/QelmError.h"
#include "platform/DirectQuery.h"
#include "support/DemoCopy.h"

class TestDirectQuery : public QObject {
    Q_OBJECT

private slots:
    void readsWhatTheConnectionSees();
    void rerunsWithNewValues();
    void reportsSqliteErrors();
    void valuesAsQtSqlGivesThem();
};

namespace {

// Wraps a C string in the optional string_view type that text returns, so QCOMPARE compares equal
// types.
std::optional<std::string_view> texto(const char *valor)
{
    return std::string_view(valor);
}

} // namespace

// An uncommitted change of the program's connection is visible; NULL and the empty text differ.
void TestDirectQuery::readsWhatTheConnectionSees()
{
    DemoCopy demo;
    demo.conexao().IniciaTransacao();
    demo.exec(QStringLiteral("UPDATE TB_Planos SET NM_PLANO = ? WHERE SEQ_PLANO = 1"),
              {QStringLiteral("Saúde")});

    DirectQuery query(demo.conexao().ADOConnection(),
                      QStringLiteral("SELECT NM_PLANO, SQ_DESDOBRAMENTO, SEQ_PLANO, '' FROM TB_Planos "
                                     "WHERE SEQ_PLANO = ? AND NR_REG_PLANO = ?"));
    // The two values bind to the two ? marks in order: SEQ_PLANO 1, then the register number as
    // text.
    query.exec({1, QStringLiteral("452101991")});
    QVERIFY(query.next());
    QCOMPARE(query.text(0), texto("Saúde"));
    // SQ_DESDOBRAMENTO is NULL in this row, so text gives nullopt, while column 3, the literal '',
    // gives an empty view instead.
    QCOMPARE(query.text(1), std::nullopt);
    // An integer column read as text comes back as its decimal digits.
    QCOMPARE(query.text(2), texto("1"));
    QCOMPARE(query.text(3), texto(""));
    QVERIFY(!query.next());
    // The statement is finished before the rollback, so no read of it is still open on the
    // connection when the change is undone.
    query.finish();
    demo.conexao().DesfazTransacao();
}

void TestDirectQuery::rerunsWithNewValues()
{
    DemoCopy demo;
    DirectQuery query(demo.conexao().ADOConnection(),
                      QStringLiteral("SELECT CD_UF FROM RL_PLANOS_UF WHERE SEQ_PLANO = ?"));
    // Each call reruns the one prepared statement with a new value and collects column 0 of every
    // row until next returns false.
    const auto ufs = [&query](int seqPlano) {
        query.exec({seqPlano});
        QStringList lidas;
        while (query.next())
            lidas << QString::fromUtf8(query.text(0)->data(), qsizetype(query.text(0)->size()));
        return lidas;
    };
    QCOMPARE(ufs(18), (QStringList{"SP", "MG"}));
    QCOMPARE(ufs(1), QStringList{"SP"});
    // Plan 5 has no rows, so the list is empty and nothing of plan 1's run carries over.
    QCOMPARE(ufs(5), QStringList());
}

void TestDirectQuery::reportsSqliteErrors()
{
    DemoCopy demo;
    // An unknown table fails while the statement is prepared, so the constructor itself throws.
    QVERIFY_THROWS_EXCEPTION(
        DatabaseError, DirectQuery(demo.conexao().ADOConnection(), QStringLiteral("SELECT * FROM NENHUMA")));
}

// Rows read either way must be interchangeable: same names, types and values, NULL included.
void TestDirectQuery::valuesAsQtSqlGivesThem()
{
    DemoCopy demo;
    // SELECT * plus literals of a real, a blob, a NULL and a text, so the row holds each kind of
    // value.
    const QString sql =
        QStringLiteral("SELECT *, 2.5 AS REAL, X'00FF' AS BLOB, NULL AS NULO, 'Saúde' AS TEXTO "
                       "FROM TB_Planos WHERE SEQ_PLANO = ?");
    QSqlQuery qt(demo.conexao().ADOConnection());
    QVERIFY(qt.prepare(sql));
    qt.addBindValue(18);
    QVERIFY(qt.exec() && qt.next());
    DirectQuery direta(demo.conexao().ADOConnection(), sql);
    direta.exec({18});
    QVERIFY(direta.next());

    const QSqlRecord registro = qt.record();
    QCOMPARE(direta.columnCount(), registro.count());
    QSet<int> tipos;
    for (int c = 0; c < registro.count(); ++c) {
        QCOMPARE(direta.columnName(c), registro.fieldName(c));
        const QVariant esperado = registro.value(c);
        QCOMPARE(direta.value(c).metaType(), esperado.metaType());
        QCOMPARE(direta.value(c).isNull(), esperado.isNull());
        QCOMPARE(direta.value(c), esperado);
        // -1 marks NULL in the set, because a null value is counted apart from its type id.
        tipos.insert(esperado.isNull() ? -1 : esperado.typeId());
    }
    // The row has every kind of value the driver gives.
    QVERIFY(tipos.contains(-1) && tipos.contains(QMetaType::LongLong) && tipos.contains(QMetaType::Double) &&
            tipos.contains(QMetaType::QString) && tipos.contains(QMetaType::QByteArray));
}

QTEST_MAIN(TestDirectQuery)
#include "tst_directquery.moc"
