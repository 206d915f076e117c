/*
 * Tests the adequacy list: which plans Planos() offers and flags as adapted, how SelecionaPlano
 * accepts or refuses a plan and fills the shared ContextoAdequacao, and what Abre and Sai report.
 * Every test builds a fresh CenarioAdequacao, so the demo data, the scripted prompter and the
 * context start clean. The data-driven test changes tables before and after a plan's row is read
 * and queues prompter answers. It then compares the messages shown, in order, and a compact
 * summary of the context against its expected columns.
 */
#include <QtTest>

#include "CenarioAdequacao.h"

namespace {

// The answers column holds plain ints, so the buttons are stored as ints and turned back into
// Prompter::Button when queued.
const int Y = Prompter::Yes;
const int N = Prompter::No;

const QString Enviado = QStringLiteral("Plano já enviado à KDV não pode ser Adequado.");
const QString SemEstabelecimento =
    QStringLiteral("Não existe nenhum Estabelecimento de Saúde vinculado ao Plano.");
const QString NaoDesdobra = QStringLiteral("Este Plano Não pode ser Desdobrado em outro(s) Plano(s)");
const QString JaAdequado = QStringLiteral("Este plano já foi adequado. Deseja alterá-lo novamente?");
// Completes the financing and bond fields of the split products (SQ_DESDOBRAMENTO > 0) of one
// plan. Without it, that plan is accepted with no question; with it, the plan is asked about again
// as already adapted.
const QString CompletaProdutos = QStringLiteral(
    "UPDATE TB_PLANOS SET CD_TIPO_FINANC = 1, LG_VB_VINCULO_ATIVO = 'S', LG_VB_VINCULO_INATIVO = 'N', "
    "LG_VB_SEM_VINCULO = 'N' WHERE NR_REG_PLANO = '452116991' AND SQ_DESDOBRAMENTO > 0");

// The assignments are inserted as they are; for example, lote(2, "CD_LOTE = 41") yields "UPDATE
// TA_CONTROLE_LOTE SET CD_LOTE = 41 WHERE SEQ_PLANO = 2".
QString lote(int seqPlano, const QString &atribuicoes)
{
    return QStringLiteral("UPDATE TA_CONTROLE_LOTE SET %1 WHERE SEQ_PLANO = %2")
        .arg(atribuicoes)
        .arg(seqPlano);
}

// "flags|previous segmentation|previous contract|previous coverage|SoSegmentacao SoContratacao|lot"
QString resumo(const ContextoAdequacao &c)
{
    // A flag adds its letter only when true, while the two So fields always give S or N. For
    // example, segmentation and contract changes with previous values 12, 7 and 0, neither So flag
    // and lot 1 give "SC|12|7|0|NN|1".
    const auto letra = [](bool valor, QChar sim) { return valor ? QString(sim) : QString(); };
    return letra(c.AlteraSegmentacao, u'S') + letra(c.AlteraContratacao, u'C') +
           letra(c.AlteraAbrangencia, u'A') +
           QStringLiteral("|%1|%2|%3|")
               .arg(c.SegmentacaoAnterior)
               .arg(c.ContratacaoAnterior)
               .arg(c.AbrangenciaAnterior) +
           (c.SoSegmentacao ? u'S' : u'N') + (c.SoContratacao ? u'S' : u'N') +
           QStringLiteral("|%1").arg(c.CodigoLote);
}

} // namespace

class TestListaAdequacao : public QObject {
    Q_OBJECT

private slots:
    void planos();
    void selecionaPlano_data();
    void selecionaPlano();
    void abreComLoteVazio();
    void sai();
};

