/*
 * Checks the plan-to-note tie module and the conciliation actions built on it, against the demo
 * database plus a fixture of extra notes and ties. TDmPlanoNota answers queries: which notes a
 * plan may take, which plans a note may take, tie lists with periods, and yes/no questions about
 * ties. ConciliacaoNota uses those answers to add or remove one tie at a time, each in its own
 * transaction. A scripted prompter records the messages shown, and a trigger forces a write
 * failure to show that an error is raised and rolled back.
 */
#include <algorithm>

#include <QtTest>

#include "data/TDmConexao.h"
#include "data/modules/SqlRows.h"
#include "notes_fees/ConciliacaoNota.h"
#include "notes_fees/TDmPlanoNota.h"
#include "platform/QelmError.h"
#include "support/DemoModules.h"
#include "notes_fees/TextosMostrados.h"
#include "support/ScriptedPrompter.h"

namespace {

// The demo operator; the fixture's notes and ties are all written for it.
const QString Operadora = QStringLiteral("123455");
// Registration 452116991: plan 16 is the registered plan (no split sequence), plans 18 and 19 its
// split products 1 and 2. The demo's note 3 has a fixed tie to plan 18.
const QString RegistroMaster = QStringLiteral("452116991");

// The demo's notes: 1 a registration note without ties, 2 fixed to the sent plan 12, 3 fixed to
// plan 18, 4 fixed to plan 1, 5 removable to plan 7. The fixture adds:
//   10 of 452116991 without ties, 11 of 452116991 tied to plan 16, 12 of 452116991 tied to a plan
//   that does not exist, 13 a registration note tied to plan 3, 14 of 452102999 without ties.
struct Conciliacao {
    // Declaration order is initialisation order: planoNota needs modulos, and acoes needs both.
    DemoModules modulos;
    TDmPlanoNota planoNota{modulos.demo.conexao(), modulos.reqInfo.Operadora(), modulos.plano};
    ConciliacaoNota acoes{modulos.demo.conexao(), modulos.plano, planoNota};

