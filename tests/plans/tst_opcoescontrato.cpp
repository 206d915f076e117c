/*
 * Drives the OpcoesContrato dialog model over a ContextoAdequacao prepared as the product
 * definition leaves it, for the segmentation or the contract attribute. The model offers three
 * option places with captions and visibility, takes ticks through Marca, and on Confirma either
 * writes the chosen codes into the context's option slots and DuasContratacoes or refuses with one
 * information message through the prompter. Cancela clears the carried values and switches in the
 * context. The tests cover captions and title, the tick rules, the slots after confirmation, and
 * cancellation.
 */
#include <QtTest>

#include "plans/ContextoAdequacao.h"
#include "plans/OpcoesContrato.h"
#include "support/ScriptedPrompter.h"

using Atributo = OpcoesContrato::Atributo;

namespace {

// One scenario. The defaults describe a contract case on lot 1 with nothing carried over, and the
// two builders below fill only the fields their attribute uses.
struct Caso {
    Atributo atributo = Atributo::Contratacao;
    int lote = 1;
    int segmentacaoAnterior = 0;
    int contratacaoAnterior = 0;
    bool autogestao = false;
    bool semOperacao = false;
};

// The adaptation state as the product definition leaves it before it opens the dialog.
ContextoAdequacao contextoDe(const Caso &caso)
{
    ContextoAdequacao c;
    c.CodigoLote = caso.lote;
    c.SegmentacaoAnterior = caso.segmentacaoAnterior;
    c.ContratacaoAnterior = caso.contratacaoAnterior;
    c.OperadoraAutogestao = caso.autogestao ? QStringLiteral("S") : QStringLiteral("N");
    c.SemOperacao = caso.semOperacao;
    // Only the switch of the attribute under test is on, so confirma can tell whether Confirma
    // turned it off.
    c.SoSegmentacao = caso.atributo == Atributo::Segmentacao;
    c.SoContratacao = caso.atributo == Atributo::Contratacao;
    c.AlteraContratacao = c.AlteraAbrangencia = true;
    // Cancelado starts as "S" so legendas can see that opening the dialog resets it to "N".
    c.Cancelado = QStringLiteral("S");
    return c;
}

Caso segmentacao(int anterior, int lote = 1)
{
    // Aggregate order follows Caso's members: attribute, lot, old segmentation, old contract,
    // self-managed, not operated.
    return {Atributo::Segmentacao, lote, anterior, 0, false, false};
}

Caso contratacao(int anterior, bool autogestao = false, bool semOperacao = false)
{
    return {Atributo::Contratacao, 1, 0, anterior, autogestao, semOperacao};
}

} // namespace

// Needed so Caso can sit in a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(Caso)

class TestOpcoesContrato : public QObject {
    Q_OBJECT

private slots:
    void legendas_data();
    void legendas();
    void confirma_data();
    void confirma();
    void marcacao_data();
    void marcacao();
    void cancela();
};

void TestOpcoesContrato::legendas_data()
{
    QTest::addColumn<Caso>("caso");
    QTest::addColumn<QStringList>("legendas"); // hidden options empty

    // Each row lists the three places in order, with a hidden place written as an empty string.
    QTest::newRow("segmentation, old 9")
        << segmentacao(9) << QStringList{"Hospitalar Com Obstetrícia", "Hospitalar Sem Obstetrícia", ""};
    QTest::newRow("segmentation, old 12")
        << segmentacao(12)
        << QStringList{"Ambul. + Hospitalar com Obstetrícia", "Ambul. + Hospitalar sem Obstetrícia", ""};
    QTest::newRow("segmentation, old 15") << segmentacao(15)
                                          << QStringList{"Hospitalar Com Obstetrícia + Odontologia",
                                                         "Hospitalar Sem Obstetrícia + Odontologia", ""};
    // Lot 50 shows one caption even over an old 12, and hides the other two places.
    QTest::newRow("segmentation, lot 50") << segmentacao(12, 50) << QStringList{"Odontológico", "", ""};
    QTest::newRow("contract, old 4") << contratacao(4)
                                     << QStringList{"Individual ou Familiar", "Coletivo Empresarial", ""};
    // For old 4 and 5, being self-managed hides the first place and leaves its gap. For old 7 and
    // old 1 the two collective captions fill the first two places instead.
    QTest::newRow("contract, old 4, self-managed")
        << contratacao(4, true) << QStringList{"", "Coletivo Empresarial", ""};
    QTest::newRow("contract, old 5") << contratacao(5)
                                     << QStringList{"Individual ou Familiar", "Coletivo por Adesão", ""};
    QTest::newRow("contract, old 5, self-managed")
        << contratacao(5, true) << QStringList{"", "Coletivo por Adesão", ""};
    QTest::newRow("contract, old 6") << contratacao(6)
                                     << QStringList{"Coletivo Empresarial", "Coletivo por Adesão", ""};
    QTest::newRow("contract, old 6, self-managed")
        << contratacao(6, true) << QStringList{"Coletivo Empresarial", "Coletivo por Adesão", ""};
    QTest::newRow("contract, old 7") << contratacao(7)
                                     << QStringList{"Individual ou Familiar", "Coletivo Empresarial",
                                                    "Coletivo por Adesão"};
    QTest::newRow("contract, old 7, self-managed")
        << contratacao(7, true) << QStringList{"Coletivo Empresarial", "Coletivo por Adesão", ""};
    QTest::newRow("contract, old 1, self-managed")
        << contratacao(1, true) << QStringList{"Coletivo Empresarial", "Coletivo por Adesão", ""};
}

