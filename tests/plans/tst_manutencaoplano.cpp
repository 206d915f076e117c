/*
 * Qt Test cases for ManutencaoPlano, run against the database that DemoModules sets up. They cover
 * which plans the maintenance list shows, the colour and texts of its rows, the count text, edit
 * permission, and copying and deleting plans. Each test builds its own Cenario, which ties a
 * ManutencaoPlano to the connection and holds a ScriptedPrompter. Answers are queued on that
 * prompter before a call that asks a question, and the messages it recorded are compared
 * afterwards. Effects are checked by counting rows with plain SQL. The failure cases add a trigger
 * that aborts midway, then check that no rows changed and no transaction is left open.
 */
#include <QtTest>

#include "data/TDmConexao.h"
#include "data/modules/SqlRows.h"
#include "plans/ManutencaoPlano.h"
#include "support/DemoModules.h"
#include "support/ScriptedPrompter.h"

namespace {

// Prompt texts compared exactly against what the prompter recorded, so any change to the wording
// shown by ManutencaoPlano must be matched here.
const QString ConfirmaCopia = QStringLiteral("Confirma a cópia do plano selecionado?");
const QString Copiado = QStringLiteral("O plano foi copiado com sucesso.");
const QString ConfirmaExclusao = QStringLiteral("Confirma a exclusão do Plano?");

// Every table that excluiCopia expects to hold no rows of a deleted copy; linhas filters each one
// on SEQ_PLANO, so any table added here needs that column.
const QStringList TabelasDoPlano{
    QStringLiteral("RL_PLANO_CLAUSULA"),     QStringLiteral("RL_PLANOS_MUNICIPIO"),
    QStringLiteral("RL_PLANOS_SERV_OPC"),    QStringLiteral("RL_PLANOS_TIPO_COBERTURA"),
    QStringLiteral("RL_PLANOS_UF"),          QStringLiteral("RL_PLANOS_NOTA_TECNICA"),
    QStringLiteral("RL_PLANOS_ESTAB_SAUDE"), QStringLiteral("RL_PLANOS_TAXA"),
    QStringLiteral("TB_PLANOS_PROTOCOLOS"),  QStringLiteral("TB_PLANOS")};

// Fresh fixture per test or data row, so changes made by one case are applied only to the database
// of that case.
struct Cenario {
    DemoModules modulos;
    // Built from modulos in its initializer, so modulos must stay declared above it because
    // members are initialized in declaration order.
    ManutencaoPlano manutencao{modulos.demo.conexao(), modulos.reqInfo};
    ScriptedPrompter prompter;

    // Reads one value through the same connection the code under test uses, so the checks see what
    // that code wrote.
    QVariant valor(const QString &sql, const QVariantList &params = {})
    {
        return SqlRows::value(modulos.demo.conexao().ADOConnection(), sql, params);
    }
    int linhas(const QString &tabela, int seqPlano)
    {
        // The table name is spliced in with arg because a placeholder can bind only values, not
        // identifiers; only the sequence is bound.
        return valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE SEQ_PLANO = ?").arg(tabela), {seqPlano}).toInt();
    }
    int planos() { return valor(QStringLiteral("SELECT COUNT(*) FROM TB_PLANOS")).toInt(); }
    PlanoManutencao linha(int seqPlano)
    {
        for (const PlanoManutencao &plano : manutencao.TodosPlanos()) {
            if (plano.SEQ_PLANO == seqPlano)
                return plano;
        }
        // qFatal does not return and aborts the whole run, which is why no value follows the loop.
        qFatal("plan %d is not in TB_PLANOS", seqPlano);
    }
    // Keeps only the texts in the order they were shown, so a comparison checks the sequence of
    // prompts as well as their wording.
    QStringList mensagens() const
    {
        QStringList textos;
        for (const ScriptedPrompter::Shown &mensagem : prompter.messages)
            textos << mensagem.text;
        return textos;
    }
    // Yes to the question, and the plan copied.
    int copia(int seqPlano)
    {
        // Queued before the call because Copia asks for confirmation while it runs.
        prompter.answers.enqueue(Prompter::Yes);
        return manutencao.Copia(linha(seqPlano));
    }
};

// Keeps list order, so a QCOMPARE against it checks both which plans are listed and their order.
QList<int> sequencias(const QList<PlanoManutencao> &planos)
{
    QList<int> valores;
    for (const PlanoManutencao &plano : planos)
        valores << plano.SEQ_PLANO;
    return valores;
}

} // namespace