    Conciliacao()
    {
        // Note 10 stays untied, the baseline note the registration's plans may take.
        nota(10, RegistroMaster);
        nota(11, RegistroMaster);
        // A removable tie from note 11 to plan 16, the registered plan without a split sequence.
        vincula(16, RegistroMaster, 11, "S");
        nota(12, RegistroMaster);
        // A tie to plan 999, which has no row in TB_PLANOS, so queries that join plans may ignore
        // it.
        vincula(999, RegistroMaster, 12, "S");
        // Note 13's registration is the registration-note marker, and its flag is "S".
        nota(13, TDmPlanoNota::RegistroNota, "S");
        // A fixed ("N") tie from note 13 to plan 3.
        vincula(3, QStringLiteral("452103997"), 13, "N");
        nota(14, QStringLiteral("452102999"));
    }
    // The protocol and file name are derived from the note number, so each fixture note has its
    // own and none counts as a duplicate.
    void nota(int cdNota, const QString &registro, const char *lgRegistro = "N")
    {
        modulos.demo.exec("INSERT INTO TB_NOTA_TECNICA (CD_OPER, CD_NOTA, NR_PROTOCOLO, NM_ARQV, NR_REG_PLANO_NTA, "
                          "ID_ABRG, LG_REGISTRO, LG_NOVO) VALUES (?, ?, ?, ?, ?, 'UNICA', ?, 'S')",
                          {Operadora, cdNota, QString::number(cdNota), QStringLiteral("nota%1.nta").arg(cdNota),
                           registro, QString::fromLatin1(lgRegistro)});
    }
    // LG_ALTERA "S" makes the tie removable and "N" fixed.
    void vincula(int seqPlano, const QString &registro, int cdNota, const char *lgAltera)
    {
        modulos.demo.exec("INSERT INTO RL_PLANOS_NOTA_TECNICA (CD_OPER, CD_NOTA, NR_REG_PLANO, SEQ_PLANO, LG_ALTERA) "
                          "VALUES (?, ?, ?, ?, ?)",
                          {Operadora, cdNota, registro, seqPlano, QString::fromLatin1(lgAltera)});
    }
    // Returns the plan's row, or an empty map when no plan has that sequence.
    QVariantMap plano(int seqPlano)
    {
        return SqlRows::first(modulos.demo.conexao().ADOConnection(),
                              QStringLiteral("SELECT * FROM TB_PLANOS WHERE SEQ_PLANO = ?"), {seqPlano});
    }
    QVariantMap notaLida(int cdNota)
    {
        return SqlRows::first(modulos.demo.conexao().ADOConnection(),
                              QStringLiteral("SELECT * FROM TB_NOTA_TECNICA WHERE CD_NOTA = ?"), {cdNota});
    }
    // LG_ALTERA of the tie, or "-" when there is none.
    QString vinculo(int seqPlano, int cdNota)
    {
        // The key is the plan sequence and note number; operator and registration are ignored.
        const QVariantMap linha = SqlRows::first(
            modulos.demo.conexao().ADOConnection(),
            QStringLiteral("SELECT LG_ALTERA FROM RL_PLANOS_NOTA_TECNICA WHERE SEQ_PLANO = ? AND CD_NOTA = ?"),
            {seqPlano, cdNota});
        return linha.isEmpty() ? QStringLiteral("-") : linha.value(QStringLiteral("LG_ALTERA")).toString();
    }
    // Counts every tie, so a test sees any row added or left behind, not only the pair it checks.
    int totalVinculos()
    {
        return SqlRows::value(modulos.demo.conexao().ADOConnection(),
                              QStringLiteral("SELECT COUNT(*) FROM RL_PLANOS_NOTA_TECNICA"))
            .toInt();
    }
};

// Sorts a copy, for queries whose row order is not under test.
QList<int> ordenados(QList<int> valores)
{
    std::sort(valores.begin(), valores.end());
    return valores;
}

} // namespace

class TestDmPlanoNota : public QObject {
    Q_OBJECT

private slots:
    // Which notes a plan of the given registration and split sequence may take, as sorted note
    // numbers.
    void notasDisponiveis_data()
    {
        QTest::addColumn<QString>("registro");
        QTest::addColumn<int>("sqDesdobramento");
        QTest::addColumn<QList<int>>("notas");
        // Note 1 (untied registration note) is offered to every plan; note 13 is tied, so never.
        QTest::newRow("split above 50: no tie to an existing plan") << RegistroMaster << 51 << QList<int>{1, 10, 12};
        // From 1 to 50, both note 11 and note 12 are kept; the rows for 1 and 50 mark the two ends
        // of that range.
        QTest::newRow("split 5: no tie to a split plan") << RegistroMaster << 5 << QList<int>{1, 10, 11, 12};
        QTest::newRow("split 1: no tie to a split plan") << RegistroMaster << 1 << QList<int>{1, 10, 11, 12};
        QTest::newRow("split 50: no tie to a split plan") << RegistroMaster << 50 << QList<int>{1, 10, 11, 12};
        // For 0 or a negative split, any tie at all, even to the missing plan, removes the note.
        QTest::newRow("registered plan: no tie at all") << RegistroMaster << 0 << QList<int>{1, 10};
        QTest::newRow("negative split: no tie at all") << RegistroMaster << -1 << QList<int>{1, 10};
        // An empty registration gives untied notes of every registration, which brings in note 14.
        QTest::newRow("no registration: any untied note") << QString() << 0 << QList<int>{1, 10, 14};
        // A blank registration with split 51 gives both note 12 and note 14, unlike the empty one
        // with split 0.
        QTest::newRow("blank registration, split 51") << QStringLiteral("  ") << 51 << QList<int>{1, 10, 12, 14};
        QTest::newRow("registration without notes") << QStringLiteral("452105993") << 0 << QList<int>{1};
        // A quote in the registration does not break the query; only the registration note is
        // offered.
        QTest::newRow("quote in the registration") << QStringLiteral("4521'") << 0 << QList<int>{1};
    }

