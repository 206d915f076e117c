/*
 * Exercises TdmClausula against the clause tables in CenarioClausula's demo data. It covers key
 * allocation, the flag column a clause kind varies by, code-in-use lookups, a clause's plans, the
 * register rows with their calculated fields, and the report query. Most tests first change the
 * tables with demo.exec and then read back through the module, so each data row stands for one
 * case. The helpers pick one column out of returned rows, or a row by its clause key. No widget is
 * shown, so the runner is the GUI-less one.
 */
#include <QtTest>

#include "CenarioClausula.h"
#include "data/TDmConexao.h"
#include "data/modules/SqlRows.h"

namespace {

QStringList coluna(const QList<QVariantMap> &linhas, const QString &nome)
{
    QStringList valores;
    for (const QVariantMap &linha : linhas)
        valores << linha.value(nome).toString();
    return valores;
}

// Returns an empty map when no row has the key, so any later value read gives a null variant.
QVariantMap porChave(const QList<QVariantMap> &linhas, int chave)
{
    for (const QVariantMap &linha : linhas) {
        if (linha.value(QStringLiteral("CD_CLAUSULA_OPERADORA")).toInt() == chave)
            return linha;
    }
    return {};
}

} // namespace

class TestTdmClausula : public QObject {
    Q_OBJECT

private slots:
    void novaClausulaTemChaveSeguinteEOperadora()
    {
        CenarioClausula c;
        const QVariantMap nova = c.clausula.NovaClausula();
        // The new key is one past the existing ones: 9 here, 10 once it is saved, and 1 on an
        // empty table.
        QCOMPARE(nova.value(QStringLiteral("CD_CLAUSULA_OPERADORA")).toInt(), 9);
        QCOMPARE(nova.value(QStringLiteral("CD_OPER")).toString(), QStringLiteral("123455"));

        c.clausula.Grava(nova);
        QCOMPARE(c.clausula.NovoId(), 10);
        c.demo.exec(QStringLiteral("DELETE FROM TB_CLAUSULA_OPERADORA"));
        QCOMPARE(c.clausula.NovoId(), 1);
    }