void TestOpcoesContrato::legendas()
{
    QFETCH(Caso, caso);
    QFETCH(QStringList, legendas);

    ContextoAdequacao c = contextoDe(caso);
    OpcoesContrato opcoes(caso.atributo, c);

    QStringList visiveis;
    // A hidden option counts as an empty string whatever legend it holds, so the comparison sees
    // only what the dialog would show.
    for (const OpcoesContrato::Opcao &opcao : opcoes.opcoes())
        visiveis << (opcao.visivel ? opcao.legenda : QString());
    QCOMPARE(visiveis, legendas);
    QCOMPARE(opcoes.titulo(), caso.atributo == Atributo::Segmentacao
                                  ? QStringLiteral("Segmentação Assistencial - Opções Disponíveis")
                                  : QStringLiteral("Contratação - Opções Disponíveis"));
    // Showing the dialog starts with nothing ticked and the cancel mark cleared.
    QVERIFY(!opcoes.marcada(0) && !opcoes.marcada(1) && !opcoes.marcada(2));
    QCOMPARE(c.Cancelado, QStringLiteral("N"));
}

void TestOpcoesContrato::confirma_data()
{
    QTest::addColumn<Caso>("caso");
    QTest::addColumn<QList<int>>("marcadas");
    QTest::addColumn<QString>("recusa");     // the message of a refused confirmation
    QTest::addColumn<QStringList>("opcoes"); // segmentation A, B; contract A, B, C; DuasContratacoes

    // Slots before the choice: segmentation "6"/"7"; contract "1"/"2"/"3" (self-managed: as prepared).
    const QString nada;
    // A segmentation choice writes its code into both segmentation slots: the first option gives 6
    // and 6, the second gives 7 and 7. The contract slots stay 1, 2, 3.
    QTest::newRow("segmentation, first")
        << segmentacao(12) << QList<int>{0} << nada << QStringList{"6", "6", "1", "2", "3", "N"};
    QTest::newRow("segmentation, second")
        << segmentacao(12) << QList<int>{1} << nada << QStringList{"7", "7", "1", "2", "3", "N"};
    // Lot 50 over an old 8 confirms without changing either segmentation slot.
    QTest::newRow("segmentation, lot 50 and old 8 keeps both slots")
        << segmentacao(8, 50) << QList<int>{0} << nada << QStringList{"6", "7", "1", "2", "3", "N"};
    // A confirmation with no tick is refused, and every slot keeps its prepared code.
    QTest::newRow("segmentation, none")
        << segmentacao(9) << QList<int>{} << "Escolha uma das opções disponíveis."
        << QStringList{"6", "7", "1", "2", "3", "N"};
    // A single contract choice traced through the slots: old 4 second puts 2 into A, and old 5
    // first puts 1 into B. In both cases A and B then hold the same code.
    QTest::newRow("old 4, second") << contratacao(4) << QList<int>{1} << nada
                                   << QStringList{"6", "7", "2", "2", "3", "N"};
    QTest::newRow("old 5, first") << contratacao(5) << QList<int>{0} << nada
                                  << QStringList{"6", "7", "1", "1", "3", "N"};
    QTest::newRow("old 6, none") << contratacao(6) << QList<int>{} << "Escolha uma das opções disponíveis."
                                 << QStringList{"6", "7", "1", "2", "3", "N"};
    QTest::newRow("old 4, self-managed, second")
        << contratacao(4, true) << QList<int>{1} << nada << QStringList{"6", "7", "2", "2", "3", "N"};
    QTest::newRow("old 1, self-managed, first")
        << contratacao(1, true) << QList<int>{0} << nada << QStringList{"6", "7", "1", "1", "3", "N"};
    QTest::newRow("old 7, first") << contratacao(7) << QList<int>{0} << nada
                                  << QStringList{"6", "7", "1", "1", "3", "N"};
    QTest::newRow("old 7, second") << contratacao(7) << QList<int>{1} << nada
                                   << QStringList{"6", "7", "2", "2", "3", "N"};
    // A third-option choice puts 3 into A and leaves B at 2, unlike the first and second choices,
    // which make A and B equal.
    QTest::newRow("old 7, third") << contratacao(7) << QList<int>{2} << nada
                                  << QStringList{"6", "7", "3", "2", "3", "N"};
    // Two ticks set DuasContratacoes to "S". First and third keep A at 1 and put 3 into B. Second
    // and third put 3 into A and keep 2 in B.
    QTest::newRow("old 7, first and second")
        << contratacao(7) << QList<int>{0, 1} << nada << QStringList{"6", "7", "1", "2", "3", "S"};
    QTest::newRow("old 7, first and third")
        << contratacao(7) << QList<int>{0, 2} << nada << QStringList{"6", "7", "1", "3", "3", "S"};
    QTest::newRow("old 7, second and third")
        << contratacao(7) << QList<int>{1, 2} << nada << QStringList{"6", "7", "3", "2", "3", "S"};
    QTest::newRow("old 7, none") << contratacao(7) << QList<int>{}
                                 << "Escolha uma ou duas das opções disponíveis."
                                 << QStringList{"6", "7", "1", "2", "3", "N"};
    // A plan not operated asks for exactly one option, so its refusal text differs from the "one
    // or two" text of an operated old 7.
    QTest::newRow("old 7 not operated, none")
        << contratacao(7, false, true) << QList<int>{} << "Escolha apenas uma das opções disponíveis."
        << QStringList{"6", "7", "1", "2", "3", "N"};
    // A plan not operated keeps only the later of two ticks. Ticking 0 then 2 therefore confirms
    // like a single third choice, with DuasContratacoes staying "N".
    QTest::newRow("old 7 not operated keeps one of two ticks")
        << contratacao(7, false, true) << QList<int>{0, 2} << nada
        << QStringList{"6", "7", "3", "2", "3", "N"};
}