// Each slot ending in _data feeds rows to the slot of the same name through QFETCH.
class TestManutencaoPlano : public QObject {
    Q_OBJECT

private slots:
    void planos_data();
    void planos();
    void colunasDaLista();
    void contagem_data();
    void contagem();
    void edita();
    void copiaDuasVezes();
    void copiaRecusada_data();
    void copiaRecusada();
    void copiaQueFalhaNaoDeixaNada();
    void excluiCopia_data();
    void excluiCopia();
    void exclusaoRecusada_data();
    void exclusaoRecusada();
    void exclusaoQueFalhaNaoApagaNada();
};

void TestManutencaoPlano::planos_data()
{
    // alteracao is an SQL statement run on the demo before listing, with empty meaning none;
    // esperados is the exact list order, in which split products 18 and 19 come before 17.
    QTest::addColumn<QString>("alteracao");
    QTest::addColumn<QList<int>>("esperados");
    // The demo: lots asking for adaptation, lot 99 of a transferred and a cancelled plan and the
    // processed plan 16 stay out; its split products 18 and 19 are in.
    const QList<int> demo{5, 12, 14, 15, 18, 19, 17};
    QTest::newRow("demo") << QString() << demo;
    // Each row changes one condition. Removing the lot row of plan 1 or clearing LG_SEM_ALT on
    // plan 2 brings that plan in, at the front. Setting LG_REG_PROC on plan 5 or cancelling plan
    // 14 takes it out. Cancelling split product 19 leaves it listed, while clearing its contract
    // type removes it. Coverage code 77 removes plan 12.
    QTest::newRow("plan without lot row") << "DELETE FROM TA_CONTROLE_LOTE WHERE SEQ_PLANO = 1"
                                          << QList<int>{1, 5, 12, 14, 15, 18, 19, 17};
    QTest::newRow("lot flag not set") << "UPDATE TA_CONTROLE_LOTE SET LG_SEM_ALT = NULL WHERE SEQ_PLANO = 2"
                                      << QList<int>{2, 5, 12, 14, 15, 18, 19, 17};
    QTest::newRow("processed lot") << "UPDATE TA_CONTROLE_LOTE SET LG_REG_PROC = 'S' WHERE SEQ_PLANO = 5"
                                   << QList<int>{12, 14, 15, 18, 19, 17};
    QTest::newRow("cancelled plan") << "UPDATE TB_PLANOS SET TP_SITUACAO = 'C' WHERE SEQ_PLANO = 14"
                                    << QList<int>{5, 12, 15, 18, 19, 17};
    QTest::newRow("cancelled split product stays")
        << "UPDATE TB_PLANOS SET TP_SITUACAO = 'C' WHERE SEQ_PLANO = 19" << demo;
    QTest::newRow("contract type missing") << "UPDATE TB_PLANOS SET CD_TIPO_CONTRATO = NULL WHERE SEQ_PLANO = 19"
                                           << QList<int>{5, 12, 14, 15, 18, 17};
    QTest::newRow("coverage unknown") << "UPDATE TB_PLANOS SET CD_ABRANGENCIA = 77 WHERE SEQ_PLANO = 12"
                                      << QList<int>{5, 14, 15, 18, 19, 17};
}

void TestManutencaoPlano::planos()
{
    QFETCH(QString, alteracao);
    QFETCH(QList<int>, esperados);
    // Each data row builds its own Cenario before applying its change.
    Cenario cenario;
    if (!alteracao.isEmpty())
        cenario.modulos.demo.exec(alteracao);
    QCOMPARE(sequencias(cenario.manutencao.Planos()), esperados);
}

void TestManutencaoPlano::colunasDaLista()
{
    Cenario cenario;
    // A missing sequence yields a default-constructed PlanoManutencao from value, so an absent
    // plan fails the comparisons below instead of crashing.
    QMap<int, PlanoManutencao> porSequencia;
    for (const PlanoManutencao &plano : cenario.manutencao.Planos())
        porSequencia.insert(plano.SEQ_PLANO, plano);

    // Plan 12 is the sent plan in the demo: "Sim", the sent colour, and -1 for the split sequence
    // used in editing, while split product 19 reports 2.
    const PlanoManutencao enviado = porSequencia.value(12);
    QCOMPARE(enviado.textoEnviado(), QStringLiteral("Sim"));
    QCOMPARE(enviado.cor(), PlanoManutencao::Cor::Enviado);
    QCOMPARE(enviado.sqDesdobramentoEdicao(), -1);
    QVERIFY(!enviado.DE_TIPO_CONTRATO.isEmpty() && !enviado.DE_SEGMENTACAO.isEmpty() &&
            !enviado.DE_ABRANGENCIA.isEmpty());
    QCOMPARE(porSequencia.value(17).cor(), PlanoManutencao::Cor::Normal);
    QCOMPARE(porSequencia.value(17).textoEnviado(), QStringLiteral("Não"));
    QCOMPARE(porSequencia.value(5).cor(), PlanoManutencao::Cor::Inconsistente);
    QCOMPARE(porSequencia.value(19).sqDesdobramentoEdicao(), 2);
    QVERIFY(!porSequencia.value(19).copia());
}