void TestListaAdequacao::planos()
{
    CenarioAdequacao cenario;
    // Each plan comes back as a map keyed by column name.
    const QList<QVariantMap> planos = cenario.lista.Planos();

    // Lot 99 plans, plans whose lot asks nothing and split products stay out.
    QStringList numeros;
    QStringList adequados;
    for (const QVariantMap &plano : planos) {
        numeros << plano.value("NR_REG_PLANO").toString();
        if (plano.value("ADEQUADO").toBool())
            adequados << plano.value("NR_REG_PLANO").toString();
    }
    // The comparison is ordered, so the list's sort order is checked along with its contents.
    QCOMPARE(numeros, (QStringList{"452101991", "452102999", "452103997", "452104995", "452106991",
                                   "452107999", "452108997", "452109995", "452113997", "452116991"}));
    // One has split products, the other is a discount card.
    QCOMPARE(adequados, (QStringList{"452113997", "452116991"}));

    // One row is checked in full: its Ver columns, its descriptions and its lot.
    const QVariantMap abrangencia = cenario.linha("452109995");
    QCOMPARE(abrangencia.value("Verabrange").toString(), QStringLiteral("S"));
    QCOMPARE(abrangencia.value("VerSegmenta").toString(), QStringLiteral("N"));
    QCOMPARE(abrangencia.value("DE_ABRANGENCIA").toString(),
             QStringLiteral("Outras (abrangência anterior à Lei 9.656)"));
    QCOMPARE(abrangencia.value("DE_SEGMENTACAO").toString(),
             QStringLiteral("Ambulatorial + Hospitalar sem Obstetrícia"));
    QCOMPARE(abrangencia.value("DE_TIPO_CONTRATO").toString(), QStringLiteral("Coletivo Empresarial"));
    QCOMPARE(abrangencia.value("CD_LOTE").toInt(), 7);
}