void TestOpcoesContrato::confirma()
{
    QFETCH(Caso, caso);
    QFETCH(QList<int>, marcadas);
    QFETCH(QString, recusa);
    QFETCH(QStringList, opcoes);

    // The test reads the shown messages from prompter.messages, and an accepted confirmation must
    // leave that list empty.
    ScriptedPrompter prompter;
    ContextoAdequacao c = contextoDe(caso);
    // Each slot starts as a code followed by its caption. The results are read back as numbers
    // through codigoSegmentacao and codigoContrato, so the expectations are stated as codes.
    c.OpcaoSegmentacaoA = QStringLiteral("6 Ambulatorial + Hospitalar com Obstetrícia");
    c.OpcaoSegmentacaoB = QStringLiteral("7 Ambulatorial + Hospitalar sem Obstetrícia");
    c.OpcaoContratacaoA = QStringLiteral("1 Individual ou Familiar");
    c.OpcaoContratacaoB = QStringLiteral("2 Coletivo Empresarial");
    c.OpcaoContratacaoC = QStringLiteral("3 Coletivo por Adesão");
    OpcoesContrato dialogo(caso.atributo, c);
    for (int indice : marcadas)
        dialogo.Marca(indice, true);

    // Confirma returns true exactly when the row expects no refusal message.
    QCOMPARE(dialogo.Confirma(), recusa.isEmpty());

    QCOMPARE(prompter.messages.size(), recusa.isEmpty() ? 0 : 1);
    if (!recusa.isEmpty()) {
        QCOMPARE(prompter.messages.first().text, recusa);
        QCOMPARE(prompter.messages.first().kind, Prompter::Kind::Information);
    }
    const QStringList resultado{QString::number(ContextoAdequacao::codigoSegmentacao(c.OpcaoSegmentacaoA)),
                                QString::number(ContextoAdequacao::codigoSegmentacao(c.OpcaoSegmentacaoB)),
                                QString::number(ContextoAdequacao::codigoContrato(c.OpcaoContratacaoA)),
                                QString::number(ContextoAdequacao::codigoContrato(c.OpcaoContratacaoB)),
                                QString::number(ContextoAdequacao::codigoContrato(c.OpcaoContratacaoC)),
                                c.DuasContratacoes};
    QCOMPARE(resultado, opcoes);
    // A confirmed choice is applied once: its switch is off afterwards.
    const bool chave = caso.atributo == Atributo::Segmentacao ? c.SoSegmentacao : c.SoContratacao;
    // A refused confirmation leaves the switch on, so the choice can still be made.
    QCOMPARE(chave, !recusa.isEmpty());
}

