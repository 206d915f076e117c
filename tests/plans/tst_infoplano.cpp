/*
 * Runs three data-driven Qt tests over plan-information editing: field validation, derivation of a
 * coverage region and the tick lists of coverage types and services. Each `*_data` slot declares
 * columns and rows, and its partner slot fetches those columns by the same names and types.
 * Validation rows start from one accepted plan and change a few fields. Region rows read
 * municipalities from a demo database copy and pass them, with rules built on the same connection,
 * to `RegiaoCobertura::Deriva`. The registration and current dates are fixed constants, so the
 * date rows do not depend on the clock.
 */
#include <QtTest>

#include "data/TDmConexao.h"
#include "data/modules/SqlRows.h"
#include "plans/CriticaAreaAtuacao.h"
#include "plans/ListaMarcacao.h"
#include "plans/PlanoEmEdicao.h"
#include "plans/RegiaoCobertura.h"
#include "plans/ValidacaoInfoPlano.h"
#include "support/DemoModules.h"

using Campo = ValidacaoInfoPlano::Campo;

namespace {

// Every "tomorrow" row uses 16/06/2024 and "start today" uses 15/06/2024, so the future-date
// checks are exercised at exactly this boundary.
const QDate Hoje(2024, 6, 15);
// The "start before registration" rows use 09/04/2001, one day earlier. The split-product message
// prints this date back as 10/04/2001.
const QDate Registro(2001, 4, 10);

// An ordinary collective plan that passes every check; each row of the table changes one thing.
PlanoEmEdicao planoValido(const QString &tipo)
{
    // Filled field by field below; the fields not set here (last marketing, protocol) keep
    // whatever `PlanoEmEdicao` gives them by default.
    PlanoEmEdicao p;
    // Contract type 2 is the baseline, and the individual variant changes it to 1. A null
    // `SQ_DESDOBRAMENTO` marks the plan as not split, and setting it to 1 gives the split-product
    // variant.
    p.linha = {{"CD_TIPO_CONTRATO", 2}, {"CD_SEGMENTACAO", 6}, {"SQ_DESDOBRAMENTO", QVariant()}};
    // Any other `tipo`, such as "coletivo", leaves the baseline untouched, so only these three
    // strings change the row.
    if (tipo == "individual")
        p.linha["CD_TIPO_CONTRATO"] = 1;
    if (tipo == "odontologico")
        p.linha["CD_SEGMENTACAO"] = 4;
    if (tipo == "desdobrado")
        p.linha["SQ_DESDOBRAMENTO"] = 1;
    p.NM_PLANO = "Plano";
    p.CD_CLASSIF_PRODUTO = 1;
    // 01/05/2001 lies after `Registro` and before `Hoje`, so the start-date checks pass. The "last
    // marketing before the start" row uses 30/04/2001, one day earlier.
    p.DT_INI_COMERC = "01/05/2001";
    p.LG_COMERCIALIZADO = "S";
    p.CD_TIPO_FINANC = 1;
    p.CD_PADRAO_ACOMODACAO = "I";
    p.CD_PARTC_FINANC_PJ = "C";
    p.LG_VB_VINCULO_ATIVO = true;
    return p;
}

// Numeric fields go through `toInt`, so an empty or non-numeric value becomes 0, which the rows
// use as "nothing selected". `LG_VB_VINCULO_ATIVO` becomes true only for "S". An empty field name
// is skipped, and any other unknown name aborts the run so a mistyped row cannot silently test the
// baseline.
void altera(PlanoEmEdicao &p, const QString &campo, const QString &valor)
{
    if (campo == "NM_PLANO")
        p.NM_PLANO = valor;
    else if (campo == "CD_CLASSIF_PRODUTO")
        p.CD_CLASSIF_PRODUTO = valor.toInt();
    else if (campo == "DT_INI_COMERC")
        p.DT_INI_COMERC = valor;
    else if (campo == "LG_COMERCIALIZADO")
        p.LG_COMERCIALIZADO = valor;
    else if (campo == "DT_ULTIMA_COMERCIALIZACAO")
        p.DT_ULTIMA_COMERCIALIZACAO = valor;
    else if (campo == "DT_ULT_PROTOCOLO_NTA")
        p.DT_ULT_PROTOCOLO_NTA = valor;
    else if (campo == "NR_ULT_PROTOCOLO_NTA")
        p.NR_ULT_PROTOCOLO_NTA = valor;
    else if (campo == "CD_TIPO_FINANC")
        p.CD_TIPO_FINANC = valor.toInt();
    else if (campo == "CD_PADRAO_ACOMODACAO")
        p.CD_PADRAO_ACOMODACAO = valor;
    else if (campo == "CD_PARTC_FINANC_PJ")
        p.CD_PARTC_FINANC_PJ = valor;
    else if (campo == "LG_VB_VINCULO_ATIVO")
        p.LG_VB_VINCULO_ATIVO = valor == "S";
    else if (campo != "")
        qFatal("unknown field %s", qPrintable(campo));
}

} // namespace

