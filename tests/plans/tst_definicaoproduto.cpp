/*
 * Tests DefinicaoProduto, which splits a registered plan into new products by segmentation,
 * contract type and coverage after a sequence of questions and option dialogs. Each decision case
 * builds a CenarioAdequacao over a demo copy and scripts the Yes/No/Cancel answers, dialog ticks
 * and coverage choices. Then, as decide() does, it runs the list's SelecionaPlano followed by
 * Prepara and IniciaAlteracao, and checks the questions asked, the dialogs shown, the products
 * written, the lot flags and the plan's classification. Other cases cover: cancellations that must
 * leave every row as it was; the candidate option slots Prepara fills; the pure combination rule;
 * redoing an adaptation; products already sent; a failure partway through writing; and beneficiary
 * counts that gate PodeFechar.
 */
#include <QtTest>

#include "CenarioAdequacao.h"
#include "plans/DefinicaoProduto.h"
#include "plans/ProdutosDesdobrados.h"

using Resultado = DefinicaoProduto::Resultado;
using Combinacao = ProdutosDesdobrados::Combinacao;

namespace {

// The demo plans the cases work on: one never adapted, one with two split products (the second
// without its financing, so incomplete).
const int SeqLivre = 6;
// SeqLivre and NrLivre are the sequence and registration number of the same plan; likewise
// SeqDesdobrado and NrDesdobrado.
const QString NrLivre = QStringLiteral("452106991");
const int SeqDesdobrado = 16;
const QString NrDesdobrado = QStringLiteral("452116991");

// The buttons are stored as int so they fit QList<int> data columns; decide() converts them back
// to Prompter::Button.
const int Y = Prompter::Yes;
const int N = Prompter::No;
const int C = Prompter::Cancel;

const QString Cartao = QStringLiteral("Trata-se de um Cartão-desconto (Sistema de desconto)?");
const QString Beneficiarios = QStringLiteral("Plano possui beneficiários?");
const QString AmbasSegmentacoes = QStringLiteral("Possui beneficiários em ambas as Segmentações?");
const QString TodasContratacoes = QStringLiteral("Possui beneficiários em todas as Contratações?");
const QString Confirma = QStringLiteral("Confirma as alterações para o plano?");
const QString Desdobrado = QStringLiteral("Este plano já foi desdobrado. Deseja alterá-lo novamente?");
const QString Adequado = QStringLiteral("Este plano já foi adequado. Deseja alterá-lo novamente?");
// Compared character for character, including the "\r" and the trailing quote.
const QString ClassificaCartao = QStringLiteral(
    "Se o plano for classificado como \"Sistema de desconto\", a operadora deverá encaminhar o modelo de "
    "instrumento contratual desse produto, firmado com o prestador e o contratante, para análise pela KDV. "
    "Durante esse período, o registro provisório do produto ficará na situação \"Ativo com comercialização "
    "suspensa\".  \rConfirma a classificação selecionada?\"");

// "0,2;1": the ticks of each options dialog in turn; an empty part cancels that dialog.
QQueue<QList<int>> marcas(const QString &roteiro)
{
    // A null script leaves the queue empty, so any options dialog is cancelled. An empty script ""
    // gives one empty entry, which also cancels. "0,2;1" gives [[0,2],[1]], and "1;" gives
    // [[1],[]].
    QQueue<QList<int>> fila;
    if (roteiro.isNull())
        return fila;
    for (const QString &dialogo : roteiro.split(QLatin1Char(';'))) {
        QList<int> escolha;
        for (const QString &indice : dialogo.split(QLatin1Char(','), Qt::SkipEmptyParts))
            escolha << indice.toInt();
        fila.enqueue(escolha);
    }
    return fila;
}

// Runs one decision on the scenario's plan as the windows do: the list's checks, then the definition.
Resultado decide(CenarioAdequacao &cenario, const QString &nrRegPlano, const QList<int> &respostas,
                 const QString &roteiroMarcas = {}, const QList<int> &abrangencias = {})
{
    // Only Confirmation messages consume these answers; every other message is recorded and closed
    // with Ok.
    for (int resposta : respostas)
        cenario.respostas.answers.enqueue(Prompter::Button(resposta));
    cenario.escolha.marcas = marcas(roteiroMarcas);
    for (int codigo : abrangencias)
        cenario.escolha.abrangencias.enqueue(codigo);
    // linha() returns an empty map when the plan is not listed. qFatal ends the whole test
    // process, not just this case.
    const QVariantMap plano = cenario.linha(nrRegPlano);
    if (!cenario.lista.SelecionaPlano(plano))
        qFatal("the plan was refused before the product definition");
    // The definition shares the scenario's context, which SelecionaPlano has just filled for this
    // plan.
    DefinicaoProduto definicao(cenario.demo.conexao(), cenario.reqInfo, cenario.contexto, cenario.escolha);
    definicao.Prepara(plano);
    return definicao.IniciaAlteracao();
}

} // namespace

class TestDefinicaoProduto : public QObject {
    Q_OBJECT

private slots:
    void decisao_data();
    void decisao();
    void cancelamento_data();
    void cancelamento();
    void candidatos_data();
    void candidatos();
    void regraProdutos_data();
    void regraProdutos();
    void refazAdequacao();
    void produtoEnviadoNaoSeDesfaz_data();
    void produtoEnviadoNaoSeDesfaz();
    void falhaNoMeioDeixaPlanoComoEstava();
    void quantidadeBeneficiarios_data();
    void quantidadeBeneficiarios();
};

