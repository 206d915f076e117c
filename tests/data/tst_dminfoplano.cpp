/*
 * Tests TdmInfoPlano against a demo copy wrapped by DemoModules. The main subject is the network
 * check for each coverage kind: a split product uses its registered plan's network, and an area
 * passed in by the window overrides the stored one. Other tests cover plan descriptions, the order
 * of check lists, the municipalities still available to a plan, clause themes and masked
 * establishment documents. Helpers insert a test plan under operator '123455' with registration
 * NrTeste, then its area of states and municipalities, then one new establishment per municipality
 * linked to the plan.
 */
#include <QtTest>

#include "data/TDmConexao.h"
#include "data/modules/SqlRows.h"
#include "support/DemoModules.h"

namespace {

// The expected VerificaRedeAbrangencia messages: NoPais for kind 1, NasUfs for kind 3,
// TrintaPorCento for kind 4 and NosMunicipios for kind 5. They are compared whole, so any change
// of wording must be matched here.
const QString NoPais = QStringLiteral(
    "A REDE CREDENCIADA deve ser composta por pelo menos um estabelecimento em cada UF do país.");
const QString NasUfs =
    QStringLiteral("A REDE CREDENCIADA deve ser composta por pelo menos um estabelecimento em cada "
                   "UF informada na ÁREA DE ATUAÇÃO do produto.");
const QString TrintaPorCento =
    QStringLiteral("A REDE CREDENCIADA deve possuir estabelecimentos em pelo menos 30% dos "
                   "municípios selecionados na ÁREA DE ATUAÇÃO do produto.");
const QString NosMunicipios =
    QStringLiteral("A REDE CREDENCIADA deve ser composta por pelo menos um estabelecimento "
                   "em cada município informado na ÁREA DE ATUAÇÃO do produto.");

// All 27 codes. The "one state short" row removes TO from a copy.
const QStringList TodasAsUfs{"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO",
                             "MA", "MG", "MS", "MT", "PA", "PB", "PE", "PI", "PR",
                             "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

// The test plan: registration 452199999, registered as sequence 100.
const QString NrTeste = QStringLiteral("452199999");
// Operator, sequence and registration, in the order the tests pass them to
// VerificaRedeAbrangencia.
const TdmInfoPlano::Plano Registrado{QStringLiteral("123455"), 100, NrTeste};

// sqDesdobramento is a QVariant, so an empty one binds NULL for an unsplit plan. Segmentation,
// contract type and name are fixed.
void inserePlano(DemoCopy &demo, int seqPlano, const QVariant &sqDesdobramento, int abrangencia)
{
    demo.exec("INSERT INTO TB_Planos (SEQ_PLANO, CD_OPER, NR_REG_PLANO, SQ_DESDOBRAMENTO, NM_PLANO, "
              "CD_SEGMENTACAO, "
              "CD_TIPO_CONTRATO, CD_ABRANGENCIA) VALUES (?, '123455', ?, ?, 'Teste', 6, 1, ?)",
              {seqPlano, NrTeste, sqDesdobramento, abrangencia});
}

// States go to RL_PLANOS_UF and municipalities to RL_PLANOS_MUNICIPIO, both keyed by seqPlano and
// NrTeste.
void defineArea(DemoCopy &demo, int seqPlano, const QStringList &ufs, const QList<int> &municipios)
{
    for (const QString &uf : ufs)
        demo.exec(
            "INSERT INTO RL_PLANOS_UF (CD_OPER, SEQ_PLANO, NR_REG_PLANO, CD_UF) VALUES ('123455', ?, ?, ?)",
            {seqPlano, NrTeste, uf});
    for (int municipio : municipios)
        demo.exec("INSERT INTO RL_PLANOS_MUNICIPIO (CD_OPER, SEQ_PLANO, NR_REG_PLANO, ID_MUNC) "
                  "VALUES ('123455', ?, ?, ?)",
                  {seqPlano, NrTeste, municipio});
}

// One new establishment in each municipality, linked to the plan.
void ligaRede(DemoCopy &demo, int seqPlano, const QList<int> &municipios)
{
    for (int municipio : municipios) {
        // The new id is MAX + 1, and the link below takes MAX again, so each link hits the
        // establishment just inserted. A municipality listed twice gets two establishments.
        demo.exec("INSERT INTO TB_Estab_Saude (ID_ESTB_SAUD, CD_OPER, RAZAO_SOCIAL_ESTB_SAUD, ID_MUNC) "
                  "SELECT MAX(ID_ESTB_SAUD) + 1, '123455', 'Teste', ? FROM TB_Estab_Saude",
                  {municipio});
        demo.exec("INSERT INTO RL_PLANOS_ESTAB_SAUDE (CD_OPER, SEQ_PLANO, NR_REG_PLANO, ID_ESTB_SAUD) "
                  "SELECT '123455', ?, ?, MAX(ID_ESTB_SAUD) FROM TB_Estab_Saude",
                  {seqPlano, NrTeste});
    }
}

// Takes the first quantos SP municipalities by id, so a count of 0 yields an empty list.
QList<int> municipiosSp(DemoCopy &demo, int quantos)
{
    return DemoCopy::ints(
        SqlRows::read(demo.conexao().ADOConnection(),
                      "SELECT ID_MUNC FROM TB_Municipios WHERE CD_UF = 'SP' ORDER BY ID_MUNC LIMIT ?",
                      {quantos}),
        "ID_MUNC");
}

// The lowest municipality id of the state gives one establishment inside it.
int primeiroMunicipio(DemoCopy &demo, const QString &uf)
{
    return SqlRows::value(demo.conexao().ADOConnection(),
                          "SELECT MIN(ID_MUNC) FROM TB_Municipios WHERE CD_UF = ?", {uf})
        .toInt();
}

} // namespace

class TestDmInfoPlano : public QObject {
    Q_OBJECT

private slots:
    // A registered plan of the coverage kind, with its area and one establishment in each of the
    // first redeMunicipios municipalities of the area and in one municipality of each of redeUfs.
    void verificaRedeAbrangencia_data()
    {
        // Row columns: the plan's coverage kind, its stored area of states and SP municipalities,
        // the reached states and municipalities, and the expected message, where empty means ok.
        QTest::addColumn<int>("abrangencia");
        QTest::addColumn<QStringList>("areaUfs");
        QTest::addColumn<int>("areaMunicipios");
        QTest::addColumn<QStringList>("redeUfs");
        QTest::addColumn<int>("redeMunicipios");
        QTest::addColumn<QString>("mensagem");
        QStringList quaseTodas = TodasAsUfs;
        quaseTodas.removeOne("TO");
        QTest::newRow("national, every state") << 1 << QStringList() << 0 << TodasAsUfs << 0 << "";
        QTest::newRow("national, one state short") << 1 << QStringList() << 0 << quaseTodas << 0 << NoPais;
        QTest::newRow("states, all reached")
            << 2 << QStringList{"SP", "RJ"} << 0 << QStringList{"RJ", "SP", "MG"} << 0 << "";
        QTest::newRow("state not reached") << 3 << QStringList{"RJ"} << 0 << QStringList{"SP"} << 0 << NasUfs;
        // 3 of 10 municipalities is exactly 30% and passes, while 2 of 10 is 20% and gets
        // TrintaPorCento.
        QTest::newRow("3 of 10 municipalities") << 4 << QStringList() << 10 << QStringList() << 3 << "";
        QTest::newRow("2 of 10 municipalities")
            << 4 << QStringList() << 10 << QStringList() << 2 << TrintaPorCento;
        // With an area of one municipality and no establishment at all, kind 4 still passes.
        QTest::newRow("a group of one municipality") << 4 << QStringList() << 1 << QStringList() << 0 << "";
        QTest::newRow("municipality reached") << 5 << QStringList() << 1 << QStringList() << 1 << "";
        QTest::newRow("municipality not reached")
            << 5 << QStringList() << 2 << QStringList() << 1 << NosMunicipios;
        // Kind 6 with no area and no network passes.
        QTest::newRow("former coverage") << 6 << QStringList() << 0 << QStringList() << 0 << "";
    }