    void notasDisponiveis()
    {
        QFETCH(QString, registro);
        QFETCH(int, sqDesdobramento);
        QFETCH(QList<int>, notas);
        Conciliacao c;
        // Sorted before comparing, since only which notes come back matters here.
        QCOMPARE(ordenados(DemoCopy::ints(c.planoNota.NotasDisponiveis(registro, sqDesdobramento), "CD_NOTA")), notas);
    }

    // A registration note may go to any plan the conciliations tie; another note to the plans of
    // its registration it is not tied to. The list is rebuilt only when the registration changes.
    void planosDisponiveis()
    {
        Conciliacao c;
        QList<int> conciliaveis;
        // The expected set comes from the plan module's own conciliation list, so the test follows
        // the demo data.
        for (const QVariantMap &plano : c.modulos.plano.AbrePlanos(TDmPlano::Variante::ConciliacaoTaxa, false))
            conciliaveis << plano.value("SEQ_PLANO").toInt();
        QVERIFY(!conciliaveis.isEmpty());
        // Note 1, a registration note, may go to every plan in that list.
        QCOMPARE(ordenados(DemoCopy::ints(c.planoNota.PlanosDisponiveis(TDmPlanoNota::RegistroNota, 1), "SEQ_PLANO")),
                 ordenados(conciliaveis));

        // Compared unsorted: the plans come back in this order.
        QCOMPARE(DemoCopy::ints(c.planoNota.PlanosDisponiveis(RegistroMaster, 10), "SEQ_PLANO"),
                 (QList<int>{16, 18, 19}));
        // Rows carry joined descriptions, not only the plan codes.
        QCOMPARE(c.planoNota.PlanosDisponiveis(RegistroMaster, 10).first().value("DE_SEGMENTACAO").toString().isEmpty(),
                 false);
        // Note 3 has the same registration: the list stays as built for note 10 (plan 18 included).
        QCOMPARE(DemoCopy::ints(c.planoNota.PlanosDisponiveis(RegistroMaster + "  ", 3), "SEQ_PLANO"),
                 (QList<int>{16, 18, 19}));
        // Another registration rebuilds: plan 1 is its only plan and already tied to note 4.
        QVERIFY(c.planoNota.PlanosDisponiveis(QStringLiteral("452101991"), 4).isEmpty());
        // The registration changed again, so the list is rebuilt for note 3 and plan 18, tied to
        // that note, drops out.
        QCOMPARE(DemoCopy::ints(c.planoNota.PlanosDisponiveis(RegistroMaster, 3), "SEQ_PLANO"), (QList<int>{16, 19}));

        // Re-reading keeps the statement of the last rebuild (note 3) and sees a new tie.
        c.vincula(16, RegistroMaster, 3, "S");
        // Re-reading reruns the last rebuild's query, for note 3, against current data, so the new
        // tie to plan 16 removes it too.
        QCOMPARE(DemoCopy::ints(c.planoNota.RelePlanosDisponiveis(), "SEQ_PLANO"), (QList<int>{19}));
    }