void TestDefinicaoProduto::decisao_data()
{
    // Column meanings: alteracoes takes the letters S, C and A used by preparaPlano. produtos is
    // "segmentation/contract/coverage" in split order. perguntas lists the confirmation texts in
    // the order asked. marcasLote is "LG_REG_PROC/LG_COMERC_PROD". classificacao is the plan's
    // CD_CLASSIF_PRODUTO afterwards.
    QTest::addColumn<int>("lote");
    QTest::addColumn<QString>("alteracoes");
    QTest::addColumn<int>("segmentacao");
    QTest::addColumn<int>("contrato");
    QTest::addColumn<bool>("autogestao");
    QTest::addColumn<QList<int>>("respostas");
    QTest::addColumn<QString>("roteiroMarcas");
    QTest::addColumn<QList<int>>("abrangencias");
    QTest::addColumn<QStringList>("produtos");
    QTest::addColumn<QStringList>("perguntas");
    QTest::addColumn<QStringList>("dialogos");
    QTest::addColumn<QString>("marcasLote");
    QTest::addColumn<int>("classificacao");
    QTest::addColumn<int>("resultado");

    // Stored as int so QTest can hold them; the test compares them as ints.
    const int fecha = int(Resultado::Fecha);
    const int mostra = int(Resultado::MostraProdutos);
    const QString nenhum;
    const QStringList semDialogo;
    const QString dialogoContrato = QStringLiteral("Contratação - Opções Disponíveis: ");
    const QString dialogoSegmentacao = QStringLiteral("Segmentação Assistencial - Opções Disponíveis: ");

    // Segmentation 12 gives candidates 6 and 7, and contract 7 gives 1, 2 and 3. With every answer
    // Yes, all six combinations are written, in the same order as "everything split" in
    // regraProdutos.
    QTest::newRow("old 12 and 7, both segmentations, all types")
        << 1 << "SC" << 12 << 7 << false << QList<int>{N, Y, Y, Y, Y} << nenhum << QList<int>{}
        << QStringList{"6/1/3", "6/2/3", "7/1/3", "7/2/3", "6/3/3", "7/3/3"}
        << QStringList{Cartao, Beneficiarios, AmbasSegmentacoes, TodasContratacoes, Confirma} << semDialogo
        << "S/S" << 1 << mostra;
    // No to TodasContratacoes opens the contract dialog. Ticks 0 and 2 keep types 1 and 3, which
    // makes four products.
    QTest::newRow("old 12 and 7, both segmentations, two types ticked")
        << 1 << "SC" << 12 << 7 << false << QList<int>{N, Y, Y, N, Y} << "0,2" << QList<int>{}
        << QStringList{"6/1/3", "6/3/3", "7/1/3", "7/3/3"}
        << QStringList{Cartao, Beneficiarios, AmbasSegmentacoes, TodasContratacoes, Confirma}
        << QStringList{dialogoContrato + "Individual ou Familiar|Coletivo Empresarial|Coletivo por Adesão"}
        << "S/S" << 1 << mostra;
    // For lot 50 the only segmentation candidate is 4, so AmbasSegmentacoes is never asked.
    QTest::newRow("lot 50 asks no both question")
        << 50 << "S" << 12 << 1 << false << QList<int>{N, Y, Y} << nenhum << QList<int>{}
        << QStringList{"4/1/3"} << QStringList{Cartao, Beneficiarios, Confirma} << semDialogo << "S/S" << 1
        << mostra;
    // Old 9 offers candidates 2 and 3, and tick 1 picks 3. A hidden third option shows as nothing
    // after the last "|".
    QTest::newRow("old 9, one segmentation ticked")
        << 1 << "S" << 9 << 1 << false << QList<int>{N, Y, N, Y} << "1" << QList<int>{}
        << QStringList{"3/1/3"} << QStringList{Cartao, Beneficiarios, AmbasSegmentacoes, Confirma}
        << QStringList{dialogoSegmentacao + "Hospitalar Com Obstetrícia|Hospitalar Sem Obstetrícia|"} << "S/S"
        << 1 << mostra;
    // No to Beneficiarios skips the both question and leads to the dialog. The lot ends with
    // "S/N", its second flag set to N.
    QTest::newRow("old 15 not operated")
        << 1 << "S" << 15 << 1 << false << QList<int>{N, N, Y} << "0" << QList<int>{} << QStringList{"10/1/3"}
        << QStringList{Cartao, Beneficiarios, Confirma}
        << QStringList{dialogoSegmentacao +
                       "Hospitalar Com Obstetrícia + Odontologia|Hospitalar Sem Obstetrícia + Odontologia|"}
        << "S/N" << 1 << mostra;
    QTest::newRow("old 4, all types")
        << 1 << "C" << 6 << 4 << false << QList<int>{N, Y, Y, Y} << nenhum << QList<int>{}
        << QStringList{"6/1/3", "6/2/3"} << QStringList{Cartao, Beneficiarios, TodasContratacoes, Confirma}
        << semDialogo << "S/S" << 1 << mostra;
    QTest::newRow("old 5, second type ticked")
        << 1 << "C" << 6 << 5 << false << QList<int>{N, Y, N, Y} << "1" << QList<int>{}
        << QStringList{"6/3/3"} << QStringList{Cartao, Beneficiarios, TodasContratacoes, Confirma}
        << QStringList{dialogoContrato + "Individual ou Familiar|Coletivo por Adesão|"} << "S/S" << 1
        << mostra;
    // Old 6 offers types 2 and 3, and tick 0 keeps 2.
    QTest::newRow("old 6 not operated")
        << 1 << "C" << 6 << 6 << false << QList<int>{N, N, Y} << "0" << QList<int>{} << QStringList{"6/2/3"}
        << QStringList{Cartao, Beneficiarios, Confirma}
        << QStringList{dialogoContrato + "Coletivo Empresarial|Coletivo por Adesão|"} << "S/N" << 1 << mostra;
    QTest::newRow("old 7, first and third ticked")
        << 1 << "C" << 6 << 7 << false << QList<int>{N, Y, N, Y} << "0,2" << QList<int>{}
        << QStringList{"6/1/3", "6/3/3"} << QStringList{Cartao, Beneficiarios, TodasContratacoes, Confirma}
        << QStringList{dialogoContrato + "Individual ou Familiar|Coletivo Empresarial|Coletivo por Adesão"}
        << "S/S" << 1 << mostra;
    // "1;0" ticks index 1 in the segmentation dialog (giving 7) and index 0 in the contract dialog
    // (giving 1).
    QTest::newRow("segmentation and contract not operated")
        << 1 << "SC" << 12 << 4 << false << QList<int>{N, N, Y} << "1;0" << QList<int>{}
        << QStringList{"7/1/3"} << QStringList{Cartao, Beneficiarios, Confirma}
        << QStringList{dialogoSegmentacao +
                           "Ambul. + Hospitalar com Obstetrícia|Ambul. + Hospitalar sem Obstetrícia|",
                       dialogoContrato + "Individual ou Familiar|Coletivo Empresarial|"}
        << "S/N" << 1 << mostra;

    // For a self-managed operator, No to "Plano em operação?" ends the decision with Fecha and no
    // final Confirma. Old 4 then yields only type 2.
    QTest::newRow("self-managed, old 4 not operated")
        << 1 << "C" << 6 << 4 << true << QList<int>{N, N} << nenhum << QList<int>{} << QStringList{"6/2/3"}
        << QStringList{Cartao, "Plano em operação?"} << semDialogo << "S/N" << 1 << fecha;
    QTest::newRow("self-managed, old 5 operated")
        << 1 << "C" << 6 << 5 << true << QList<int>{N, Y} << nenhum << QList<int>{} << QStringList{"6/3/3"}
        << QStringList{Cartao, "Plano em operação?"} << semDialogo << "S/S" << 1 << fecha;
    // For a self-managed operator, old 7 offers types 2 and 3 only, so all types means two
    // products.
    QTest::newRow("self-managed, old 7, all types")
        << 1 << "C" << 6 << 7 << true << QList<int>{N, Y, Y, Y} << nenhum << QList<int>{}
        << QStringList{"6/2/3", "6/3/3"}
        << QStringList{Cartao, "Plano em operação?", "Operou para todas as Contratações?", Confirma}
        << semDialogo << "S/S" << 1 << mostra;
    QTest::newRow("self-managed, old 1, second type ticked")
        << 1 << "C" << 6 << 1 << true << QList<int>{N, Y, N, Y} << "1" << QList<int>{} << QStringList{"6/3/3"}
        << QStringList{Cartao, "Plano em operação?", "Operou para todas as Contratações?", Confirma}
        << QStringList{dialogoContrato + "Coletivo Empresarial|Coletivo por Adesão|"} << "S/S" << 1 << mostra;
    // This wording has a capital O and differs from the contract case's "Plano em operação?"; the
    // texts are compared exactly.
    QTest::newRow("self-managed wording of the segmentation questions")
        << 1 << "S" << 12 << 2 << true << QList<int>{N, Y, Y, Y} << nenhum << QList<int>{}
        << QStringList{"6/2/3", "7/2/3"}
        << QStringList{Cartao, "Plano em Operação?", "Operou para ambas as Segmentações?", Confirma}
        << semDialogo << "S/S" << 1 << mostra;

    // The coverage queue picks code 4, which becomes the product's third part.
    QTest::newRow("coverage alone, Regional B")
        << 1 << "A" << 6 << 1 << false << QList<int>{N, Y, Y} << nenhum << QList<int>{4}
        << QStringList{"6/1/4"} << QStringList{Cartao, Beneficiarios, Confirma} << semDialogo << "S/S" << 1
        << mostra;
    QTest::newRow("coverage and old 7, all types")
        << 1 << "CA" << 6 << 7 << false << QList<int>{N, Y, Y, Y} << nenhum << QList<int>{2}
        << QStringList{"6/1/2", "6/2/2", "6/3/2"}
        << QStringList{Cartao, Beneficiarios, TodasContratacoes, Confirma} << semDialogo << "S/S" << 1
        << mostra;
    QTest::newRow("lot 50 with coverage")
        << 50 << "SA" << 12 << 1 << false << QList<int>{N, Y, Y} << nenhum << QList<int>{5}
        << QStringList{"4/1/5"} << QStringList{Cartao, Beneficiarios, Confirma} << semDialogo << "S/S" << 1
        << mostra;
    QTest::newRow("coverage not operated")
        << 1 << "A" << 6 << 1 << false << QList<int>{N, N, Y} << nenhum << QList<int>{1}
        << QStringList{"6/1/1"} << QStringList{Cartao, Beneficiarios, Confirma} << semDialogo << "S/N" << 1
        << mostra;
    // -1 confirms with nothing selected, so the dialog takes the next entry, 3.
    QTest::newRow("coverage confirmed first without a choice")
        << 1 << "A" << 6 << 1 << false << QList<int>{N, Y, Y} << nenhum << QList<int>{-1, 3}
        << QStringList{"6/1/3"} << QStringList{Cartao, Beneficiarios, Confirma} << semDialogo << "S/S" << 1
        << mostra;
    QTest::newRow("self-managed wording of the coverage question")
        << 1 << "A" << 6 << 1 << true << QList<int>{N, Y, Y} << nenhum << QList<int>{5}
        << QStringList{"6/1/5"} << QStringList{Cartao, "Plano operado ?", Confirma} << semDialogo << "S/S"
        << 1 << mostra;

    // Answering Yes to both card questions writes no products, leaves both lot flags NULL (shown
    // as "/"), and sets classification 2.
    QTest::newRow("discount card") << 1 << "S" << 12 << 1 << false << QList<int>{Y, Y} << nenhum
                                   << QList<int>{} << QStringList{} << QStringList{Cartao, ClassificaCartao}
                                   << semDialogo << "/" << 2 << fecha;
    // No to the card classification continues with the normal questions; old 9 with both
    // segmentations gives 2 and 3.
    QTest::newRow("discount card not confirmed")
        << 1 << "S" << 9 << 1 << false << QList<int>{Y, N, Y, Y, Y} << nenhum << QList<int>{}
        << QStringList{"2/1/3", "3/1/3"}
        << QStringList{Cartao, ClassificaCartao, Beneficiarios, AmbasSegmentacoes, Confirma} << semDialogo
        << "S/S" << 1 << mostra;
}