// Each `X_data`/`X` pair is run by QtTest once per row added in `X_data`.
class TestInfoPlano : public QObject {
    Q_OBJECT

private slots:
    void validacao_data();
    void validacao();
    void regiao_data();
    void regiao();
    void listas_data();
    void listas();
};

void TestInfoPlano::validacao_data()
{
    QTest::addColumn<QString>("tipo");
    // Read in pairs by `validacao`; a trailing unpaired entry is ignored.
    QTest::addColumn<QStringList>("alteracoes"); // field, value, field, value...
    QTest::addColumn<QString>("mensagem");       // empty: accepted
    // Kept as int and compared against `int(falha->campo)`; `Campo::Nenhum` is expected whenever
    // `mensagem` is empty.
    QTest::addColumn<int>("campo");

    const QString inicio = "Início da Comercialização";
    // 59 letters plus one emoji: 60 characters, but 61 UTF-16 units in `QString::size()`. The row
    // expects acceptance, so the 60 limit is counted in code points.
    const QString longo60 = QString(59, u'x') + QString::fromUcs4(U"\U0001F600");
    QTest::newRow("valid") << "coletivo" << QStringList() << "" << int(Campo::Nenhum);
    QTest::newRow("blank name") << "coletivo" << QStringList{"NM_PLANO", "   "}
                                << "O campo \"Nome comercial\" é de preenchimento obrigatório." << int(Campo::Nome);
    QTest::newRow("name of 60 characters, one outside the basic plane")
        << "coletivo" << QStringList{"NM_PLANO", longo60} << "" << int(Campo::Nenhum);
    // Each 'é' is a single UTF-16 unit, so this is 61 characters by any count and must be
    // rejected.
    QTest::newRow("pasted name of 61 characters")
        << "coletivo" << QStringList{"NM_PLANO", QString(61, u'é')}
        << "O campo \"Nome comercial\" aceita no máximo 60 caracteres." << int(Campo::Nome);
    QTest::newRow("no classification") << "coletivo" << QStringList{"CD_CLASSIF_PRODUTO", "0"}
                                       << "Selecione a \"Classificação\"." << int(Campo::Classificacao);
    // With classification 2, the start date, the marketing answer and the price formation are all
    // blank or 0 and the plan is still accepted, so those checks are skipped for that
    // classification.
    QTest::newRow("discount card needs nothing else")
        << "coletivo"
        << QStringList{"CD_CLASSIF_PRODUTO", "2", "DT_INI_COMERC", "", "LG_COMERCIALIZADO", "", "CD_TIPO_FINANC", "0"}
        << "" << int(Campo::Nenhum);
    // The empty input-mask shape counts as "not filled" and gets the selection message, not the
    // invalid-date one.
    QTest::newRow("blank start date") << "coletivo" << QStringList{"DT_INI_COMERC", "  /  /    "}
                                      << "Selecione o \"" + inicio + "\"." << int(Campo::InicioComercializacao);
    QTest::newRow("no such day") << "coletivo" << QStringList{"DT_INI_COMERC", "30/02/2010"}
                                 << "Digite uma data válida para o \"" + inicio + "\"."
                                 << int(Campo::InicioComercializacao);
    // A partly typed mask is treated as an invalid date rather than as blank, unlike the previous
    // row.
    QTest::newRow("half-typed date") << "coletivo" << QStringList{"DT_INI_COMERC", "12/05/    "}
                                     << "Digite uma data válida para o \"" + inicio + "\"."
                                     << int(Campo::InicioComercializacao);
    QTest::newRow("start tomorrow") << "coletivo" << QStringList{"DT_INI_COMERC", "16/06/2024"}
                                    << "O \"" + inicio + "\" não pode ser superior à data atual."
                                    << int(Campo::InicioComercializacao);
    QTest::newRow("start today") << "coletivo" << QStringList{"DT_INI_COMERC", "15/06/2024"} << ""
                                 << int(Campo::Nenhum);
    QTest::newRow("start before registration")
        << "coletivo" << QStringList{"DT_INI_COMERC", "09/04/2001"}
        << "A data de \"" + inicio + "\" não pode ser inferior a data de Registro do Plano."
        << int(Campo::InicioComercializacao);
    // For a split product, the message names the original plan and appends the registration date
    // as dd/MM/yyyy.
    QTest::newRow("split product starts before its original")
        << "desdobrado" << QStringList{"DT_INI_COMERC", "09/04/2001"}
        << "A data de \"" + inicio + "\" não pode ser inferior a data de Registro do Plano Original, 10/04/2001."
        << int(Campo::InicioComercializacao);
    QTest::newRow("marketing not answered") << "coletivo" << QStringList{"LG_COMERCIALIZADO", ""}
                                            << "Informe se o Plano está sendo comercializado."
                                            << int(Campo::Comercializado);
    // When the plan is not marketed, a blank last-marketing date is accepted; only a filled one is
    // checked.
    QTest::newRow("not marketed, dates blank")
        << "coletivo" << QStringList{"LG_COMERCIALIZADO", "N", "DT_ULTIMA_COMERCIALIZACAO", "  /  /    "} << ""
        << int(Campo::Nenhum);
    QTest::newRow("last marketing unreadable")
        << "coletivo" << QStringList{"LG_COMERCIALIZADO", "N", "DT_ULTIMA_COMERCIALIZACAO", "32/01/2020"}
        << "Digite uma data válida para a Última Comercialização." << int(Campo::UltimaComercializacao);
    QTest::newRow("last marketing tomorrow")
        << "coletivo" << QStringList{"LG_COMERCIALIZADO", "N", "DT_ULTIMA_COMERCIALIZACAO", "16/06/2024"}
        << "Data da Última Comercialização não pode ser posterior à data atual." << int(Campo::UltimaComercializacao);
    QTest::newRow("last marketing before the start")
        << "coletivo" << QStringList{"LG_COMERCIALIZADO", "N", "DT_ULTIMA_COMERCIALIZACAO", "30/04/2001"}
        << "Data da Última Comercialização não pode ser inferior à data de início da comercialização."
        << int(Campo::UltimaComercializacao);
    // "1/1/2020" does not fill the dd/MM/yyyy shape and is reported as invalid, even though the
    // date itself exists.
    QTest::newRow("protocol date unreadable")
        << "coletivo" << QStringList{"LG_COMERCIALIZADO", "N", "DT_ULT_PROTOCOLO_NTA", "1/1/2020"}
        << "Digite uma data válida para a Data do Protocolo." << int(Campo::DataProtocolo);
    QTest::newRow("protocol date tomorrow")
        << "coletivo" << QStringList{"LG_COMERCIALIZADO", "N", "DT_ULT_PROTOCOLO_NTA", "16/06/2024"}
        << "Data do Protocolo não pode ser posterior à data atual." << int(Campo::DataProtocolo);
    QTest::newRow("pasted protocol of 31 characters")
        << "coletivo" << QStringList{"LG_COMERCIALIZADO", "N", "NR_ULT_PROTOCOLO_NTA", QString(31, u'9')}
        << "O campo \"Protocolo de Incorporação\" aceita no máximo 30 caracteres." << int(Campo::Protocolo);
    QTest::newRow("no price formation") << "coletivo" << QStringList{"CD_TIPO_FINANC", "0"}
                                        << "Selecione a \"Formação do Preço\"." << int(Campo::FormacaoPreco);
    // Financing type 2 requires a separate option that `planoValido` never sets, so this check
    // fails.
    QTest::newRow("post-established without its option")
        << "coletivo" << QStringList{"CD_TIPO_FINANC", "2"} << "Selecione a \"Opção Pós-Estabelecido\"."
        << int(Campo::OpcaoPosEstabelecido);
    QTest::newRow("collective without employment link")
        << "coletivo" << QStringList{"LG_VB_VINCULO_ATIVO", "N"}
        << "Por favor, selecione pelo menos um \"Vínculo do Beneficiário\"." << int(Campo::Vinculo);
    // Contract type 1 skips both the beneficiary-link and the contractor-participation checks.
    QTest::newRow("individual needs no link nor sponsor")
        << "individual" << QStringList{"LG_VB_VINCULO_ATIVO", "N", "CD_PARTC_FINANC_PJ", ""} << ""
        << int(Campo::Nenhum);
    QTest::newRow("no accommodation") << "coletivo" << QStringList{"CD_PADRAO_ACOMODACAO", ""}
                                      << "Selecione o \"Padrão de Acomodação\"." << int(Campo::Acomodacao);
    // Segmentation 4 skips the accommodation check that the collective baseline (segmentation 6)
    // enforces.
    QTest::newRow("dental needs no accommodation")
        << "odontologico" << QStringList{"CD_PADRAO_ACOMODACAO", ""} << "" << int(Campo::Nenhum);
    QTest::newRow("collective without sponsorship answer")
        << "coletivo" << QStringList{"CD_PARTC_FINANC_PJ", ""}
        << "Selecione a \"Participação Financeira do Contratante\"." << int(Campo::Participacao);
    // Price formation and start date both fail, and the start-date message is expected. So that
    // check runs first, and `Verifica` reports only one failure.
    QTest::newRow("first failure wins")
        << "coletivo" << QStringList{"CD_TIPO_FINANC", "0", "DT_INI_COMERC", ""}
        << "Selecione o \"" + inicio + "\"." << int(Campo::InicioComercializacao);
}