    void vinculosComPeriodo()
    {
        Conciliacao c;
        // The plan key is operator, plan sequence and registration.
        const QList<QVariantMap> doPlano = c.planoNota.AbrePlanoNotaPorPlano({Operadora, 18, RegistroMaster});
        QCOMPARE(doPlano.size(), 1);
        QCOMPARE(doPlano.first().value("CD_NOTA").toInt(), 3);
        // Period bounds come back as month/year text.
        QCOMPARE(doPlano.first().value("MesAnoIni").toString(), QStringLiteral("07/2008"));
        QCOMPARE(doPlano.first().value("MesAnoFim").toString(), QStringLiteral("06/2009"));
        QCOMPARE(doPlano.first().value("NM_PLANO").toString(), QStringLiteral("Master Empresarial"));

        const QList<QVariantMap> daNota = c.planoNota.AbrePlanoNotaPorNota(Operadora, 11);
        QCOMPARE(DemoCopy::ints(daNota, "SEQ_PLANO"), QList<int>{16});
        // A tie whose note has no analysis period gives empty bounds.
        QCOMPARE(daNota.first().value("MesAnoIni").toString(), QString());
        // Another operator's key finds nothing, even for an existing note number.
        QVERIFY(c.planoNota.AbrePlanoNotaPorNota(QStringLiteral("999999"), 11).isEmpty());

        // cdsNotas: by the start of the analysis period, notes without one first.
        const QList<QVariantMap> notas = c.planoNota.cdsNotas();
        // Ten notes: the demo's five plus the fixture's five.
        QCOMPARE(notas.size(), 10);
        // Note 5 sorts last.
        QCOMPARE(notas.last().value("CD_NOTA").toInt(), 5);
    }

    void questoesSobreVinculos()
    {
        Conciliacao c;
        // With no flag any tie counts; with a flag only ties whose LG_ALTERA matches it.
        QVERIFY(c.planoNota.NotaTemVinculo(4));
        QVERIFY(!c.planoNota.NotaTemVinculo(4, "S"));
        QVERIFY(c.planoNota.NotaTemVinculo(4, "N"));
        QVERIFY(!c.planoNota.NotaTemVinculo(10));
        QVERIFY(c.planoNota.NotaPlanoEnviado(2));
        QVERIFY(!c.planoNota.NotaPlanoEnviado(4));

        // Only a removable tie to a registration note received from the regulator counts.
        const TDmPlanoNota::ChavePlano plano3{Operadora, 3, QStringLiteral("452103997")};
        // Note 13's tie to plan 3 is fixed, so it does not count until the update makes it
        // removable.
        QVERIFY(!c.planoNota.PlanoTemNotaRegistro(plano3));
        c.modulos.demo.exec("UPDATE RL_PLANOS_NOTA_TECNICA SET LG_ALTERA = 'S' WHERE CD_NOTA = 13");
        QVERIFY(c.planoNota.PlanoTemNotaRegistro(plano3));
        // The coverage argument filters on the note's ID_ABRG; note 13 was inserted as "UNICA".
        QVERIFY(c.planoNota.PlanoTemNotaRegistro(plano3, "UNICA"));
        QVERIFY(!c.planoNota.PlanoTemNotaRegistro(plano3, "REGIONALIZADA"));

        // Note 10 has no tie, so no value.
        QCOMPARE(c.planoNota.PrimeiroVinculoNota(10, RegistroMaster), std::nullopt);
        // Note 11's tie is to the registered plan 16, which gives 0; note 3's tie is to split plan
        // 18, which gives 1.
        QCOMPARE(c.planoNota.PrimeiroVinculoNota(11, RegistroMaster), std::optional<int>(0));
        QCOMPARE(c.planoNota.PrimeiroVinculoNota(3, RegistroMaster), std::optional<int>(1));
        // Asked for a registration other than the one of note 3's tied plan, the call gives 9999.
        QCOMPARE(c.planoNota.PrimeiroVinculoNota(3, QStringLiteral("452101991")), std::optional<int>(9999));

        // Report: tied plans, a plan without split sequence only when its registration is not split.
        QCOMPARE(DemoCopy::ints(c.planoNota.cdsPlanosRel(), "SEQ_PLANO"), (QList<int>{1, 3, 7, 12, 18}));
    }