void TestDefinicaoProduto::decisao()
{
    QFETCH(int, lote);
    QFETCH(QString, alteracoes);
    QFETCH(int, segmentacao);
    QFETCH(int, contrato);
    QFETCH(bool, autogestao);
    QFETCH(QList<int>, respostas);
    QFETCH(QString, roteiroMarcas);
    QFETCH(QList<int>, abrangencias);
    QFETCH(QStringList, produtos);
    QFETCH(QStringList, perguntas);
    QFETCH(QStringList, dialogos);
    QFETCH(QString, marcasLote);
    QFETCH(int, classificacao);
    QFETCH(int, resultado);

    CenarioAdequacao cenario;
    // The operator kind selects the self-managed questions and candidates seen in the rows.
    cenario.contexto.OperadoraAutogestao = autogestao ? QStringLiteral("S") : QStringLiteral("N");
    cenario.preparaPlano(SeqLivre, lote, alteracoes, segmentacao, contrato);
    // New products are expected to take consecutive SEQ_PLANO values right after the current
    // maximum.
    const int primeiroSeq = cenario.maiorSeqPlano() + 1;

    QCOMPARE(int(decide(cenario, NrLivre, respostas, roteiroMarcas, abrangencias)), resultado);

    QCOMPARE(cenario.respostas.textos(Prompter::Kind::Confirmation), perguntas);
    // Every scripted answer must have been used.
    QVERIFY(cenario.respostas.answers.isEmpty());
    QCOMPARE(cenario.escolha.dialogos, dialogos);
    QCOMPARE(cenario.produtos(NrLivre), produtos);
    const QList<QVariantMap> criados =
        cenario.consulta(QStringLiteral("SELECT * FROM TB_PLANOS WHERE NR_REG_PLANO = ? AND SQ_DESDOBRAMENTO "
                                        "> 0 ORDER BY SQ_DESDOBRAMENTO"),
                         {NrLivre});
    // Each new product is numbered from 1 and copies the plan's name and operator. Its
    // classification, financing and count stay NULL until later steps fill them.
    for (int i = 0; i < criados.size(); ++i) {
        QCOMPARE(criados[i].value("SQ_DESDOBRAMENTO").toInt(), i + 1);
        QCOMPARE(criados[i].value("SEQ_PLANO").toInt(), primeiroSeq + i);
        QCOMPARE(criados[i].value("NM_PLANO").toString(), QStringLiteral("Empresarial Total"));
        QCOMPARE(criados[i].value("CD_OPER").toString(), QStringLiteral("123455"));
        QCOMPARE(criados[i].value("LG_CONF_SEGM").toString(), QStringLiteral(" "));
        QVERIFY(criados[i].value("CD_CLASSIF_PRODUTO").isNull());
        QVERIFY(criados[i].value("CD_TIPO_FINANC").isNull());
        QVERIFY(criados[i].value("QT_BENEFICIARIO_INFORMADO_OPER").isNull());
    }
    QCOMPARE(cenario.marcasLote(NrLivre), marcasLote);
    const QVariantMap registrado =
        cenario.consulta(QStringLiteral("SELECT * FROM TB_PLANOS WHERE SEQ_PLANO = ?"), {SeqLivre}).first();
    QCOMPARE(registrado.value("CD_CLASSIF_PRODUTO").toInt(), classificacao);
    // LG_CONSISTENTE is "S" exactly when the plan was classified as 2, the discount card case.
    QCOMPARE(registrado.value("LG_CONSISTENTE").toString() == QLatin1String("S"), classificacao == 2);
    // The decision must not leave a transaction open.
    QVERIFY(!cenario.demo.conexao().EmTransacao());
    // The list shows the plan as adapted once products exist or once it is classified as 2.
    QCOMPARE(cenario.linha(NrLivre).value("ADEQUADO").toBool(), !produtos.isEmpty() || classificacao == 2);
}

