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
};

namespace {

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
    query.exec({1, QStringLiteral("452101991")});
    QVERIFY(query.next());
    QCOMPARE(query.text(0), texto("Saúde"));
    QCOMPARE(query.text(1), std::nullopt);
    QCOMPARE(query.text(2), texto("1"));
    QCOMPARE(query.text(3), texto(""));
    QVERIFY(!query.next());
    query.finish();
    demo.conexao().DesfazTransacao();
}

void TestDirectQuery::rerunsWithNewValues()
{
    DemoCopy demo;
    DirectQuery query(demo.conexao().ADOConnection(),
                      QStringLiteral("SELECT CD_UF FROM RL_PLANOS_UF WHERE SEQ_PLANO = ?"));
    const auto ufs = [&query](int seqPlano) {
        query.exec({seqPlano});
        QStringList lidas;
        while (query.next())
            lidas << QString::fromUtf8(query.text(0)->data(), qsizetype(query.text(0)->size()));
        return lidas;
    };
    QCOMPARE(ufs(18), (QStringList{"SP", "MG"}));
    QCOMPARE(ufs(1), QStringList{"SP"});
    QCOMPARE(ufs(5), QStringList());
}

void TestDirectQuery::reportsSqliteErrors()
{
    DemoCopy demo;
    QVERIFY_THROWS_EXCEPTION(
        DatabaseError, DirectQuery(demo.conexao().ADOConnection(), QStringLiteral("SELECT * FROM NENHUMA")));
}

QTEST_MAIN(TestDirectQuery)
#include "tst_directquery.moc"