void TestListaAdequacao::selecionaPlano_data()
{
    QTest::addColumn<QString>("nrRegPlano");
    QTest::addColumn<QStringList>("antes");  // statements before the list is read
    QTest::addColumn<QStringList>("depois"); // statements after the row was taken
    QTest::addColumn<bool>("autogestao");
    QTest::addColumn<QList<int>>("respostas");
    QTest::addColumn<QStringList>("mensagens");
    QTest::addColumn<QString>("contexto"); // empty when refused

    // The empty lists stand for "no statements" and "no messages" in the rows below.
    const QStringList nada;
    const QList<int> semRespostas;
    QTest::newRow("segmentation and contract type")
        << "452106991" << nada << nada << false << semRespostas << nada << "SC|12|7|0|NN|1";
    QTest::newRow("segmentation alone")
        << "452107999" << nada << nada << false << semRespostas << nada << "S|9|0|0|SN|3";
    QTest::newRow("contract type alone")
        << "452108997" << nada << nada << false << semRespostas << nada << "C|0|4|0|NS|5";
    QTest::newRow("coverage alone") << "452109995" << nada << nada << false << semRespostas << nada
                                    << "A|0|0|6|NN|7";
    // Lot 2 asks for a linked establishment; compare the next row, where the plan has none and is
    // refused.
    QTest::newRow("lot 2 with an establishment")
        << "452101991" << nada << nada << false << semRespostas << nada << "S|15|0|0|SN|2";
    QTest::newRow("lot 2 without an establishment")
        << "452102999" << nada << nada << false << semRespostas << QStringList{SemEstabelecimento} << "";
    // Moving plan 2's lot above 39 drops the establishment demand, and the plan is accepted.
    QTest::newRow("lot above 39 needs no establishment")
        << "452102999" << QStringList{lote(2, "CD_LOTE = 41")} << nada << false << semRespostas << nada
        << "C|0|5|0|NS|41";
    QTest::newRow("lot 21 may not split")
        << "452103997" << nada << nada << false << semRespostas << QStringList{NaoDesdobra} << "";
    // Under lot 22, a plan without an establishment is refused for that before the split rule is
    // reached.
    QTest::newRow("lot 22 asks for the establishment first")
        << "452103997" << QStringList{lote(3, "CD_LOTE = 22")} << nada << false << semRespostas
        << QStringList{SemEstabelecimento} << "";
    QTest::newRow("lot 22 with an establishment may not split")
        << "452106991" << QStringList{lote(6, "CD_LOTE = 22")} << nada << false << semRespostas
        << QStringList{NaoDesdobra} << "";
    QTest::newRow("lot 22 may change the coverage")
        << "452106991"
        << QStringList{lote(6, "CD_LOTE = 22, LG_ALT_SEGM = 'N', LG_ALT_CONT = 'N', LG_ALT_ABRA = 'S'")}
        << nada << false << semRespostas << nada << "A|0|0|1|NN|22";
    QTest::newRow("already sent")
        << "452106991" << QStringList{"UPDATE TB_PLANOS SET CD_STATUS_ENVIO = 1 WHERE SEQ_PLANO = 6"} << nada
        << false << semRespostas << QStringList{Enviado} << "";
    // The lot row is deleted only after the plan's row was read, so SelecionaPlano must look the
    // lot up again.
    QTest::newRow("lot row gone")
        << "452106991" << nada << QStringList{"DELETE FROM TA_CONTROLE_LOTE WHERE SEQ_PLANO = 6"} << false
        << semRespostas
        << QStringList{"Não foi encontrado o registro correspondente na tabela TA_LOTE_CONTROLE."} << "";
    QTest::newRow("lot names no change")
        << "452106991" << QStringList{lote(6, "LG_ALT_SEGM = 'N', LG_ALT_CONT = 'N', LG_ALT_ABRA = 'N'")}
        << nada << false << semRespostas << QStringList{"Plano não precisa ser alterado."} << "";
    QTest::newRow("adapted with an incomplete product")
        << "452116991" << nada << nada << false << semRespostas << nada << "SA|12|0|6|NN|1";
    // The same plan as the row above; once its products are complete it is asked about, and Yes
    // accepts it, N below refuses it.
    QTest::newRow("adapted, again") << "452116991" << QStringList{CompletaProdutos} << nada << false
                                    << QList<int>{Y} << QStringList{JaAdequado} << "SA|12|0|6|NN|1";
    QTest::newRow("adapted, not again") << "452116991" << QStringList{CompletaProdutos} << nada << false
                                        << QList<int>{N} << QStringList{JaAdequado} << "";
    QTest::newRow("segmentation code not in the reference table")
        << "452106991" << QStringList{"UPDATE TB_PLANOS SET CD_SEGMENTACAO = 99 WHERE SEQ_PLANO = 6"} << nada
        << false << semRespostas
        << QStringList{"O código de Segmentação Assistencial do plano (99) não consta da tabela de "
                       "referência."}
        << "";
    // A missing coverage code shows as empty parentheses in the message.
    QTest::newRow("coverage code missing")
        << "452106991" << QStringList{"UPDATE TB_PLANOS SET CD_ABRANGENCIA = NULL WHERE SEQ_PLANO = 6"}
        << nada << false << semRespostas
        << QStringList{"O código de Abrangência Geográfica do plano () não consta da tabela de referência."}
        << "";
    QTest::newRow("segmentation with nothing to offer")
        << "452106991" << QStringList{"UPDATE TB_PLANOS SET CD_SEGMENTACAO = 6 WHERE SEQ_PLANO = 6"} << nada
        << false << semRespostas
        << QStringList{"Não há opção de adequação da Segmentação Assistencial deste plano."} << "";
    QTest::newRow("lot 50 offers the dental segmentation")
        << "452104995" << nada << nada << false << semRespostas << nada << "S|8|0|0|SN|50";
    QTest::newRow("contract type with nothing to offer")
        << "452108997" << QStringList{"UPDATE TB_PLANOS SET CD_TIPO_CONTRATO = 2 WHERE SEQ_PLANO = 8"} << nada
        << false << semRespostas << QStringList{"Não há opção de adequação da Contratação deste plano."}
        << "";
    // Only the self-managed operator flag differs, letting the old contract type 1 be accepted.
    QTest::newRow("old type 1 of a self-managed operator")
        << "452108997" << QStringList{"UPDATE TB_PLANOS SET CD_TIPO_CONTRATO = 1 WHERE SEQ_PLANO = 8"} << nada
        << true << semRespostas << nada << "C|0|1|0|NS|5";
}