void TestDefinicaoProduto::cancelamento_data()
{
    // Each row's answers start with Y to the redo question for the already split plan.
    QTest::addColumn<QString>("alteracoes");
    QTest::addColumn<QList<int>>("respostas");
    QTest::addColumn<QString>("roteiroMarcas");
    QTest::addColumn<QList<int>>("abrangencias");

    // Every case first agrees to redo the earlier adaptation, which must come back as well.
    QTest::newRow("operation question") << "SCA" << QList<int>{Y, N, C} << QString() << QList<int>{};
    QTest::newRow("both segmentations question")
        << "SCA" << QList<int>{Y, N, Y, C} << QString() << QList<int>{};
    QTest::newRow("all contract types question")
        << "SCA" << QList<int>{Y, N, Y, Y, C} << QString() << QList<int>{};
    // Coverage 2 is chosen, then the final confirmation is cancelled.
    QTest::newRow("coverage confirmation cancelled")
        << "SCA" << QList<int>{Y, N, Y, Y, Y, C} << QString() << QList<int>{2};
    QTest::newRow("coverage confirmation answered No")
        << "SCA" << QList<int>{Y, N, Y, Y, Y, N} << QString() << QList<int>{2};
    // The Cancela entry cancels the coverage dialog itself.
    QTest::newRow("coverage dialog cancelled")
        << "SCA" << QList<int>{Y, N, Y, Y, Y} << QString() << QList<int>{EscolhaRoteirizada::Cancela};
    // "" cancels the segmentation dialog opened by the No to the both question.
    QTest::newRow("segmentation options cancelled") << "SC" << QList<int>{Y, N, Y, N} << "" << QList<int>{};
    // "1;" ticks segmentation 1, then cancels the contract dialog.
    QTest::newRow("contract options cancelled after no operation")
        << "SC" << QList<int>{Y, N, N} << "1;" << QList<int>{};
    QTest::newRow("final confirmation answered No")
        << "SC" << QList<int>{Y, N, Y, Y, Y, N} << QString() << QList<int>{};
}