void TestManutencaoPlano::contagem_data()
{
    QTest::addColumn<int>("quantidade");
    QTest::addColumn<QString>("texto");
    // The texts are compared exactly, including the trailing space after "8 Planos".
    QTest::newRow("none") << 0 << "Nenhum Plano";
    QTest::newRow("one") << 1 << "1 Plano";
    QTest::newRow("several") << 8 << "8 Planos ";
}

void TestManutencaoPlano::contagem()
{
    QFETCH(int, quantidade);
    QFETCH(QString, texto);
    QCOMPARE(ManutencaoPlano::Contagem(quantidade), texto);
}

void TestManutencaoPlano::edita()
{
    Cenario cenario;
    // A null row gives Nenhuma; the empty message check below covers both this call and the call
    // for open plan 17.
    QCOMPARE(ManutencaoPlano::Edita(nullptr), ManutencaoPlano::Edicao::Nenhuma);
    const PlanoManutencao aberto = cenario.linha(17);
    QCOMPARE(ManutencaoPlano::Edita(&aberto), ManutencaoPlano::Edicao::Alteravel);
    QVERIFY(cenario.prompter.messages.isEmpty());

    const PlanoManutencao enviado = cenario.linha(12);
    // The sent plan is opened read-only, and the refusal is shown as an information message.
    QCOMPARE(ManutencaoPlano::Edita(&enviado), ManutencaoPlano::Edicao::SomenteLeitura);
    QCOMPARE(cenario.mensagens(), QStringList{QStringLiteral("Plano já enviado à KDV não pode ser Editado.")});
    QCOMPARE(cenario.prompter.messages.first().kind, Prompter::Kind::Information);
}