    void atributoVariavel_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("atributo");
        QTest::newRow("tipo de contratação") << 6 << QStringLiteral("LG_TIPO_CONTRATO");
        QTest::newRow("segmentação") << 7 << QStringLiteral("LG_SEGMENTACAO");
        QTest::newRow("forma de acesso") << 15 << QStringLiteral("LG_FORMA_ACESSO");
        QTest::newRow("tipo de financiamento") << 21 << QStringLiteral("LG_TIPO_FINANC");
        // A kind with no flag set and a kind missing from the table both give an empty name.
        QTest::newRow("nenhum atributo") << 1 << QString();
        QTest::newRow("tipo inexistente") << 999 << QString();
        // Kind 2 gets two flags below: the earlier in the fixed order wins.
        QTest::newRow("dois atributos") << 2 << QStringLiteral("LG_SEGMENTACAO");
    }
    void atributoVariavel()
    {
        QFETCH(int, tipo);
        QFETCH(QString, atributo);
        CenarioClausula c;
        // Kind 2 gets both the financing and the segmentation flags, and the expected result shows
        // segmentation is checked first.
        c.demo.exec(QStringLiteral(
            "UPDATE TA_TIPO_CLAUSULA SET LG_TIPO_FINANC = 'S', LG_SEGMENTACAO = 'S' WHERE CD_TIPO_CLAUSULA = 2"));
        QCOMPARE(c.clausula.AtributoVariavel(tipo), atributo);
    }

    void codigoEmUso_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("emUso");
        QTest::newRow("igual") << QStringLiteral("CG-TC-001") << true;
        // Blanks around the code are ignored before comparing.
        QTest::newRow("com brancos") << QStringLiteral("  CG-TC-001 ") << true;
        // Text columns compare without regard to case, as the older database did.
        QTest::newRow("em minúsculas") << QStringLiteral("cg-tc-001") << true;
        QTest::newRow("outro") << QStringLiteral("CG-TC-999") << false;
        // A quote in the code is a value like any other.
        QTest::newRow("aspas") << QStringLiteral("X' OR '1'='1") << false;
    }
    void codigoEmUso()
    {
        QFETCH(QString, codigo);
        QFETCH(bool, emUso);
        CenarioClausula c;
        QCOMPARE(c.clausula.CodigoEmUso(codigo), emUso);
    }

    void codigoEmUsoPorOutraIgnoraAPropriaClausula()
    {
        CenarioClausula c;
        // Clause 1 holds CG-TC-001, so excluding it leaves no other user; excluding clause 2
        // leaves clause 1, and std::nullopt excludes nothing.
        QVERIFY(!c.clausula.CodigoEmUsoPorOutra(QStringLiteral("CG-TC-001"), 1));
        QVERIFY(c.clausula.CodigoEmUsoPorOutra(QStringLiteral("CG-TC-001"), 2));
        QVERIFY(c.clausula.CodigoEmUsoPorOutra(QStringLiteral("CG-TC-001"), std::nullopt));
    }

    void planosDaClausula()
    {
        CenarioClausula c;
        // The two plans come back in registration-number order.
        QCOMPARE(coluna(c.clausula.PlanosDaClausula(2), QStringLiteral("NR_REG_PLANO")),
                 QStringList({QStringLiteral("452112999"), QStringLiteral("452116991")}));
        QVERIFY(c.clausula.PlanosDaClausula(6).isEmpty());
    }

    void cdsClausulaTrazTipoECamposCalculados()
    {
        CenarioClausula c;
        // Row 20 points at a kind the kind table lacks; row 21 is a published clause of kind 24.
        c.demo.exec(QStringLiteral("INSERT INTO TB_CLAUSULA_OPERADORA (CD_CLAUSULA_OPERADORA, CD_OPER, "
                                   "CD_TIPO_CLAUSULA, CD_PUBLICADO) VALUES (20, '123455', 99, 0), "
                                   "(21, '123455', 24, 1)"));
        const QList<QVariantMap> linhas = c.clausula.cdsClausula();
        // The scenario's eight rows plus the two inserted make 10, so a row whose kind is missing
        // is still returned.
        QCOMPARE(linhas.size(), 10);

        const QVariantMap publicada = porChave(linhas, 6);
        QCOMPARE(publicada.value(QStringLiteral("DE_TIPO_CLAUSULA")).toString(), QStringLiteral("Formação do Preço"));
        QCOMPARE(publicada.value(QStringLiteral("CalcTxTipoTema")).toString(), QStringLiteral("Setorial"));
        QCOMPARE(publicada.value(QStringLiteral("CalcTxPublicado")).toString(), QStringLiteral("DISPOSITIVO PUBLICADO"));
        // An unpublished clause gets an empty publication text.
        QCOMPARE(porChave(linhas, 5).value(QStringLiteral("CalcTxPublicado")).toString(), QString());

        const QVariantMap semTipo = porChave(linhas, 20);
        QCOMPARE(semTipo.value(QStringLiteral("CalcTxTipoTema")).toString(), QString());
        // With no matching kind the description is null and the theme-type text is empty.
        QVERIFY(semTipo.value(QStringLiteral("DE_TIPO_CLAUSULA")).isNull());
        QCOMPARE(porChave(linhas, 21).value(QStringLiteral("CalcTxTipoTema")).toString(), QStringLiteral("Não Setorial"));
    }

    void calculaCamposMostraOTextoDoTipoNaJanelaRegistrada()
    {
        CenarioClausula c;
        // The kind's text is read from the table, so the test does not depend on its wording.
        const QString textoTipo = SqlRows::value(c.demo.conexao().ADOConnection(),
                                                 QStringLiteral("SELECT TX_TIPO_CLAUSULA FROM TA_TIPO_CLAUSULA "
                                                                "WHERE CD_TIPO_CLAUSULA = 7"))
                                      .toString();
        QVERIFY(!textoTipo.isEmpty());
        QStringList mostrados;
        // The registered callback receives the kind's text each time CalculaCampos runs.
        c.clausula.RegistraJanela([&](const QString &texto) { mostrados << texto; });
        QVariantMap linha{{QStringLiteral("CD_TIPO_CLAUSULA"), 7}, {QStringLiteral("CD_PUBLICADO"), 1}};
        c.clausula.CalculaCampos(linha);
        QCOMPARE(mostrados, QStringList{textoTipo});
        QCOMPARE(linha.value(QStringLiteral("CalcTxPublicado")).toString(), QStringLiteral("DISPOSITIVO PUBLICADO"));

        // After an empty callback is registered, CalculaCampos shows nothing, so the count stays
        // at one.
        c.clausula.RegistraJanela({});
        c.clausula.CalculaCampos(linha);
        QCOMPARE(mostrados.size(), 1);
    }

    void qryRelDisp_data()
    {
        QTest::addColumn<int>("tipo"); // 0: "TODOS"
        QTest::addColumn<bool>("porCodigo");
        QTest::addColumn<QStringList>("codigos");
        // Ordering by code sorts the identification texts alphabetically.
        QTest::newRow("todos por código")
            << 0 << true
            << QStringList({QStringLiteral("CG-ABR-003"), QStringLiteral("CG-ACO-C"), QStringLiteral("CG-CAR-001"),
                            QStringLiteral("CG-FE-002"), QStringLiteral("CG-MR-001"), QStringLiteral("CG-SEG-006"),
                            QStringLiteral("CG-TC-001"), QStringLiteral("KDV-PUB-0021")});
        QTest::newRow("um tipo") << 7 << true << QStringList{QStringLiteral("CG-SEG-006")};
        // The other ordering moves KDV-PUB-0021 between CG-FE-002 and CG-MR-001, so it sorts on
        // something other than the code.
        QTest::newRow("por identificação do texto")
            << 0 << false
            << QStringList({QStringLiteral("CG-ABR-003"), QStringLiteral("CG-ACO-C"), QStringLiteral("CG-CAR-001"),
                            QStringLiteral("CG-FE-002"), QStringLiteral("KDV-PUB-0021"), QStringLiteral("CG-MR-001"),
                            QStringLiteral("CG-SEG-006"), QStringLiteral("CG-TC-001")});
    }
    void qryRelDisp()
    {
        QFETCH(int, tipo);
        QFETCH(bool, porCodigo);
        QFETCH(QStringList, codigos);
        CenarioClausula c;
        // Another operator's clause never enters the list.
        c.demo.exec(QStringLiteral("INSERT INTO TB_CLAUSULA_OPERADORA (CD_CLAUSULA_OPERADORA, CD_OPER, "
                                   "CD_TIPO_CLAUSULA, CD_IDENTIFICACAO_TEXTO, DE_CLAUSULA_OPERADORA) "
                                   "VALUES (30, '312347', 7, 'AA-OUTRA', 'Abc')"));
        // Zero stands for no kind filter; the inserted AA-OUTRA row has kind 7 and would sort
        // first, so its absence in both cases shows the operator filter.
        const std::optional<int> filtro = tipo == 0 ? std::nullopt : std::optional<int>(tipo);
        const QList<QVariantMap> linhas = c.clausula.qryRelDisp(
            filtro, porCodigo ? TdmClausula::OrdemRelDisp::CodigoIdentificacao : TdmClausula::OrdemRelDisp::IdentificacaoTexto);
        QCOMPARE(coluna(linhas, QStringLiteral("CD_IDENTIFICACAO_TEXTO")), codigos);
        // Each row carries its kind's description from the joined kind table.
        QVERIFY(!linhas.first().value(QStringLiteral("DE_TIPO_CLAUSULA")).toString().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestTdmClausula)
#include "tst_tdmclausula.moc"