void TestDefinicaoProduto::cancelamento()
{
    QFETCH(QString, alteracoes);
    QFETCH(QList<int>, respostas);
    QFETCH(QString, roteiroMarcas);
    QFETCH(QList<int>, abrangencias);

    CenarioAdequacao cenario;
    // The split plan is prepared with segmentation 12 and contract 7, so each row reaches the
    // question it cancels.
    cenario.preparaPlano(SeqDesdobrado, 1, alteracoes, 12, 7);
    // The snapshot covers the plan's rows, its lot row and every UF link; all of them must be
    // unchanged afterwards.
    const QList<QVariantMap> antes = cenario.retrato(NrDesdobrado);

    decide(cenario, NrDesdobrado, respostas, roteiroMarcas, abrangencias);

    QVERIFY(cenario.respostas.answers.isEmpty());
    // Every scripted dialog entry must also have been used.
    QVERIFY(cenario.escolha.marcas.isEmpty());
    QCOMPARE(cenario.retrato(NrDesdobrado), antes);
    QVERIFY(!cenario.demo.conexao().EmTransacao());
}

void TestDefinicaoProduto::candidatos_data()
{
    QTest::addColumn<bool>("alteraSegmentacao");
    QTest::addColumn<int>("lote");
    QTest::addColumn<int>("segmentacao");
    QTest::addColumn<bool>("alteraContratacao");
    QTest::addColumn<int>("contrato");
    QTest::addColumn<bool>("autogestao");
    // 0 means the slot is empty as ContextoAdequacao::opcaoVazia sees it.
    QTest::addColumn<QList<int>>("segmentacoes"); // slots A, B; 0 when empty
    QTest::addColumn<QList<int>>("contratos");    // slots A, B, C

    // When segmentation is not flagged, both segmentation slots keep the plan's own code.
    QTest::newRow("segmentation kept")
        << false << 1 << 6 << false << 2 << false << QList<int>{6, 6} << QList<int>{2, 2, 0};
    QTest::newRow("lot 50") << true << 50 << 12 << false << 2 << false << QList<int>{4, 0}
                            << QList<int>{2, 2, 0};
    QTest::newRow("old 9") << true << 1 << 9 << false << 1 << false << QList<int>{2, 3}
                           << QList<int>{1, 1, 0};
    QTest::newRow("old 12") << true << 1 << 12 << false << 1 << false << QList<int>{6, 7}
                            << QList<int>{1, 1, 0};
    QTest::newRow("old 15") << true << 1 << 15 << false << 1 << false << QList<int>{10, 11}
                            << QList<int>{1, 1, 0};
    // In the self-managed rows code 1 never appears and another code fills its slot: old 4 gives
    // 1,2 but 2,2, and old 7 gives 1,2,3 but 2,3,3.
    QTest::newRow("old 4") << false << 1 << 6 << true << 4 << false << QList<int>{6, 6}
                           << QList<int>{1, 2, 0};
    QTest::newRow("old 4 self-managed")
        << false << 1 << 6 << true << 4 << true << QList<int>{6, 6} << QList<int>{2, 2, 0};
    QTest::newRow("old 5") << false << 1 << 6 << true << 5 << false << QList<int>{6, 6}
                           << QList<int>{1, 3, 0};
    QTest::newRow("old 5 self-managed")
        << false << 1 << 6 << true << 5 << true << QList<int>{6, 6} << QList<int>{3, 3, 0};
    QTest::newRow("old 6") << false << 1 << 6 << true << 6 << false << QList<int>{6, 6}
                           << QList<int>{2, 3, 0};
    QTest::newRow("old 7") << false << 1 << 6 << true << 7 << false << QList<int>{6, 6}
                           << QList<int>{1, 2, 3};
    QTest::newRow("old 7 self-managed")
        << false << 1 << 6 << true << 7 << true << QList<int>{6, 6} << QList<int>{2, 3, 3};
    QTest::newRow("old 1 self-managed")
        << false << 1 << 6 << true << 1 << true << QList<int>{6, 6} << QList<int>{2, 3, 3};
}

