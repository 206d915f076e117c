/*
 * Table-driven Qt tests for the plan network checks `CriticaRede` and `CriticaRedeArea`, run
 * through a `FixtureCritica`. Each `vinculos` row gives SQL commands for `fixture.inicia`, the
 * plan to check, and excluded establishment ids, which become a
 * `CriticaEstabelecimentos::Excluidos` set. It also gives the expected "field|message" error lines
 * and how many error dialogs the prompter must record. The `area` rows rewrite plan 1's coverage
 * kind, states, municipalities and network through the demo connection before `inicia` runs, and
 * expect at most one error. Every check must return true exactly when its row expects no error.
 */
#include <QtTest>

#include "submission/FixtureCritica.h"

namespace {

// Plan 1, registered on 10/04/2001, links establishments 1, 2 and 3 (LG_NOVO "N") and 7 (new,
// 20/08/2008), all of them in São Paulo state. Split 18's registration belongs to plan 16.
QString vinculo(int seqPlano, int idEstbSaud, const QString &atribuicoes)
{
    // `atribuicoes` is pasted raw as the SET clause, so `vinculo(1, 7, "DT_VINCULO = NULL")`
    // yields "UPDATE RL_PLANOS_ESTAB_SAUDE SET DT_VINCULO = NULL WHERE SEQ_PLANO = 1 AND
    // ID_ESTB_SAUD = 7".
    return QStringLiteral("UPDATE RL_PLANOS_ESTAB_SAUDE SET %1 WHERE SEQ_PLANO = %2 AND ID_ESTB_SAUD = %3")
        .arg(atribuicoes)
        .arg(seqPlano)
        .arg(idEstbSaud);
}

// Field part of every link-date error; `fixture.erros()` lines read field, then '|', then message.
const QString DataVinculo = QStringLiteral("Data de Vínculo|");
const QString Superior =
    DataVinculo + QStringLiteral("Data de vínculo entre o Estabelecimento de Saúde e o plano "
                                 "não poderá ser superior à data atual.");
const QString Anterior =
    DataVinculo + QStringLiteral("Data de vínculo entre o Estabelecimento de Saúde e o plano "
                                 "não poderá ser anterior à data de registro do Plano.");
const QString SemRede =
    QStringLiteral("Estabelecimentos de Saúde|Não existem Estabelecimentos de Saúde vinculados ao plano.");
// Text of each error dialog shown for a link date after today; it goes with `Superior`, one dialog
// per such error.
const QString Dialogo = QStringLiteral("Data de vínculo não poderá ser superior à data atual.");
// Heading error that precedes the listed errors of the excluded establishments a plan links to.
const QString ComProblemas = QStringLiteral(
    "Vínculo com Estabelecimento|Plano possui vínculo com Estabelecimento de Saúde com problemas "
    "no cadastro.");

// What the establishment check found wrong with an excluded establishment, as it reaches the plan.
CriticaEstabelecimentos::Erro erroDoExcluido(int idEstbSaud)
{
    // The id goes into the message so rows with several excluded establishments can tell their
    // errors apart and check their order.
    return {QStringLiteral("Razão Social"),
            QStringLiteral("Estabelecimentos de Saúde - Razão Social inválida.  (id %1)").arg(idEstbSaud)};
}

// Formats an excluded establishment's error the way it appears among `fixture.erros()`, for
// example "Razão Social|Estabelecimentos de Saúde - Razão Social inválida.  (id 3)".
QString listado(int idEstbSaud)
{
    const CriticaEstabelecimentos::Erro erro = erroDoExcluido(idEstbSaud);
    return erro.campo + QLatin1Char('|') + erro.mensagem;
}

// Municipalities of the area-network fixtures.
constexpr int SaoPaulo = 3550308;
constexpr int Campinas = 3509502;
constexpr int Rio = 3304557;
// Ten selected municipalities; `mid(7)` keeps the last three as network (3 of 10, 30%), `mid(8)`
// the last two (20%).
const QList<int> DezDeSp{3550308, 3509502, 3548500, 3518800, 3547809,
                         3525904, 3552205, 3549904, 3554102, 3524402};

} // namespace

// Each test slot takes its rows from the `_data` slot of the same name.
class TestCriticaRede : public QObject {
    Q_OBJECT

private slots:
    void vinculos_data();
    void vinculos();
    void area_data();
    void area();
};