// The split product 18 carries coverage states, optional services, coverage kinds, clauses and a
// technical note; the copies take all but the note, and the second copy follows the first.
void TestManutencaoPlano::copiaDuasVezes()
{
    Cenario cenario;
    // Marks the source with values the copy must drop (registration date, return file) and values
    // it must keep (consistency flag, informed beneficiary count).
    cenario.modulos.demo.exec(QStringLiteral(
        "UPDATE TB_PLANOS SET DT_REGISTRO = '2009-01-02 00:00:00', NM_ARQ_RETORNO = 'Qelm-x.xml', "
        "LG_CONSISTENTE = 'S', QT_BENEFICIARIO_INFORMADO_OPER = 40 WHERE SEQ_PLANO = 18"));
    const int primeira = cenario.copia(18);
    const int segunda = cenario.copia(18);
    // Copies take the next free sequences in order, 20 and then 21.
    QCOMPARE(primeira, 20);
    QCOMPARE(segunda, 21);
    QCOMPARE(cenario.mensagens(), (QStringList{ConfirmaCopia, Copiado, ConfirmaCopia, Copiado}));

    const QVariantMap copia = SqlRows::first(cenario.modulos.demo.conexao().ADOConnection(),
                                             QStringLiteral("SELECT * FROM TB_PLANOS WHERE SEQ_PLANO = ?"), {segunda});
    // Each copy of the same registration takes the next split sequence: the first gets 51, the
    // second 52.
    QCOMPARE(copia.value(QStringLiteral("SQ_DESDOBRAMENTO")).toInt(), 52);
    QCOMPARE(copia.value(QStringLiteral("NR_REG_PLANO")).toString(), QStringLiteral("452116991"));
    QCOMPARE(copia.value(QStringLiteral("NM_PLANO")).toString(), QStringLiteral("Master Empresarial"));
    QCOMPARE(copia.value(QStringLiteral("LG_CONSISTENTE")).toString(), QStringLiteral("S"));
    QCOMPARE(copia.value(QStringLiteral("QT_BENEFICIARIO_INFORMADO_OPER")).toInt(), 40);
    QCOMPARE(copia.value(QStringLiteral("CD_STATUS_ENVIO")).toInt(), 0);
    // toInt turns null into 0 too, so only this isNull check shows that the status is stored as 0
    // rather than left empty.
    QVERIFY(!copia.value(QStringLiteral("CD_STATUS_ENVIO")).isNull());
    // Fields tied to sending and situation are left null on the copy.
    for (const char *vazia : {"DT_REGISTRO", "NM_ARQ_RETORNO", "TP_SITUACAO", "NR_PROTOCOLO_REGISTRO"})
        QVERIFY2(copia.value(QLatin1String(vazia)).isNull(), vazia);
    QCOMPARE(cenario.valor(QStringLiteral("SELECT SQ_DESDOBRAMENTO FROM TB_PLANOS WHERE SEQ_PLANO = ?"), {primeira})
                 .toInt(),
             51);

    for (const char *tabela : {"RL_PLANOS_UF", "RL_PLANOS_SERV_OPC", "RL_PLANOS_TIPO_COBERTURA", "RL_PLANO_CLAUSULA"}) {
        // Requiring rows on the source keeps the equality below from passing as 0 equals 0.
        QVERIFY(cenario.linhas(QLatin1String(tabela), 18) > 0);
        QCOMPARE(cenario.linhas(QLatin1String(tabela), segunda), cenario.linhas(QLatin1String(tabela), 18));
    }
    // The technical note is the one link the copy leaves out.
    QCOMPARE(cenario.linhas(QStringLiteral("RL_PLANOS_NOTA_TECNICA"), 18), 1);
    QCOMPARE(cenario.linhas(QStringLiteral("RL_PLANOS_NOTA_TECNICA"), segunda), 0);
    // Every copied state row carries the source registration and operator codes, so this count
    // must equal the source's.
    QCOMPARE(cenario.valor(QStringLiteral("SELECT COUNT(*) FROM RL_PLANOS_UF WHERE SEQ_PLANO = ? "
                                          "AND NR_REG_PLANO = '452116991' AND CD_OPER = '123455'"),
                           {segunda})
                 .toInt(),
             cenario.linhas(QStringLiteral("RL_PLANOS_UF"), 18));
    // The copies are listed after the split products of their registration.
    const QList<int> lista = sequencias(cenario.manutencao.Planos());
    // Copies are placed right after the split products of their registration, not at the end of
    // the list.
    QCOMPARE(lista.mid(lista.indexOf(18), 4), (QList<int>{18, 19, 20, 21}));
}

void TestManutencaoPlano::copiaRecusada_data()
{
    QTest::addColumn<QString>("alteracao");
    QTest::addColumn<int>("seqPlano");
    QTest::addColumn<QStringList>("mensagens");
    // Refused before any question: plan 14 as a product of a split, plan 12 as sent, and plan 13
    // after its status is set to 2, which gets the same "sent" text.
    QTest::newRow("from a split") << QString() << 14
                                  << QStringList{QStringLiteral("Este plano não pode ser copiado pois já é um plano "
                                                                "originario de um desdobramento")};
    const QStringList enviado{QStringLiteral("Este plano não pode ser copiado pois já foi enviado para a KDV")};
    QTest::newRow("sent") << QString() << 12 << enviado;
    QTest::newRow("released for rectification")
        << "UPDATE TB_PLANOS SET CD_STATUS_ENVIO = 2 WHERE SEQ_PLANO = 13" << 13 << enviado;
    // Only here does the plan pass the checks, so the question is shown and refused with No.
    QTest::newRow("answered no") << QString() << 13 << QStringList{ConfirmaCopia};
}

void TestManutencaoPlano::copiaRecusada()
{
    QFETCH(QString, alteracao);
    QFETCH(int, seqPlano);
    QFETCH(QStringList, mensagens);
    Cenario cenario;
    if (!alteracao.isEmpty())
        cenario.modulos.demo.exec(alteracao);
    const int antes = cenario.planos();
    // No is queued for every row; rows refused earlier never read it, as their expected message
    // lists contain no question.
    cenario.prompter.answers.enqueue(Prompter::No);
    QCOMPARE(cenario.manutencao.Copia(cenario.linha(seqPlano)), 0);
    QCOMPARE(cenario.mensagens(), mensagens);
    // An unchanged count shows that no plan row was left behind.
    QCOMPARE(cenario.planos(), antes);
}

