/*
 * Table-driven tests for CriticaAreaAtuacao::Verifica, which checks a plan's area against its
 * coverage code using the states and municipalities given to it and appends a message for each
 * rule broken. initTestCase builds one reference database with three states and their
 * municipalities, and every case reads from it. Each row passes a coverage code, states,
 * municipalities, a region and the messages expected. The message list starts non-empty, so each
 * case also checks that Verifica only appends.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "data/Schema.h"
#include "plans/CriticaAreaAtuacao.h"
#include "platform/SqlConnection.h"

using Municipio = CriticaAreaAtuacao::Municipio;

// Allows QList<Municipio> to be used as a QTest data column.
Q_DECLARE_METATYPE(Municipio)

namespace {

// The reference tables of the fixture: SP with 10 municipalities, RJ with 4, DF with 2.
const QList<QPair<QString, int>> Ufs{{"SP", 10}, {"RJ", 4}, {"DF", 2}};

// The expected message texts are shared by several rows and compared exactly.
const QString DoisMunicipios =
    QStringLiteral("O plano deve possuir dois ou mais municípios cadastrados na sua área de atuação.");
const QString MaisDaMetade =
    QStringLiteral("O plano possui mais de 50% dos municípios que compõem a sua área de atuação.");

// quantos municipalities of the state, as the area query gives them.
QList<Municipio> de(const QString &uf, int quantos)
{
    // The ids restart at 1 for each call, so de("SP", 2) and de("RJ", 1) both contain id 1. The
    // names are "Município 1", "Município 2" and so on.
    QList<Municipio> municipios;
    for (int i = 0; i < quantos; ++i)
        municipios.append({i + 1, uf, QStringLiteral("Município %1").arg(i + 1)});
    return municipios;
}

} // namespace

class TestCriticaAreaAtuacao : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void regras_data();
    void regras();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<SqlConnection> m_conexao;
};

void TestCriticaAreaAtuacao::initTestCase()
{
    const QString arquivo = m_dir.filePath(QStringLiteral("referencia.db"));
    // A fresh schema, so the counts below are the only reference rows.
    Schema::createEmptyFile(arquivo);
    m_conexao = std::make_unique<SqlConnection>(arquivo, SqlConnection::Mode::ReadWrite);
    // idMunc runs across all states, so SP takes ids 1 to 10, RJ 11 to 14 and DF 15 and 16.
    int idMunc = 0;
    for (const auto &[uf, municipios] : Ufs) {
        // Each state's name is set to its own code.
        m_conexao->exec(QStringLiteral("INSERT INTO TB_UFS (CD_UF, NM_UF) VALUES (?, ?)"), {uf, uf});
        for (int i = 0; i < municipios; ++i)
            m_conexao->exec(
                QStringLiteral("INSERT INTO TB_Municipios (ID_MUNC, CD_UF, NM_MUNC) VALUES (?, ?, ?)"),
                {++idMunc, uf, QStringLiteral("M%1").arg(idMunc)});
    }
}

void TestCriticaAreaAtuacao::regras_data()
{
    QTest::addColumn<int>("abrangencia");
    QTest::addColumn<QStringList>("ufs");
    QTest::addColumn<QList<Municipio>>("municipios");
    QTest::addColumn<int>("regiao");
    QTest::addColumn<QStringList>("esperadas");

    // regiao is any defined region. The rows below show that RegiaoNaoDefinida lifts some rules,
    // for example the two-municipality and two-state minimums.
    const int regiao = 3;
    const int semRegiao = CriticaAreaAtuacao::RegiaoNaoDefinida;
    const QStringList nenhuma;

    // Code 5 rows: exactly one municipality is accepted; none and two each give their own message.
    QTest::newRow("municipal without municipality")
        << 5 << QStringList() << QList<Municipio>() << regiao
        << QStringList{"O plano deve possuir pelo menos um município cadastrado."};
    QTest::newRow("municipal with two")
        << 5 << QStringList() << de("SP", 2) << regiao
        << QStringList{"O plano não pode possuir mais de um município cadastrado."};
    QTest::newRow("municipal with one") << 5 << QStringList() << de("SP", 1) << regiao << nenhuma;

    // Code 4 rows: fewer than two municipalities is refused unless the region is unset.
    QTest::newRow("group of municipalities with one")
        << 4 << QStringList() << de("SP", 1) << regiao << QStringList{DoisMunicipios};
    QTest::newRow("group of municipalities with none")
        << 4 << QStringList() << QList<Municipio>() << regiao << QStringList{DoisMunicipios};
    QTest::newRow("group with one, region unset")
        << 4 << QStringList() << de("SP", 1) << semRegiao << nenhuma;
    QTest::newRow("one state other than DF, any share")
        << 4 << QStringList() << de("SP", 10) << regiao << nenhuma;
    // SP has 10 municipalities, so 6 is over half and gives the message. The next row's SP 5 of 10
    // and RJ 2 of 4 are exactly half and pass.
    QTest::newRow("two states, 6 of 10")
        << 4 << QStringList() << de("SP", 6) + de("RJ", 1) << regiao << QStringList{MaisDaMetade};
    QTest::newRow("two states, exactly half")
        << 4 << QStringList() << de("SP", 5) + de("RJ", 2) << regiao << nenhuma;
    // DF alone with 2 of its 2 is over half even without a region. When DF appears together with
    // another state, the rule passes.
    QTest::newRow("DF alone") << 4 << QStringList() << de("DF", 2) << semRegiao << QStringList{MaisDaMetade};
    QTest::newRow("DF among states is skipped")
        << 4 << QStringList() << de("DF", 2) + de("SP", 1) << regiao << nenhuma;

    QTest::newRow("group of states with one")
        << 2 << QStringList{"SP"} << QList<Municipio>() << regiao
        << QStringList{"O plano deve possuir dois ou mais estados cadastrados na sua área de atuação."};
    // "SP" and "sp" count as one state, so this is refused like a single state.
    QTest::newRow("group of states repeating one")
        << 2 << QStringList{"SP", "sp"} << QList<Municipio>() << regiao
        << QStringList{"O plano deve possuir dois ou mais estados cadastrados na sua área de atuação."};
    QTest::newRow("group of states with one, region unset")
        << 2 << QStringList{"SP"} << QList<Municipio>() << semRegiao << nenhuma;
    QTest::newRow("group of states with two")
        << 2 << QStringList{"SP", "RJ"} << QList<Municipio>() << regiao << nenhuma;
    // SP, RJ and DF are every state in the reference table.
    QTest::newRow("group of states with every state")
        << 2 << QStringList{"SP", "RJ", "DF"} << QList<Municipio>() << regiao
        << QStringList{"O plano não pode abranger todas as UFs."};

    // Code 3 rows require exactly one state.
    QTest::newRow("state without state")
        << 3 << QStringList() << QList<Municipio>() << semRegiao
        << QStringList{"O plano deve possuir pelo menos um estado cadastrado na sua área de atuação."};
    QTest::newRow("state with two")
        << 3 << QStringList{"SP", "RJ"} << QList<Municipio>() << semRegiao
        << QStringList{"O plano não pode possuir mais de um estado cadastradao na sua área de atuação."};
    QTest::newRow("state with one") << 3 << QStringList{"RJ"} << QList<Municipio>() << regiao << nenhuma;
    // Code 1 gives no message with empty lists.
    QTest::newRow("national") << 1 << QStringList() << QList<Municipio>() << regiao << nenhuma;
}

void TestCriticaAreaAtuacao::regras()
{
    QFETCH(int, abrangencia);
    QFETCH(QStringList, ufs);
    QFETCH(QList<Municipio>, municipios);
    QFETCH(int, regiao);
    QFETCH(QStringList, esperadas);

    // The check reads the reference tables through the fixture's database.
    CriticaAreaAtuacao critica(m_conexao->database());
    // A message already in the list must survive, proving Verifica appends rather than replaces.
    QStringList mensagens{QStringLiteral("anterior")};
    critica.Verifica(abrangencia, ufs, municipios, regiao, mensagens);
    QCOMPARE(mensagens, QStringList{QStringLiteral("anterior")} + esperadas);
}

QTEST_MAIN(TestCriticaAreaAtuacao)
#include "tst_criticaareaatuacao.moc"