    // Each row ties a plan to a note through one of the two entry points, and gives the refusal
    // expected or an empty text.
    void adiciona_data()
    {
        QTest::addColumn<int>("seqPlano");
        QTest::addColumn<int>("cdNota");
        QTest::addColumn<bool>("notaPrimeiro"); // the plan-first page's action, else the note-first one
        QTest::addColumn<QString>("mensagem");  // empty when tied

        // Registration note 1 may go to plan 2.
        QTest::newRow("registration note to any plan") << 2 << 1 << true << QString();
        QTest::newRow("untied note of the registration") << 16 << 10 << true << QString();
        // Note 11 is already tied to registered plan 16, yet split plan 19 of the same
        // registration may also take it, from either page.
        QTest::newRow("split plan shares the registered plan's note") << 19 << 11 << true << QString();
        QTest::newRow("same, from the note") << 19 << 11 << false << QString();
        // Plan 7 and note 5 are already tied, so the duplicate is refused.
        QTest::newRow("already tied to the plan")
            << 7 << 5 << true << QStringLiteral("A Nota Técnica já está vinculada ao Plano.");
        // Note 3 is tied to split plan 18, so neither the registered plan 16 nor split plan 19 may
        // take it.
        QTest::newRow("registered plan, note tied elsewhere")
            << 16 << 3 << true << QStringLiteral("A Nota Técnica já está vinculada a um plano");
        QTest::newRow("split plan, note tied to a split plan")
            << 19 << 3 << false << QStringLiteral("A Nota Técnica já está vinculada a um plano");
        // Note 12's only tie points at plan 999, which has no plan row, so plan 18 may still take
        // it.
        QTest::newRow("split plan, note tied to another registration")
            << 18 << 12 << true << QString();
        // Note 13, a registration note, is already tied to plan 3, so plan 2 may not take it.
        QTest::newRow("registration note already tied, registered plan")
            << 2 << 13 << false << QStringLiteral("A Nota Técnica já está vinculada a um plano");
        // Note 4 belongs to another registration; the refusal names the one plan it may go to.
        QTest::newRow("note of another registration")
            << 2 << 4 << true << QStringLiteral("Essa Nota Técnica só pode ser vinculada ao Plano 452.101/99-1.");
        // Plan 12 was sent: the plan-first and note-first actions both refuse it, with the same
        // message.
        QTest::newRow("sent plan") << 12 << 1 << true << QStringLiteral("Este Plano já foi enviado para a KDV.");
        QTest::newRow("sent plan, from the note")
            << 12 << 1 << false << QStringLiteral("Este Plano já foi enviado para a KDV.");
    }

    // Each tie is its own transaction: a refusal shows its message and leaves the ties as they were.
    void adiciona()
    {
        QFETCH(int, seqPlano);
        QFETCH(int, cdNota);
        QFETCH(bool, notaPrimeiro);
        QFETCH(QString, mensagem);
        Conciliacao c;
        ScriptedPrompter prompter;
        const int antes = c.totalVinculos();
        // The tie's state before the call, to show that a refusal leaves it unchanged.
        const QString anterior = c.vinculo(seqPlano, cdNota);
        const QVariantMap plano = c.plano(seqPlano);
        // AdicionaNota takes the plan row and the note row; AdicionaPlano takes the plan key and
        // the note number.
        const bool vinculou = notaPrimeiro ? c.acoes.AdicionaNota(plano, c.notaLida(cdNota))
                                           : c.acoes.AdicionaPlano(TDmPlanoNota::ChavePlano::de(plano), cdNota);
        // Tie added or refused, the transaction must be closed afterwards.
        QVERIFY(!c.modulos.demo.conexao().EmTransacao());
        if (mensagem.isEmpty()) {
            QVERIFY(vinculou);
            QVERIFY(prompter.messages.isEmpty());
            QCOMPARE(c.totalVinculos(), antes + 1);
            // A tie added here is removable.
            QCOMPARE(c.vinculo(seqPlano, cdNota), QStringLiteral("S"));
        } else {
            QVERIFY(!vinculou);
            QCOMPARE(textos(prompter.messages), QStringList{mensagem});
            QCOMPARE(c.totalVinculos(), antes);
            QCOMPARE(c.vinculo(seqPlano, cdNota), anterior);
        }
    }