void TestDefinicaoProduto::candidatos()
{
    QFETCH(bool, alteraSegmentacao);
    QFETCH(int, lote);
    QFETCH(int, segmentacao);
    QFETCH(bool, alteraContratacao);
    QFETCH(int, contrato);
    QFETCH(bool, autogestao);
    QFETCH(QList<int>, segmentacoes);
    QFETCH(QList<int>, contratos);

    CenarioAdequacao cenario;
    ContextoAdequacao &c = cenario.contexto;
    c.OperadoraAutogestao = autogestao ? QStringLiteral("S") : QStringLiteral("N");
    c.CodigoLote = lote;
    c.AlteraSegmentacao = alteraSegmentacao;
    c.SegmentacaoAnterior = alteraSegmentacao ? segmentacao : 0;
    c.AlteraContratacao = alteraContratacao;
    c.ContratacaoAnterior = alteraContratacao ? contrato : 0;
    // Slots left from an earlier plan must not survive.
    c.OpcaoSegmentacaoB = c.OpcaoContratacaoC = QStringLiteral("9 antiga");

    DefinicaoProduto definicao(cenario.demo.conexao(), cenario.reqInfo, c, cenario.escolha);
    // Prepara gets a hand-built row with only these four fields; SelecionaPlano is not run here.
    definicao.Prepara({{"NR_REG_PLANO", NrLivre},
                       {"CD_SEGMENTACAO", segmentacao},
                       {"CD_TIPO_CONTRATO", contrato},
                       {"CD_ABRANGENCIA", 3}});

    // An empty slot reads as 0; any other slot is parsed by the given reader.
    const auto codigo = [](const QString &opcao, int (*leitura)(const QString &)) {
        return ContextoAdequacao::opcaoVazia(opcao) ? 0 : leitura(opcao);
    };
    QCOMPARE((QList<int>{codigo(c.OpcaoSegmentacaoA, ContextoAdequacao::codigoSegmentacao),
                         codigo(c.OpcaoSegmentacaoB, ContextoAdequacao::codigoSegmentacao)}),
             segmentacoes);
    QCOMPARE((QList<int>{codigo(c.OpcaoContratacaoA, ContextoAdequacao::codigoContrato),
                         codigo(c.OpcaoContratacaoB, ContextoAdequacao::codigoContrato),
                         codigo(c.OpcaoContratacaoC, ContextoAdequacao::codigoContrato)}),
             contratos);
    // The text is the code, a blank and the reference description.
    QCOMPARE(c.OpcaoSegmentacaoA, QString::number(segmentacoes[0]) + QLatin1Char(' ') +
                                      cenario.reqInfo.ADOTaTipoSegmentacao().value(segmentacoes[0]));
    // Prepara leaves the context not cancelled.
    QCOMPARE(c.Cancelado, QStringLiteral("N"));
}

void TestDefinicaoProduto::regraProdutos_data()
{
    // The four decisions, one letter each: DesdobraSegmentacao, SegmentacaoDupla,
    // DesdobraContratacao, DuasContratacoes.
    QTest::addColumn<QString>("decisoes");
    QTest::addColumn<int>("contratoAnterior");
    QTest::addColumn<bool>("autogestao");
    QTest::addColumn<QList<Combinacao>>("combinacoes");

    // Slots: segmentation A 6, B 7; contract A 1, B 2, C 3.
    QTest::newRow("nothing split") << "NNNN" << 4 << false << QList<Combinacao>{{6, 1}};
    // Splitting with SegmentacaoDupla gives slots A and B; without it, as the next row shows, only
    // A is used.
    QTest::newRow("two segmentations") << "SSNN" << 0 << false << QList<Combinacao>{{6, 1}, {7, 1}};
    QTest::newRow("lot 50 segmentation") << "SNNN" << 0 << false << QList<Combinacao>{{6, 1}};
    QTest::newRow("three contract types")
        << "NNSN" << 7 << false << QList<Combinacao>{{6, 1}, {6, 2}, {6, 3}};
    // A self-managed operator with old 7 gets only the first two contract slots.
    QTest::newRow("old 7 of a self-managed operator")
        << "NNSN" << 7 << true << QList<Combinacao>{{6, 1}, {6, 2}};
    QTest::newRow("two contract types") << "NNSN" << 4 << false << QList<Combinacao>{{6, 1}, {6, 2}};
    QTest::newRow("two of old 7 chosen") << "NNNS" << 7 << false << QList<Combinacao>{{6, 1}, {6, 2}};
    // DuasContratacoes yields two products only when the previous contract was 7.
    QTest::newRow("two chosen counts only for old 7") << "NNNS" << 4 << false << QList<Combinacao>{{6, 1}};
    QTest::newRow("everything split")
        << "SSSN" << 7 << false << QList<Combinacao>{{6, 1}, {6, 2}, {7, 1}, {7, 2}, {6, 3}, {7, 3}};
}

void TestDefinicaoProduto::regraProdutos()
{
    QFETCH(QString, decisoes);
    QFETCH(int, contratoAnterior);
    QFETCH(bool, autogestao);

    // A pure rule: the combinations come from these context fields alone, with no database.
    ContextoAdequacao c;
    c.DesdobraSegmentacao = decisoes.mid(0, 1);
    c.SegmentacaoDupla = decisoes.mid(1, 1);
    c.DesdobraContratacao = decisoes.mid(2, 1);
    c.DuasContratacoes = decisoes.mid(3, 1);
    c.ContratacaoAnterior = contratoAnterior;
    c.OperadoraAutogestao = autogestao ? QStringLiteral("S") : QStringLiteral("N");
    c.OpcaoSegmentacaoA = QStringLiteral("6 Ambulatorial + Hospitalar com Obstetrícia");
    c.OpcaoSegmentacaoB = QStringLiteral("7 Ambulatorial + Hospitalar sem Obstetrícia");
    c.OpcaoContratacaoA = QStringLiteral("1 Individual ou Familiar");
    c.OpcaoContratacaoB = QStringLiteral("2 Coletivo Empresarial");
    c.OpcaoContratacaoC = QStringLiteral("3 Coletivo por Adesão");

    QTEST(ProdutosDesdobrados::combinacoes(c), "combinacoes");
}