void TestCriticaRede::vinculos_data()
{
    QTest::addColumn<QStringList>("comandos");
    QTest::addColumn<int>("seqPlano");
    QTest::addColumn<QList<int>>("excluidos");
    QTest::addColumn<QStringList>("esperados");
    QTest::addColumn<int>("dialogos");

    const QList<int> nenhum;
    // Unchanged fixture: plan 1 passes with no errors and no dialogs.
    QTest::newRow("network in order") << QStringList() << 1 << nenhum << QStringList() << 0;
    // The excluded establishment's own errors are filed under the plan it blocks; 25 is not linked.
    QTest::newRow("excluded establishment stops the walk")
        << QStringList{vinculo(1, 7, "DT_VINCULO = '2009-01-01 00:00:00'")} << 1 << QList<int>{2, 25}
        << QStringList{ComProblemas, listado(2)} << 0;
    // Given as 7 then 3 but expected as 3 then 7, under a single heading: the listing does not
    // follow the order the exclusions were inserted.
    QTest::newRow("every excluded establishment of the network, once")
        << QStringList() << 1 << QList<int>{7, 3} << QStringList{ComProblemas, listado(3), listado(7)} << 0;
    QTest::newRow("new link without date")
        << QStringList{vinculo(1, 7, "DT_VINCULO = NULL")} << 1 << nenhum
        << QStringList{DataVinculo + "Data de vínculo do Estabelecimento de Saúde com o plano não informada."}
        << 0;
    // One day before the registration of 10/04/2001 on new establishment 7, so the
    // earlier-than-registration rule fires.
    QTest::newRow("new link before the registration")
        << QStringList{vinculo(1, 7, "DT_VINCULO = '2001-04-09 00:00:00'")} << 1 << nenhum
        << QStringList{Anterior} << 0;
    // Establishment 1 is an old link, so a date before the registration passes.
    QTest::newRow("old link before the registration")
        << QStringList{vinculo(1, 1, "DT_VINCULO = '1999-01-01 00:00:00'")} << 1 << nenhum << QStringList()
        << 0;
    // The future-date rule fires for old establishment 3 and new establishment 7 alike, one error
    // line and one dialog each.
    QTest::newRow("old and new links after today")
        << QStringList{vinculo(1, 3, "DT_VINCULO = '2008-10-02 00:00:00'"),
                       vinculo(1, 7, "DT_VINCULO = '2009-03-01 00:00:00'")}
        << 1 << nenhum << QStringList{Superior, Superior} << 2;
    // A later hour on the day the previous row treats as past still passes, so the date is judged
    // by day.
    QTest::newRow("link later today") << QStringList{vinculo(1, 7, "DT_VINCULO = '2008-10-01 18:00:00'")} << 1
                                      << nenhum << QStringList() << 0;
    // Turning establishment 2 into a new link with 1899-12-30 counts as no date, while 7 gets the
    // earlier-than-registration error.
    QTest::newRow("each link with its error")
        << QStringList{vinculo(1, 2, "LG_NOVO = 'S', DT_VINCULO = '1899-12-30 00:00:00'"),
                       vinculo(1, 7, "DT_VINCULO = '2000-01-01 00:00:00'")}
        << 1 << nenhum
        << QStringList{DataVinculo + "Data de vínculo do Estabelecimento de Saúde com o plano não informada.",
                       Anterior}
        << 0;
    // With no links at all, only `SemRede` is reported.
    QTest::newRow("no link") << QStringList{"DELETE FROM RL_PLANOS_ESTAB_SAUDE WHERE SEQ_PLANO = 1"} << 1
                             << nenhum << QStringList{SemRede} << 0;
    // Links whose establishments no longer exist count as no network, giving the same `SemRede` as
    // no links.
    QTest::newRow("links to missing establishments")
        << QStringList{"DELETE FROM TB_ESTAB_SAUDE WHERE ID_ESTB_SAUD IN (1, 2, 3, 7)"} << 1 << nenhum
        << QStringList{SemRede} << 0;
    // Free choice with new establishment 7 still linked gives the free-choice error.
    QTest::newRow("free choice with a new link")
        << QStringList{"UPDATE TB_PLANOS SET LG_TOTAL_LIVRE_ESCOLHA = 'S' WHERE SEQ_PLANO = 1"} << 1 << nenhum
        << QStringList{"Livre Escolha|Este plano opera exclusivamente como Livre Escolha e não pode possuir "
                       "rede "
                       "vinculada pela operadora."}
        << 0;
    // Once 7 is also made an old link, free choice passes.
    QTest::newRow("free choice with the regulator's links only")
        << QStringList{"UPDATE TB_PLANOS SET LG_TOTAL_LIVRE_ESCOLHA = 'S' WHERE SEQ_PLANO = 1",
                       vinculo(1, 7, "LG_NOVO = 'N', DT_VINCULO = '2009-01-01 00:00:00'")}
        << 1 << nenhum << QStringList() << 0;
    // Plan 18 is checked, yet the future date set on plan 16's link raises the error and its
    // dialog.
    QTest::newRow("split judged by its registered plan's links")
        << QStringList{vinculo(16, 12, "DT_VINCULO = '2009-01-01 00:00:00'")} << 18 << nenhum
        << QStringList{Superior} << 1;
}