void TestInfoPlano::validacao()
{
    QFETCH(QString, tipo);
    QFETCH(QStringList, alteracoes);
    QFETCH(QString, mensagem);
    QFETCH(int, campo);
    PlanoEmEdicao plano = planoValido(tipo);
    // Steps two entries at a time; `i + 1 < size` stops before an odd leftover field name.
    for (qsizetype i = 0; i + 1 < alteracoes.size(); i += 2)
        altera(plano, alteracoes.at(i), alteracoes.at(i + 1));

    // No failure means accepted; it is mapped to an empty message and `Campo::Nenhum` so both
    // cases compare uniformly.
    const auto falha = ValidacaoInfoPlano::Verifica(plano, Registro, Hoje);
    QCOMPARE(falha ? falha->mensagem : QString(), mensagem);
    QCOMPARE(falha ? int(falha->campo) : int(Campo::Nenhum), campo);
}

void TestInfoPlano::regiao_data()
{
    QTest::addColumn<int>("abrangencia");
    QTest::addColumn<QStringList>("ufs");
    // "NAME/UF" for one municipality, "UF*n" for the first n of a state.
    QTest::addColumn<QStringList>("municipios");
    // `derivada.value_or(-1)` turns an empty result into -1.
    QTest::addColumn<int>("regiao"); // -1: the rule does not derive one

    // 27 codes, the same count passed to `Deriva` as the number of states; selecting all of them
    // yields 0 here.
    const QStringList todas{"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                            "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
    const QStringList nenhum;
    QTest::newRow("national") << 1 << nenhum << nenhum << 1;
    QTest::newRow("states, none chosen") << 2 << nenhum << nenhum << 0;
    QTest::newRow("states, two small") << 2 << QStringList{"AC", "AM"} << nenhum << 2;
    QTest::newRow("states, three large") << 2 << QStringList{"RJ", "SP", "MG"} << nenhum << 1;
    QTest::newRow("states, a single one") << 2 << QStringList{"AM"} << nenhum << 0;
    QTest::newRow("states, all of them") << 2 << todas << nenhum << 0;
    QTest::newRow("state, none chosen") << 3 << nenhum << nenhum << 0;
    QTest::newRow("state SP") << 3 << QStringList{"SP"} << nenhum << 2;
    QTest::newRow("state AM") << 3 << QStringList{"AM"} << nenhum << 3;
    QTest::newRow("state, RJ SP MG") << 3 << QStringList{"RJ", "SP", "MG"} << nenhum << 1;
    QTest::newRow("state, two small") << 3 << QStringList{"AC", "AM"} << nenhum << 2;
    QTest::newRow("municipalities, one") << 4 << nenhum << QStringList{"SP*1"} << 0;
    QTest::newRow("municipalities, two of one state") << 4 << nenhum << QStringList{"SP*2"} << 5;
    QTest::newRow("municipalities with a large city")
        << 4 << nenhum << QStringList{"SP*1", "SAO PAULO/SP"} << 4;
    // This row and the next differ by one RR municipality and straddle the half-of-a-state limit
    // named in their titles, flipping the result between 0 and 5.
    QTest::newRow("municipalities over half of a state") << 4 << nenhum << QStringList{"RR*8", "AM*1"} << 0;
    QTest::newRow("municipalities, half of a state") << 4 << nenhum << QStringList{"RR*7", "AM*1"} << 5;
    QTest::newRow("municipality CURITIBA") << 5 << nenhum << QStringList{"CURITIBA/PR"} << 4;
    QTest::newRow("municipality, another") << 5 << nenhum << QStringList{"SP*1"} << 6;
    QTest::newRow("municipality, two") << 5 << nenhum << QStringList{"SP*2"} << 5;
    QTest::newRow("municipality, none") << 5 << nenhum << nenhum << 0;
    // Coverage code 6 yields no region at all, checked as -1.
    QTest::newRow("former combined coverage") << 6 << QStringList{"SP"} << nenhum << -1;
}

void TestInfoPlano::regiao()
{
    QFETCH(int, abrangencia);
    QFETCH(QStringList, ufs);
    QFETCH(QStringList, municipios);
    QFETCH(int, regiao);
    // Both the municipality lookups and `CriticaAreaAtuacao` use this object's connection.
    DemoCopy demo;
    const QSqlDatabase db = demo.conexao().ADOConnection();
    QList<CriticaAreaAtuacao::Municipio> area;
    for (const QString &escolha : municipios) {
        QList<QVariantMap> linhas;
        // The part before '*' is the state and the part after is the `LIMIT`. Ordering by
        // `ID_MUNC` makes "first n" the same on every run.
        if (escolha.contains('*'))
            linhas = SqlRows::read(db, "SELECT * FROM TB_MUNICIPIOS WHERE CD_UF = ? ORDER BY ID_MUNC LIMIT ?",
                                   {escolha.section('*', 0, 0), escolha.section('*', 1).toInt()});
        else
            linhas = SqlRows::read(db, "SELECT * FROM TB_MUNICIPIOS WHERE NM_MUNC = ? AND CD_UF = ?",
                                   {escolha.section('/', 0, 0), escolha.section('/', 1)});
        // A lookup that finds nothing fails the row instead of deriving a region from a shorter
        // area.
        QVERIFY(!linhas.isEmpty());
        for (const QVariantMap &m : linhas)
            area.append({m.value("ID_MUNC").toInt(), m.value("CD_UF").toString(), m.value("NM_MUNC").toString()});
    }
    CriticaAreaAtuacao regras(db);

    // 27 is the number of states, matching `todas` above.
    const std::optional<int> derivada = RegiaoCobertura::Deriva(abrangencia, ufs, area, 27, regras);
    QCOMPARE(derivada.value_or(-1), regiao);
}

void TestInfoPlano::listas_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("segmentacao");
    QTest::addColumn<bool>("livreEscolha");
    QTest::addColumn<QList<int>>("habilitados");
    // Expected ticks from `{1, 3, 9, 13, 14}` as loaded. In these rows they are the enabled codes
    // among them, plus the locked ones the free-choice row ticks.
    QTest::addColumn<QList<int>>("marcados"); // of the plan's ticks 1, 3, 9, 13, 14

    const int cobertura = int(ListaMarcacao::Tipo::TiposCobertura);
    const int servicos = int(ListaMarcacao::Tipo::Servicos);
    QTest::newRow("out-patient") << cobertura << 1 << false << QList<int>{1, 2, 4, 5, 13, 14}
                                 << QList<int>{1, 13, 14};
    QTest::newRow("hospital without obstetrics") << cobertura << 3 << false << QList<int>{3, 13, 14}
                                                 << QList<int>{3, 13, 14};
    QTest::newRow("dental") << cobertura << 4 << false << QList<int>{6, 7, 8, 9, 10, 11, 12, 13, 14}
                            << QList<int>{9, 13, 14};
    QTest::newRow("unknown segmentation") << cobertura << 99 << false << QList<int>{14} << QList<int>{14};
    // Free choice enables only 13 and 14, yet ticks 1 to 5 while leaving them disabled. Code 9 is
    // dropped because it is neither enabled nor forced.
    QTest::newRow("free choice ticks and locks")
        << cobertura << 2 << true << QList<int>{13, 14} << QList<int>{1, 2, 3, 4, 5, 13, 14};
    QTest::newRow("services, out-patient") << servicos << 1 << false
                                           << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14}
                                           << QList<int>{1, 3, 13, 14};
    QTest::newRow("services, dental") << servicos << 4 << false << QList<int>{6, 7, 9, 10, 11, 12, 13, 14}
                                      << QList<int>{9, 13, 14};
    // Segmentation 5 enables nothing, so none of the loaded ticks survive.
    QTest::newRow("services, segmentation 5") << servicos << 5 << false << QList<int>{} << QList<int>{};
}