void TestOpcoesContrato::marcacao_data()
{
    QTest::addColumn<Caso>("caso");
    QTest::addColumn<QList<int>>("cliques"); // option index ticked, or -1 - index to untick
    QTest::addColumn<QList<bool>>("marcadas");

    // Old 4 allows one tick, so ticking 1 gives up 0.
    QTest::newRow("one at a time") << contratacao(4) << QList<int>{0, 1} << QList<bool>{false, true, false};
    // The segmentation still takes one tick at a time even though marcacao sets the old contract
    // to 7.
    QTest::newRow("segmentation of an old 7 plan")
        << segmentacao(12) << QList<int>{0, 1} << QList<bool>{false, true, false};
    QTest::newRow("old 7 keeps two") << contratacao(7) << QList<int>{0, 2} << QList<bool>{true, false, true};
    // With two already ticked, a third tick makes the earliest one give way, leaving 1 and 2.
    QTest::newRow("old 7, a third tick gives up another")
        << contratacao(7) << QList<int>{0, 1, 2} << QList<bool>{false, true, true};
    // The clicks 0, 1, -1 tick 0, tick 1, then untick 0, because -1 - (-1) is 0.
    QTest::newRow("old 7, untick") << contratacao(7) << QList<int>{0, 1, -1}
                                   << QList<bool>{false, true, false};
    QTest::newRow("old 7 not operated, one at a time")
        << contratacao(7, false, true) << QList<int>{0, 2} << QList<bool>{false, false, true};
}

void TestOpcoesContrato::marcacao()
{
    QFETCH(Caso, caso);
    QFETCH(QList<int>, cliques);
    QFETCH(QList<bool>, marcadas);

    ContextoAdequacao c = contextoDe(caso);
    // Cases with no old contract, which includes every segmentation row, get 7, the contract value
    // that allows two ticks.
    c.ContratacaoAnterior = caso.contratacaoAnterior ? caso.contratacaoAnterior : 7;
    OpcoesContrato opcoes(caso.atributo, c);
    for (int clique : cliques)
        opcoes.Marca(clique >= 0 ? clique : -1 - clique, clique >= 0);

    QCOMPARE((QList<bool>{opcoes.marcada(0), opcoes.marcada(1), opcoes.marcada(2)}), marcadas);
}

void TestOpcoesContrato::cancela()
{
    // Switches beyond those of the attribute are turned on so the checks can see which ones
    // Cancela clears and which one it leaves.
    ContextoAdequacao c = contextoDe(segmentacao(12));
    c.ContratacaoAnterior = 7;
    c.SoContratacao = true;
    c.AlteraSegmentacao = true;
    OpcoesContrato opcoes(Atributo::Segmentacao, c);

    opcoes.Cancela();

    // Cancela zeroes both carried codes, not only the segmentation one.
    QCOMPARE(c.SegmentacaoAnterior, 0);
    QCOMPARE(c.ContratacaoAnterior, 0);
    QVERIFY(!c.SoSegmentacao && !c.SoContratacao);
    QVERIFY(!c.AlteraContratacao && !c.AlteraAbrangencia);
    QVERIFY(c.AlteraSegmentacao); // the segmentation flag is left as it was
    QCOMPARE(c.Cancelado, QStringLiteral("S"));
}

QTEST_GUILESS_MAIN(TestOpcoesContrato)
#include "tst_opcoescontrato.moc"