void TestDefinicaoProduto::refazAdequacao()
{
    CenarioAdequacao cenario;
    // A link of the first old product, which the undo must take along.
    cenario.demo.exec(QStringLiteral("INSERT INTO RL_PLANOS_UF (CD_OPER, SEQ_PLANO, NR_REG_PLANO, CD_UF) "
                                     "VALUES ('123455', 18, ?, 'SP')"),
                      {NrDesdobrado});
    // The demo's two old products are the last two rows. After the undo removes them, the new
    // products take the same two numbers.
    const int primeiroSeq = cenario.maiorSeqPlano() - 1; // the two old products are the last rows

    // The demo's plan keeps its lot (segmentation 12 and coverage flagged) and was processed.
    QCOMPARE(int(decide(cenario, NrDesdobrado, {Y, N, Y, Y, Y}, {}, {3})), int(Resultado::MostraProdutos));
    QCOMPARE(cenario.respostas.textos(Prompter::Kind::Confirmation).first(), Desdobrado);
    QCOMPARE(cenario.produtos(NrDesdobrado), (QStringList{"6/2/3", "7/2/3"}));
    QCOMPARE(DemoCopy::ints(
                 cenario.consulta(QStringLiteral("SELECT SEQ_PLANO FROM TB_PLANOS WHERE NR_REG_PLANO = ? "
                                                 "AND SQ_DESDOBRAMENTO > 0 ORDER BY SQ_DESDOBRAMENTO"),
                                  {NrDesdobrado}),
                 "SEQ_PLANO"),
             (QList<int>{primeiroSeq, primeiroSeq + 1}));
    // The UF link of old product 18 must be removed together with that product.
    QVERIFY(cenario.consulta(QStringLiteral("SELECT * FROM RL_PLANOS_UF WHERE SEQ_PLANO = 18")).isEmpty());
    QCOMPARE(cenario.marcasLote(NrDesdobrado), QStringLiteral("S/S"));

    // Complete products are "adequado"; a No there leaves them alone.
    cenario.demo.exec(
        QStringLiteral("UPDATE TB_PLANOS SET CD_TIPO_FINANC = 1, LG_VB_VINCULO_ATIVO = 'S', "
                       "LG_VB_VINCULO_INATIVO = 'N', LG_VB_SEM_VINCULO = 'N' WHERE NR_REG_PLANO = ?"),
        {NrDesdobrado});
    const QList<QVariantMap> antes = cenario.retrato(NrDesdobrado);
    // Recorded messages are cleared so textos() reports only the next decision.
    cenario.respostas.messages.clear();
    QCOMPARE(int(decide(cenario, NrDesdobrado, {Y, N})), int(Resultado::MostraProdutos));
    // The Adequado question is asked twice in this decision; after the No nothing is written, and
    // MostraProdutos is still returned.
    QCOMPARE(cenario.respostas.textos(Prompter::Kind::Confirmation), (QStringList{Adequado, Adequado}));
    QCOMPARE(cenario.retrato(NrDesdobrado), antes);
}

void TestDefinicaoProduto::produtoEnviadoNaoSeDesfaz_data()
{
    QTest::addColumn<int>("status");
    // Status 1 is "sent" and 2 is "released for rectification"; both lock the product.
    QTest::newRow("sent") << 1;
    QTest::newRow("released for rectification") << 2;
}

// Neither a redo nor a typed count touches a product the regulator holds; its unsent sibling
// still takes its count.
void TestDefinicaoProduto::produtoEnviadoNaoSeDesfaz()
{
    QFETCH(int, status);
    CenarioAdequacao cenario;
    // Only product 18 is locked; its sibling 19 is not.
    cenario.demo.exec(QStringLiteral("UPDATE TB_PLANOS SET CD_STATUS_ENVIO = ? WHERE SEQ_PLANO = 18"), {status});
    const QList<QVariantMap> antes = cenario.retrato(NrDesdobrado);

    // No answers are scripted: the blocked plan shows one information message and asks nothing.
    QCOMPARE(int(decide(cenario, NrDesdobrado, {})), int(Resultado::MostraProdutos));

    QCOMPARE(cenario.respostas.textos(Prompter::Kind::Information),
             QStringList{"Plano já enviado à KDV não pode ser Adequado."});
    QVERIFY(cenario.respostas.textos(Prompter::Kind::Confirmation).isEmpty());
    QCOMPARE(cenario.retrato(NrDesdobrado), antes);

    DefinicaoProduto definicao(cenario.demo.conexao(), cenario.reqInfo, cenario.contexto, cenario.escolha);
    definicao.Prepara(cenario.linha(NrDesdobrado));
    // The locked product refuses a count and keeps its earlier 320, while 19 accepts 5.
    QVERIFY(!definicao.DefineQuantidade(18, 5));
    QCOMPARE(cenario.retrato(NrDesdobrado), antes);
    QVERIFY(definicao.DefineQuantidade(19, 5));
    QCOMPARE(DemoCopy::ints(cenario.consulta(QStringLiteral("SELECT QT_BENEFICIARIO_INFORMADO_OPER FROM TB_PLANOS "
                                                            "WHERE SEQ_PLANO IN (18, 19) ORDER BY SEQ_PLANO")),
                            "QT_BENEFICIARIO_INFORMADO_OPER"),
             (QList<int>{320, 5}));
}