void TestListaAdequacao::selecionaPlano()
{
    QFETCH(QString, nrRegPlano);
    QFETCH(QStringList, antes);
    QFETCH(QStringList, depois);
    QFETCH(bool, autogestao);
    QFETCH(QList<int>, respostas);
    QFETCH(QStringList, mensagens);
    QFETCH(QString, contexto);

    CenarioAdequacao cenario;
    // The operator flag is set before the call, because SelecionaPlano reads it from the context.
    cenario.contexto.OperadoraAutogestao = autogestao ? QStringLiteral("S") : QStringLiteral("N");
    // What an earlier plan of the session left must not leak into this one.
    cenario.contexto.ContratacaoAnterior = 7;
    // With these values preset, expected summaries like "S|9|0|0|SN|3" prove that the previous
    // contract goes back to 0 and that SoContratacao is recomputed.
    cenario.contexto.SoSegmentacao = cenario.contexto.SoContratacao = true;
    // The antes statements shape the row that is read, while the depois statements change the
    // tables after it was taken.
    for (const QString &sql : antes)
        cenario.demo.exec(sql);
    const QVariantMap plano = cenario.linha(nrRegPlano);
    QVERIFY(!plano.isEmpty());
    for (const QString &sql : depois)
        cenario.demo.exec(sql);
    for (int resposta : respostas)
        cenario.respostas.answers.enqueue(Prompter::Button(resposta));

    // The call must return true exactly when a context summary is expected.
    QCOMPARE(cenario.lista.SelecionaPlano(plano), !contexto.isEmpty());

    QStringList mostradas;
    for (const ScriptedPrompter::Shown &shown : cenario.respostas.messages)
        mostradas << shown.text;
    QCOMPARE(mostradas, mensagens);
    // Every queued answer must have been used, so each expected question was really asked.
    QVERIFY(cenario.respostas.answers.isEmpty());
    // The context is compared only on acceptance; after a refusal its contents are not checked.
    if (!contexto.isEmpty())
        QCOMPARE(resumo(cenario.contexto), contexto);
}

void TestListaAdequacao::abreComLoteVazio()
{
    CenarioAdequacao cenario;
    cenario.contexto.AlteraSegmentacao = cenario.contexto.AlteraAbrangencia = true;
    // Opening clears the change flags left in the context and shows no message while lot rows
    // exist.
    cenario.lista.Abre();
    QVERIFY(cenario.respostas.messages.isEmpty());
    QVERIFY(!cenario.contexto.AlteraSegmentacao && !cenario.contexto.AlteraAbrangencia);

    // With every lot row deleted, opening reports the empty table as an error.
    cenario.demo.exec(QStringLiteral("DELETE FROM TA_CONTROLE_LOTE"));
    cenario.lista.Abre();
    QCOMPARE(cenario.respostas.textos(Prompter::Kind::Error),
             QStringList{"A Tabela de Controle de LOTE/PRODUTO, está VAZIA."});
}

void TestListaAdequacao::sai()
{
    CenarioAdequacao cenario;
    // With lots left unprocessed, leaving warns that an inadequate plan remains; the message keeps
    // its carriage return.
    cenario.lista.Sai();
    QCOMPARE(cenario.respostas.textos(Prompter::Kind::Warning),
             QStringList{"Informação Incompleta.\rPersiste plano com inadequação em "
                         "Contratação/Segmentação Assistencial/Abrangência Geográfica"});

    // Earlier messages are cleared so that the second exit is judged alone.
    cenario.respostas.messages.clear();
    // Once every lot is marked processed, leaving shows nothing.
    cenario.demo.exec(QStringLiteral("UPDATE TA_CONTROLE_LOTE SET LG_REG_PROC = 'S'"));
    cenario.lista.Sai();
    QVERIFY(cenario.respostas.messages.isEmpty());
}

// QTEST_GUILESS_MAIN builds only a QCoreApplication, since no widget is created here.
QTEST_GUILESS_MAIN(TestListaAdequacao)
#include "tst_listaadequacao.moc"