void TestManutencaoPlano::copiaQueFalhaNaoDeixaNada()
{
    Cenario cenario;
    // The plan row goes in first; the failure comes with the links, after it.
    cenario.modulos.demo.exec(QStringLiteral(
        "CREATE TRIGGER falha BEFORE INSERT ON RL_PLANOS_SERV_OPC BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
    const int antes = cenario.planos();
    // 0 means no copy; the question was answered Yes, so the failure came after it.
    QCOMPARE(cenario.copia(18), 0);
    QCOMPARE(cenario.mensagens(), (QStringList{ConfirmaCopia, QStringLiteral("Não foi possível criar o novo plano.")}));
    QCOMPARE(cenario.prompter.messages.last().kind, Prompter::Kind::Error);
    // The plan row inserted before the failing link is gone, so the whole copy was rolled back.
    QCOMPARE(cenario.planos(), antes);
    // 20 is the sequence the copy would have taken; none of its links stay.
    QCOMPARE(cenario.linhas(QStringLiteral("RL_PLANOS_UF"), 20), 0);
    QVERIFY(!cenario.modulos.demo.conexao().EmTransacao());
}

void TestManutencaoPlano::excluiCopia_data()
{
    // origem is the plan copied; registrado is the plan whose lot row is marked processed and
    // later checked.
    QTest::addColumn<int>("origem");
    QTest::addColumn<int>("registrado");
    QTest::addColumn<QVariant>("loteDepois");
    // Plan 17 has no split product: once its last copy goes, its lot counts as not processed.
    QTest::newRow("last copy of a plan without splits") << 17 << 17 << QVariant();
    // Copies of split product 18, with the lot of plan 16 marked: deleting both copies leaves that
    // lot processed.
    QTest::newRow("splits remain") << 18 << 16 << QVariant(QStringLiteral("S"));
}

void TestManutencaoPlano::excluiCopia()
{
    QFETCH(int, origem);
    QFETCH(int, registrado);
    QFETCH(QVariant, loteDepois);
    Cenario cenario;
    DemoCopy &demo = cenario.modulos.demo;
    // Marks the lot before copying so the test can see whether deleting copies clears it.
    demo.exec(QStringLiteral("UPDATE TA_CONTROLE_LOTE SET LG_REG_PROC = 'S' WHERE SEQ_PLANO = ?"), {registrado});
    const int primeira = cenario.copia(origem);
    const int segunda = cenario.copia(origem);
    QVERIFY(primeira > 0 && segunda > 0);
    // What the later windows tie to a copy: network, note, fee, and a protocol row.
    for (const QString &tabela : {QStringLiteral("RL_PLANOS_ESTAB_SAUDE (ID_ESTB_SAUD"),
                                  QStringLiteral("RL_PLANOS_NOTA_TECNICA (CD_NOTA"),
                                  QStringLiteral("RL_PLANOS_TAXA (SEQ_TAXA"),
                                  QStringLiteral("RL_PLANOS_UF (CD_UF")}) {
        for (const int copia : {primeira, segunda})
            demo.exec(QStringLiteral("INSERT INTO %1, CD_OPER, SEQ_PLANO, NR_REG_PLANO) "
                                     "SELECT 1, CD_OPER, SEQ_PLANO, NR_REG_PLANO FROM TB_PLANOS WHERE SEQ_PLANO = ?")
                          .arg(tabela),
                      {copia});
    }
    // Only the second copy gets a protocol row, so its deletion must also clear
    // TB_PLANOS_PROTOCOLOS.
    demo.exec(QStringLiteral("INSERT INTO TB_PLANOS_PROTOCOLOS (CD_OPER, SEQ_PLANO, NR_REG_PLANO) "
                             "SELECT CD_OPER, SEQ_PLANO, NR_REG_PLANO FROM TB_PLANOS WHERE SEQ_PLANO = ?"),
              {segunda});
    // Re-reads on each call, so it reports the lot after each deletion.
    const auto lote = [&] {
        return cenario.valor(QStringLiteral("SELECT LG_REG_PROC FROM TA_CONTROLE_LOTE WHERE SEQ_PLANO = ?"),
                             {registrado});
    };

    // Drops the prompts of the two copies so only the deletion's messages are compared.
    cenario.prompter.messages.clear();
    cenario.prompter.answers.enqueue(Prompter::Yes);
    QVERIFY(cenario.manutencao.Exclui(cenario.linha(segunda)));
    QCOMPARE(cenario.mensagens(), QStringList{ConfirmaExclusao});
    for (const QString &tabela : TabelasDoPlano)
        QVERIFY2(cenario.linhas(tabela, segunda) == 0, qPrintable(tabela));
    // Deleting one copy leaves the links of the other copy untouched.
    QCOMPARE(cenario.linhas(QStringLiteral("RL_PLANOS_ESTAB_SAUDE"), primeira), 1);
    // While a copy remains, the lot stays processed.
    QCOMPARE(lote(), QVariant(QStringLiteral("S")));

    cenario.prompter.answers.enqueue(Prompter::Yes);
    QVERIFY(cenario.manutencao.Exclui(cenario.linha(primeira)));
    QCOMPARE(cenario.linhas(QStringLiteral("TB_PLANOS"), primeira), 0);
    // The source plan keeps its links after its copies are deleted.
    QVERIFY(cenario.linhas(QStringLiteral("RL_PLANOS_UF"), origem) > 0);
    // Null is checked apart from the text, since toString of a null value gives an empty string.
    QCOMPARE(lote().isNull(), loteDepois.isNull());
    QCOMPARE(lote().toString(), loteDepois.toString());
}

void TestManutencaoPlano::exclusaoRecusada_data()
{
    QTest::addColumn<int>("seqPlano");
    QTest::addColumn<QString>("alteracao");
    QTest::addColumn<QStringList>("mensagens");
    // Row 20 is the copy of plan 17 made by the test.
    QTest::newRow("split product") << 18 << QString() << QStringList();
    QTest::newRow("registered plan") << 17 << QString() << QStringList();
    QTest::newRow("answered no") << 20 << QString() << QStringList{ConfirmaExclusao};
    QTest::newRow("sent copy") << 20 << "UPDATE TB_PLANOS SET CD_STATUS_ENVIO = 1 WHERE SEQ_PLANO = 20"
                               << QStringList{QStringLiteral("Este plano não pode ser excluído pois já foi "
                                                             "enviado para a KDV")};
}

void TestManutencaoPlano::exclusaoRecusada()
{
    QFETCH(int, seqPlano);
    QFETCH(QString, alteracao);
    QFETCH(QStringList, mensagens);
    Cenario cenario;
    // Every row first copies plan 17, which takes sequence 20, and the alteration is applied to
    // that copy afterwards.
    QCOMPARE(cenario.copia(17), 20);
    if (!alteracao.isEmpty())
        cenario.modulos.demo.exec(alteracao);
    // Clears the copy's prompts so only the deletion's messages remain.
    cenario.prompter.messages.clear();
    const int antes = cenario.planos();
    cenario.prompter.answers.enqueue(Prompter::No);
    QVERIFY(!cenario.manutencao.Exclui(cenario.linha(seqPlano)));
    QCOMPARE(cenario.mensagens(), mensagens);
    QCOMPARE(cenario.planos(), antes);
}

void TestManutencaoPlano::exclusaoQueFalhaNaoApagaNada()
{
    Cenario cenario;
    const int copia = cenario.copia(18);
    // The links go first; the failure comes with the plan row, after them.
    cenario.modulos.demo.exec(QStringLiteral(
        "CREATE TRIGGER falha BEFORE DELETE ON TB_PLANOS BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
    cenario.prompter.messages.clear();
    cenario.prompter.answers.enqueue(Prompter::Yes);
    // Returns false after the question was answered Yes, because the deletion failed.
    QVERIFY(!cenario.manutencao.Exclui(cenario.linha(copia)));
    QCOMPARE(cenario.mensagens(), (QStringList{ConfirmaExclusao, QStringLiteral("Não foi possível excluir o plano.")}));
    // The plan row is still there.
    QCOMPARE(cenario.linhas(QStringLiteral("TB_PLANOS"), copia), 1);
    // The links deleted before the failure are back, matching the source again, so everything was
    // rolled back together.
    QCOMPARE(cenario.linhas(QStringLiteral("RL_PLANOS_UF"), copia), cenario.linhas(QStringLiteral("RL_PLANOS_UF"), 18));
    QVERIFY(!cenario.modulos.demo.conexao().EmTransacao());
}

// Generates main without a GUI application; the moc include below is needed because the Q_OBJECT
// class is declared in this source file.
QTEST_GUILESS_MAIN(TestManutencaoPlano)
#include "tst_manutencaoplano.moc"