    void verificaRedeAbrangencia()
    {
        QFETCH(int, abrangencia);
        QFETCH(QStringList, areaUfs);
        QFETCH(int, areaMunicipios);
        QFETCH(QStringList, redeUfs);
        QFETCH(int, redeMunicipios);
        QFETCH(QString, mensagem);
        DemoModules modulos;
        DemoCopy &demo = modulos.demo;
        inserePlano(demo, Registrado.SEQ_PLANO, QVariant(), abrangencia);
        const QList<int> area = municipiosSp(demo, areaMunicipios);
        defineArea(demo, Registrado.SEQ_PLANO, areaUfs, area);
        // The network covers the first redeMunicipios municipalities of the area plus the first
        // municipality of each state in redeUfs. For the all-states row that is 27 establishments.
        QList<int> rede = area.mid(0, redeMunicipios);
        for (const QString &uf : redeUfs)
            rede << primeiroMunicipio(demo, uf);
        ligaRede(demo, Registrado.SEQ_PLANO, rede);

        const TdmInfoPlano::Verificacao verificacao =
            modulos.info.VerificaRedeAbrangencia(Registrado, abrangencia);
        QCOMPARE(verificacao.mensagem, mensagem);
        QCOMPARE(verificacao.ok, mensagem.isEmpty());
    }