void TestInfoPlano::listas()
{
    QFETCH(int, tipo);
    QFETCH(int, segmentacao);
    QFETCH(bool, livreEscolha);
    QFETCH(QList<int>, habilitados);
    QFETCH(QList<int>, marcados);
    const DemoModules modulos;
    // Picks which code list the demo modules supply, matching the list type.
    const bool cobertura = tipo == int(ListaMarcacao::Tipo::TiposCobertura);
    ListaMarcacao lista(ListaMarcacao::Tipo(tipo),
                        cobertura ? modulos.info.cdsCobertura() : modulos.info.cdsServico());
    lista.Carrega({1, 3, 9, 13, 14}, segmentacao, livreEscolha, false);

    QList<int> habilitadosLidos;
    // Item order is not asserted, so the enabled codes are sorted before comparing.
    for (const ListaMarcacao::Item &item : lista.Itens()) {
        if (item.habilitado)
            habilitadosLidos << item.codigo;
    }
    std::sort(habilitadosLidos.begin(), habilitadosLidos.end());
    // `Marcados()` yields unordered values, which are sorted for the same reason.
    QList<int> marcadosLidos = lista.Marcados().values();
    std::sort(marcadosLidos.begin(), marcadosLidos.end());
    QCOMPARE(habilitadosLidos, habilitados);
    QCOMPARE(marcadosLidos, marcados);
    // Item text starts with the two-digit zero-padded code, e.g. "01 - ".
    QVERIFY(lista.Itens().first().texto.startsWith(QStringLiteral("01 - ")));

    // "Desmarcar todos" leaves the locked items as they are.
    lista.MarcaTodos(false);
    // After unticking everything, only disabled items that were ticked stay ticked. Only the
    // free-choice row has any, codes 1 to 5 without 3.
    for (const ListaMarcacao::Item &item : lista.Itens())
        QCOMPARE(item.marcado, !item.habilitado && marcados.contains(item.codigo));
}

// Runs without a GUI application. The `.moc` include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_GUILESS_MAIN(TestInfoPlano)
#include "tst_infoplano.moc"