    void registroJaVinculado()
    {
        Conciliacao c;
        ScriptedPrompter prompter;
        // Plan 3's tie to registration note 13 becomes removable, and note 1 is flagged as a
        // registration note.
        c.modulos.demo.exec("UPDATE RL_PLANOS_NOTA_TECNICA SET LG_ALTERA = 'S' WHERE CD_NOTA = 13");
        c.modulos.demo.exec("UPDATE TB_NOTA_TECNICA SET LG_REGISTRO = 'S' WHERE CD_NOTA = 1");
        // A plan that already has a removable tie to a registration note refuses a second
        // registration note.
        QVERIFY(!c.acoes.AdicionaNota(c.plano(3), c.notaLida(1)));
        QCOMPARE(textos(prompter.messages), QStringList{"O Plano já está vinculado a uma nota de registro"});
        QCOMPARE(c.vinculo(3, 1), QStringLiteral("-"));
    }

    void falhaAoGravarVinculo()
    {
        Conciliacao c;
        ScriptedPrompter prompter;
        // Any insert into the tie table aborts, so the write fails after the checks pass.
        c.modulos.demo.exec("CREATE TRIGGER recusa BEFORE INSERT ON RL_PLANOS_NOTA_TECNICA "
                            "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END");
        try {
            // The failure is raised as a QelmError, not shown through the prompter, and the call
            // must not return normally.
            c.acoes.AdicionaNota(c.plano(16), c.notaLida(10));
            QFAIL("the failed write was not reported");
        } catch (const QelmError &erro) {
            QCOMPARE(erro.text(), QStringLiteral("Não foi possivel atualizar Plano/Nota"));
        }
        // The failed write must be rolled back with the transaction closed and no tie left.
        QVERIFY(!c.modulos.demo.conexao().EmTransacao());
        QCOMPARE(c.vinculo(16, 10), QStringLiteral("-"));
    }

    void retira_data()
    {
        QTest::addColumn<int>("seqPlano");
        QTest::addColumn<int>("cdNota");
        QTest::addColumn<bool>("retirado");
        QTest::addColumn<QString>("mensagem");
        // Removing a removable tie succeeds silently; a fixed tie and a sent plan are refused with
        // their messages.
        QTest::newRow("removable tie") << 7 << 5 << true << QString();
        QTest::newRow("fixed tie") << 1 << 4 << false << QStringLiteral("Vinculo não poderá ser desfeito");
        QTest::newRow("sent plan") << 12 << 2 << false << QStringLiteral("Este Plano já foi enviado para a KDV.");
        // A missing tie returns false and shows nothing.
        QTest::newRow("no such tie") << 16 << 10 << false << QString();
    }

    void retira()
    {
        QFETCH(int, seqPlano);
        QFETCH(int, cdNota);
        QFETCH(bool, retirado);
        QFETCH(QString, mensagem);
        Conciliacao c;
        ScriptedPrompter prompter;
        const QString anterior = c.vinculo(seqPlano, cdNota);
        // The tie argument is the plan's row with CD_NOTA added.
        QVariantMap vinculo = c.plano(seqPlano);
        vinculo.insert("CD_NOTA", cdNota);
        QCOMPARE(c.acoes.Retira(vinculo), retirado);
        QVERIFY(!c.modulos.demo.conexao().EmTransacao());
        QCOMPARE(textos(prompter.messages), mensagem.isEmpty() ? QStringList{} : QStringList{mensagem});
        // A removed tie reads "-"; a refusal leaves LG_ALTERA as it was.
        QCOMPARE(c.vinculo(seqPlano, cdNota), retirado ? QStringLiteral("-") : anterior);
    }
};

// No GUI application is needed, since all answers come from the scripted prompter.
QTEST_GUILESS_MAIN(TestDmPlanoNota)
#include "tst_dmplanonota.moc"