void TestCriticaRede::vinculos()
{
    QFETCH(QStringList, comandos);
    QFETCH(int, seqPlano);
    QFETCH(QList<int>, excluidos);
    QFETCH(QStringList, esperados);
    QFETCH(int, dialogos);

    FixtureCritica fixture;
    fixture.inicia(comandos);
    CriticaEstabelecimentos::Excluidos conjunto;
    // Each excluded id maps to a one-element error list built the same way `listado` formats the
    // expectation.
    for (const int id : std::as_const(excluidos))
        conjunto.insert(id, {erroDoExcluido(id)});
    // True exactly when the row expects no error lines.
    QCOMPARE(fixture.critica.CriticaRede(fixture.contexto(seqPlano), conjunto), esperados.isEmpty());
    QCOMPARE(fixture.erros(), esperados);
    QCOMPARE(fixture.prompter.messages.size(), dialogos);
    // Every dialog must be an error with only an Ok button and the fixed `Dialogo` text.
    for (const ScriptedPrompter::Shown &mensagem : fixture.prompter.messages) {
        QCOMPARE(mensagem.text, Dialogo);
        QCOMPARE(mensagem.kind, Prompter::Kind::Error);
        QCOMPARE(mensagem.buttons, int(Prompter::Ok));
    }
}

// Plan 1 gets the coverage kind and area of the row, and a network of one new establishment in
// each municipality of the row.
void TestCriticaRede::area_data()
{
    QTest::addColumn<int>("abrangencia");
    QTest::addColumn<QStringList>("ufs");
    QTest::addColumn<QList<int>>("municipios");
    QTest::addColumn<QList<int>>("rede");
    QTest::addColumn<QString>("esperado");
    QTest::addColumn<int>("salto"); // between the ids of the network's new establishments

    const QString nasUfs =
        QStringLiteral("Rede Vinculada|A REDE CREDENCIADA deve ser composta por pelo menos um "
                       "estabelecimento em cada UF informada na ÁREA DE ATUAÇÃO do produto.");
    const QString trintaPorCento = QStringLiteral(
        "Rede Vinculada|A REDE CREDENCIADA deve possuir estabelecimentos em pelo menos 30% dos "
        "municípios selecionados na ÁREA DE ATUAÇÃO do produto.");
    const QList<int> nenhum;

    // A national plan with its single establishment in São Paulo fails the every-state rule.
    QTest::newRow("national, one state")
        << 1 << QStringList() << nenhum << QList<int>{SaoPaulo}
        << "Rede Credenciada|A REDE CREDENCIADA deve ser composta por pelo menos um "
           "estabelecimento em cada UF do país." << 1;
    QTest::newRow("group of states covered")
        << 2 << QStringList{"SP", "RJ"} << nenhum << QList<int>{Campinas, Rio} << QString() << 1;
    QTest::newRow("state without network")
        << 3 << QStringList{"RJ"} << nenhum << QList<int>{SaoPaulo} << nasUfs << 1;
    // With one selected municipality and the network only in Rio, the row still expects no error.
    QTest::newRow("one municipality without network")
        << 4 << QStringList() << QList<int>{SaoPaulo} << QList<int>{Rio} << QString() << 1;
    // 3 of 10 municipalities passes, so 30% itself meets the rule; the next row's 2 of 10 fails
    // it.
    QTest::newRow("exactly 30%") << 4 << QStringList() << DezDeSp << DezDeSp.mid(7) << QString() << 1;
    QTest::newRow("20%") << 4 << QStringList() << DezDeSp << DezDeSp.mid(8) << trintaPorCento << 1;
    QTest::newRow("municipality covered")
        << 5 << QStringList() << QList<int>{Campinas} << QList<int>{Campinas} << QString() << 1;
    const QString cadaMunicipio = QStringLiteral(
        "Rede Vinculada|A REDE CREDENCIADA deve ser composta por pelo menos um estabelecimento em cada "
        "município informado na ÁREA DE ATUAÇÃO do produto.");
    // The single selected municipality, Campinas, has no establishment, so the every-municipality
    // rule fails.
    QTest::newRow("municipality without network")
        << 5 << QStringList() << QList<int>{Campinas} << QList<int>{SaoPaulo} << cadaMunicipio << 1;
    // Ids far beyond the row count are kept apart from the dense ones.
    QTest::newRow("municipality covered, sparse ids")
        << 5 << QStringList() << QList<int>{Campinas} << QList<int>{SaoPaulo, Campinas} << QString() << 1000000;
    QTest::newRow("municipality without network, sparse ids")
        << 5 << QStringList() << QList<int>{Campinas} << QList<int>{SaoPaulo, Rio} << cadaMunicipio << 1000000;
    // Kind 6 with no states, municipalities or network raises nothing.
    QTest::newRow("coverage before the law") << 6 << QStringList() << nenhum << nenhum << QString() << 1;
}