    // A split product (or a copy) keeps no network of its own: its registered plan's counts.
    void splitProductUsesTheRegisteredNetwork_data()
    {
        QTest::addColumn<int>("sqDesdobramento");
        // redeDe is the plan the establishment is linked to, and ok is the expected result for
        // plan 101.
        QTest::addColumn<int>("redeDe");
        QTest::addColumn<bool>("ok");
        QTest::newRow("split, registered plan reaches it") << 1 << 100 << true;
        QTest::newRow("split, only its own links reach it") << 1 << 101 << false;
        QTest::newRow("copy, registered plan reaches it") << 51 << 100 << true;
        // A split value of 0 counts as a registered plan, so plan 101's own link reaches its
        // municipality.
        QTest::newRow("registered plan as 0, its own links") << 0 << 101 << true;
    }

    void splitProductUsesTheRegisteredNetwork()
    {
        QFETCH(int, sqDesdobramento);
        QFETCH(int, redeDe);
        QFETCH(bool, ok);
        DemoModules modulos;
        DemoCopy &demo = modulos.demo;
        inserePlano(demo, 100, QVariant(), 5);
        inserePlano(demo, 101, sqDesdobramento, 5);
        const QList<int> area = municipiosSp(demo, 1);
        // Only plan 101 has an area; plan 100 carries just the network.
        defineArea(demo, 101, {}, area);
        ligaRede(demo, redeDe, area);

        QCOMPARE(modulos.info.VerificaRedeAbrangencia({"123455", 101, NrTeste}, 5).ok, ok);
    }

    void areaHeldByTheWindowCounts()
    {
        DemoModules modulos;
        DemoCopy &demo = modulos.demo;
        inserePlano(demo, Registrado.SEQ_PLANO, QVariant(), 5);
        const QList<int> municipios = municipiosSp(demo, 2);
        // The stored area is RJ plus the first SP municipality, and the network sits only in the
        // second SP municipality.
        defineArea(demo, Registrado.SEQ_PLANO, {"RJ"}, {municipios.at(0)});
        ligaRede(demo, Registrado.SEQ_PLANO, {municipios.at(1)});

        QVERIFY(!modulos.info.VerificaRedeAbrangencia(Registrado, 5).ok);
        // The municipality list passed in replaces the stored one, while std::nullopt keeps the
        // stored states.
        QVERIFY(
            modulos.info.VerificaRedeAbrangencia(Registrado, 5, std::nullopt, QList<int>{municipios.at(1)})
                .ok);
        QVERIFY(!modulos.info.VerificaRedeAbrangencia(Registrado, 3).ok);
        // For kind 3, the passed {"SP"} replaces RJ, and the network municipality is in SP.
        QVERIFY(modulos.info.VerificaRedeAbrangencia(Registrado, 3, QStringList{"SP"}).ok);
    }

    void planRowCarriesItsDescriptions()
    {
        const DemoModules modulos;
        const QVariantMap enviado = modulos.info.cdsPlano({"123455", 12, "452112999"});
        QCOMPARE(enviado.value("DE_REGIAO_COBERTURA").toString(), "Região 3");
        QCOMPARE(enviado.value("DE_ABRANGENCIA").toString(), "Grupo de Estados");
        QCOMPARE(enviado.value("DE_TIPO_CONTRATO").toString(), "Coletivo Empresarial");
        QCOMPARE(enviado.value("DE_SEGMENTACAO").toString(), "Ambulatorial + Hospitalar com Obstetrícia");
        // Plan 1 has no coverage region, so its description is empty rather than missing.
        QCOMPARE(modulos.info.cdsPlano({"123455", 1, "452101991"}).value("DE_REGIAO_COBERTURA").toString(),
                 "");
        // The same sequence with another registration finds no row.
        QVERIFY(modulos.info.cdsPlano({"123455", 1, "452102999"}).isEmpty());
        QCOMPARE(TdmInfoPlano::DescricaoRegiaoCobertura(0), "");
    }