void TestDefinicaoProduto::falhaNoMeioDeixaPlanoComoEstava()
{
    CenarioAdequacao cenario;
    // The second new product fails after the undo and the first product were written.
    cenario.demo.exec(
        QStringLiteral("CREATE TRIGGER falha_segundo BEFORE INSERT ON TB_PLANOS "
                       "WHEN NEW.SQ_DESDOBRAMENTO = 2 BEGIN SELECT RAISE(ABORT, 'key violation'); END"));
    const QList<QVariantMap> antes = cenario.retrato(NrDesdobrado);

    QCOMPARE(int(decide(cenario, NrDesdobrado, {Y, N, Y, Y, Y}, {}, {3})), int(Resultado::Fecha));

    // The user sees "Registro já cadastrado.", not the trigger's own text.
    QCOMPARE(cenario.respostas.textos(Prompter::Kind::Error), QStringList{"Registro já cadastrado."});
    // Everything written before the failure is rolled back.
    QCOMPARE(cenario.retrato(NrDesdobrado), antes);
    QVERIFY(!cenario.demo.conexao().EmTransacao());
}

void TestDefinicaoProduto::quantidadeBeneficiarios_data()
{
    QTest::addColumn<QVariantList>("quantidades");
    QTest::addColumn<QString>("erroFechamento");

    const QString uma = QStringLiteral(
        "A Quantidade de Beneficiários deve ser preenchida para o plano resultante do desdobramento.");
    const QString cada = QStringLiteral(
        "A Quantidade de Beneficiários deve ser informada para cada plano resultante do desdobramento.");
    // With one product, a NULL or negative count blocks closing but 0 is accepted. With two
    // products, 0 and NULL both block closing.
    QTest::newRow("one product without count") << QVariantList{QVariant()} << uma;
    QTest::newRow("one product below zero") << QVariantList{-1} << uma;
    QTest::newRow("one product with zero") << QVariantList{0} << QString();
    QTest::newRow("two products, 5 and 0") << QVariantList{5, 0} << cada;
    QTest::newRow("two products, one empty") << QVariantList{5, QVariant()} << cada;
    QTest::newRow("two products counted") << QVariantList{5, 3} << QString();
}

void TestDefinicaoProduto::quantidadeBeneficiarios()
{
    QFETCH(QVariantList, quantidades);
    QFETCH(QString, erroFechamento);

    CenarioAdequacao cenario;
    // Segmentation 9 with one tick gives one product; 12 with both segmentations answered Yes
    // gives two.
    cenario.preparaPlano(SeqLivre, 1, "S", quantidades.size() == 1 ? 9 : 12, 1);
    const QList<int> respostas = quantidades.size() == 1 ? QList<int>{N, Y, N, Y} : QList<int>{N, Y, Y, Y};
    for (int resposta : respostas)
        cenario.respostas.answers.enqueue(Prompter::Button(resposta));
    // Index 0 is ticked in the segmentation dialog; the two-product path never opens it.
    cenario.escolha.marcas = marcas("0");
    const QVariantMap plano = cenario.linha(NrLivre);
    QVERIFY(cenario.lista.SelecionaPlano(plano));
    DefinicaoProduto definicao(cenario.demo.conexao(), cenario.reqInfo, cenario.contexto, cenario.escolha);
    definicao.Prepara(plano);
    QCOMPARE(int(definicao.IniciaAlteracao()), int(Resultado::MostraProdutos));
    const QList<QVariantMap> produtos = definicao.Produtos();
    QCOMPARE(produtos.size(), quantidades.size());
    // The new products have no count yet, so closing is refused.
    QVERIFY(!definicao.PodeFechar());

    // Typed counts are refused below 1 while the validation is on; the stored ones are what closing sees.
    const int seq = produtos.first().value("SEQ_PLANO").toInt();
    // DefineQuantidade refuses 0 and writes 7 to the table.
    QVERIFY(!definicao.DefineQuantidade(seq, 0));
    QVERIFY(definicao.DefineQuantidade(seq, 7));
    QCOMPARE(cenario
                 .consulta(QStringLiteral(
                               "SELECT QT_BENEFICIARIO_INFORMADO_OPER FROM TB_PLANOS WHERE SEQ_PLANO = ?"),
                           {seq})
                 .first()
                 .value("QT_BENEFICIARIO_INFORMADO_OPER")
                 .toInt(),
             7);
    // The counts are written straight to the table, bypassing DefineQuantidade, so PodeFechar is
    // tested on values it would refuse, such as 0, -1 and NULL.
    for (int i = 0; i < produtos.size(); ++i)
        cenario.demo.exec(
            QStringLiteral("UPDATE TB_PLANOS SET QT_BENEFICIARIO_INFORMADO_OPER = ? WHERE SEQ_PLANO = ?"),
            {quantidades[i], produtos[i].value("SEQ_PLANO")});
    cenario.respostas.messages.clear();

    // Closing succeeds only when no error is expected, and a refusal shows exactly one error
    // message.
    QCOMPARE(definicao.PodeFechar(), erroFechamento.isEmpty());
    QCOMPARE(cenario.respostas.textos(Prompter::Kind::Error),
             erroFechamento.isEmpty() ? QStringList() : QStringList{erroFechamento});
}

QTEST_GUILESS_MAIN(TestDefinicaoProduto)
#include "tst_definicaoproduto.moc"