void TestCriticaRede::area()
{
    QFETCH(int, abrangencia);
    QFETCH(QStringList, ufs);
    QFETCH(QList<int>, municipios);
    QFETCH(QList<int>, rede);
    QFETCH(QString, esperado);
    QFETCH(int, salto);

    FixtureCritica fixture;
    DemoCopy &demo = fixture.modulos.demo;
    demo.exec("UPDATE TB_PLANOS SET CD_ABRANGENCIA = ? WHERE SEQ_PLANO = 1", {abrangencia});
    // Plan 1's own states, municipalities and links are cleared first, so only the row's data
    // count.
    for (const char *tabela : {"RL_PLANOS_UF", "RL_PLANOS_MUNICIPIO", "RL_PLANOS_ESTAB_SAUDE"})
        demo.exec(QStringLiteral("DELETE FROM %1 WHERE SEQ_PLANO = 1").arg(QLatin1String(tabela)));
    for (const QString &uf : ufs)
        demo.exec("INSERT INTO RL_PLANOS_UF (CD_OPER, SEQ_PLANO, NR_REG_PLANO, CD_UF) "
                  "VALUES ('123455', 1, '452101991', ?)",
                  {uf});
    for (int municipio : municipios)
        demo.exec("INSERT INTO RL_PLANOS_MUNICIPIO (CD_OPER, SEQ_PLANO, NR_REG_PLANO, ID_MUNC) "
                  "VALUES ('123455', 1, '452101991', ?)",
                  {municipio});
    for (int municipio : rede) {
        // Each new establishment takes the current highest id plus `salto`: with 1 the ids are
        // consecutive, with 1000000 each lies a million above the last.
        demo.exec("INSERT INTO TB_Estab_Saude (ID_ESTB_SAUD, CD_OPER, RAZAO_SOCIAL_ESTB_SAUD, ID_MUNC) "
                  "SELECT MAX(ID_ESTB_SAUD) + ?, '123455', 'Teste', ? FROM TB_Estab_Saude",
                  {salto, municipio});
        // Links the row just inserted, found again as the highest id; this holds because `salto`
        // is positive in every row.
        demo.exec("INSERT INTO RL_PLANOS_ESTAB_SAUDE (CD_OPER, SEQ_PLANO, NR_REG_PLANO, ID_ESTB_SAUD) "
                  "SELECT '123455', 1, '452101991', MAX(ID_ESTB_SAUD) FROM TB_Estab_Saude");
    }
    // Called with no commands, after the direct inserts are already in the demo database.
    fixture.inicia();

    QCOMPARE(fixture.critica.CriticaRedeArea(fixture.contexto(1)), esperado.isEmpty());
    // An area check reports at most one error line.
    QCOMPARE(fixture.erros(), esperado.isEmpty() ? QStringList() : QStringList{esperado});
}

QTEST_MAIN(TestCriticaRede)
#include "tst_criticarede.moc"