    void checkListsFollowTheDisplayOrder()
    {
        const DemoModules modulos;
        const QList<int> coberturas = DemoCopy::ints(modulos.info.cdsCobertura(), "CD_TIPO_COBERTURA");
        // Display order, not code order: 3 comes after 5.
        QCOMPARE(coberturas.mid(0, 6), (QList<int>{1, 2, 4, 5, 3, 6}));
        QCOMPARE(
            DemoCopy::ints(modulos.info.cdsPlanoCobertura({"123455", 9, "452109995"}), "CD_TIPO_COBERTURA"),
            (QList<int>{1, 2, 4, 5, 3}));
        // From the 13th entry on, 14 is listed before 13.
        QCOMPARE(DemoCopy::ints(modulos.info.cdsServico(), "CD_SERV_OPCIONAL").mid(12), (QList<int>{14, 13}));
        QCOMPARE(
            DemoCopy::ints(modulos.info.cdsPlanoServico({"123455", 12, "452112999"}), "CD_SERV_OPCIONAL"),
            (QList<int>{1, 5, 13}));
    }

    void availableMunicipalitiesLeaveOutThePlansOwn()
    {
        const DemoModules modulos;
        // Plan 3 has chosen São José dos Campos, Taubaté and Jacareí; Campinas belongs to plan 4.
        const QList<TDmMunicipio::Uf> ufs = modulos.info.cdsUF({"123455", 3, "452103997"});
        const auto sp =
            std::find_if(ufs.cbegin(), ufs.cend(), [](const auto &uf) { return uf.CD_UF == "SP"; });
        QVERIFY(sp != ufs.cend());
        QList<int> disponiveis;
        for (const auto &municipio : sp->Municipios)
            disponiveis << municipio.ID_MUNC;
        // The plan's own municipalities are left out, but one chosen by another plan stays
        // available.
        QVERIFY(!disponiveis.contains(3549904));
        QVERIFY(!disponiveis.contains(3554102));
        QVERIFY(!disponiveis.contains(3524402));
        QVERIFY(disponiveis.contains(3509502));
        QCOMPARE(
            DemoCopy::ints(modulos.info.cdsPlanosMunicipio({"123455", 3, "452103997"}), "ID_MUNC").size(), 3);
    }

    void clauseThemesHoldTheirClausesByAgeBand()
    {
        const DemoModules modulos;
        const QList<TdmInfoPlano::Tema> temas = modulos.info.cdsTipoClausula("123455");
        // 30 themes; index 5 is code 6 and index 18 is the theme whose clauses are all by age
        // band.
        QCOMPARE(temas.size(), 30);
        const TdmInfoPlano::Tema &contratacao = temas.at(5);
        QCOMPARE(contratacao.tema.value("CD_TIPO_CLAUSULA").toInt(), 6);
        QCOMPARE(contratacao.Clausulas.size(), 1);
        QCOMPARE(contratacao.Clausulas.first().value("DE_EXIBICAO").toString(),
                 "CG-TC-001 - Tipo de contratação individual ou familiar");
        const TdmInfoPlano::Tema &faixas = temas.at(18);
        QVERIFY(faixas.Clausulas.isEmpty());
        // That theme holds its only operator clause, 8, in ClausulasFaixa, and Clausulas is empty.
        QCOMPARE(DemoCopy::ints(faixas.ClausulasFaixa, "CD_CLAUSULA_OPERADORA"), QList<int>{8});
        // Plan 7's first clause carries the description of the theme at index 5.
        QCOMPARE(modulos.info.cdsPlanoClausula({"123455", 7, "452107999"}).first().value("DE_TIPO_CLAUSULA"),
                 temas.at(5).tema.value("DE_TIPO_CLAUSULA"));
    }

    void linkedEstablishmentShowsItsMaskedDocument_data()
    {
        QTest::addColumn<QString>("nrRegPlano");
        QTest::addColumn<QString>("documento");
        // A CNPJ is masked as 00.000.000/0000-00 and a CPF as 000.000.000-00.
        QTest::newRow("CNPJ") << "452101991"
                              << "61.023.456/0001-61";
        QTest::newRow("CPF") << "452114995"
                             << "284.615.937-82";
    }

    void linkedEstablishmentShowsItsMaskedDocument()
    {
        QFETCH(QString, nrRegPlano);
        QFETCH(QString, documento);
        const DemoModules modulos;
        // The first establishment linked to the registration. A non-empty NM_MUNC shows that the
        // municipality name is joined in.
        const QVariantMap primeiro = modulos.info.cdsEstabVinculados("123455", nrRegPlano).first();
        QCOMPARE(primeiro.value("DocumentoFormatado").toString(), documento);
        QVERIFY(!primeiro.value("NM_MUNC").toString().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestDmInfoPlano)
#include "tst_dminfoplano.moc"
