/*
 * Tests the check and send run of ExecucaoEnvio over the demo database. Each test builds an Envio
 * fixture, may change the demo data with SQL first, then calls ExecutarCritica in one of its
 * modes. It then checks the LG_CONSISTENTE flags stored in TB_PLANOS, the errors collected by the
 * export module, the loaded list and the .QEL file written. The send tests run a PrimeiraCritica
 * before ticking plans, because Alterna refuses plans that are not consistent. The clock is fixed
 * per test so that the file name can be predicted.
 */
#include <QDir>
#include <QFile>
#include <QtTest>

#include "data/TDmConexao.h"
#include "data/modules/SqlRows.h"
#include "platform/Relogio.h"
#include "submission/ExecucaoEnvio.h"
#include "submission/ListaEnvio.h"
#include "submission/TDmExportacao.h"
#include "FixtureEnvio.h"
#include "support/DemoModules.h"
#include "support/ScriptedPrompter.h"

namespace {

// The demo copy with the registrations the demo command completes for sending, and a run over it.
struct Envio : FixtureEnvio {
    // The commands run before Carrega, so the loaded rows reflect them. Commands run later change
    // only the database, which is how the tests make plans go wrong after the list was read.
    explicit Envio(const QStringList &comandos = {})
    {
        for (const QString &comando : comandos)
            modulos.demo.exec(comando);
        lista.Carrega();
    }

    // Tests pass this index to Alterna and ExecutarCritica. A plan that is not in the list gives
    // -1.
    int linhaDe(int seqPlano) const
    {
        for (int i = 0; i < lista.tamanho(); ++i) {
            if (lista.linhas().at(i).Seq_Plano == seqPlano)
                return i;
        }
        return -1;
    }
    // Reads the stored flag instead of the list row, so a test can see what a run wrote and
    // compare it with the row.
    QString consistente(int seqPlano)
    {
        return SqlRows::value(modulos.demo.conexao().ADOConnection(),
                              QStringLiteral("SELECT LG_CONSISTENTE FROM TB_PLANOS WHERE SEQ_PLANO = ?"),
                              {seqPlano})
            .toString();
    }
    // Field names come in the order the errors were recorded. Errors carrying sequence -1 are
    // reached with errosDo(-1).
    QStringList errosDo(int seqPlano) const
    {
        QStringList erros;
        for (const ErroCarga &erro : exportacao.cdsErrosCarga()) {
            if (erro.plano.seqPlano == seqPlano)
                erros << erro.NomeCampo;
        }
        return erros;
    }
    // Keeps the order of the result's entries, so the send tests can compare it with list order.
    QList<int> enviados(const ExecucaoEnvio::Resultado &resultado) const
    {
        QList<int> seqs;
        for (const TEnvio &envio : resultado.envios)
            seqs << envio.SEQ_PLANO;
        return seqs;
    }
};

// Split 19 lacks several items of its information, and its main plan's lot is processed.
const QString SplitIncompleto = QStringLiteral("UPDATE TB_PLANOS SET CD_CLASSIF_PRODUTO = NULL, "
                                               "LG_TOTAL_LIVRE_ESCOLHA = NULL, CD_PARTC_FINANC_PJ = NULL "
                                               "WHERE SEQ_PLANO = 19");

} // namespace

class TestExecucaoEnvio : public QObject {
    Q_OBJECT

private slots:
    // A fixed clock makes the name of the written file predictable.
    void init() { Relogio::fixa(QDateTime(QDate(2009, 3, 5), QTime(14, 7, 9))); }
    // Releases the clock so that later code reads the real time again.
    void cleanup() { Relogio::fixa(std::nullopt); }

    void firstCheckMarksEveryPlan();
    void firstCheckStopsAtTheFirstFailingStep();
    void planCheckListsEveryErrorOfTheRegistration();
    void mainPlanWithAFailingSplitIsNotWritten();
    void sendWritesTheTickedPlansInListOrder();
    void transferredPlanIsCheckedButNeverSent();
    void emptyListRecordsNothing();
    void sendThatWritesNoPlanLeavesNoFile();
};

void TestExecucaoEnvio::firstCheckMarksEveryPlan()
{
    Envio envio;
    QList<int> progresso;
    // Records the done count of each progress call. Its last value equal to tamanho shows that
    // every row was visited.
    envio.execucao.DefineProgresso([&](int feitos, int) { progresso << feitos; });
    const ExecucaoEnvio::Resultado resultado =
        envio.execucao.ExecutarCritica(ExecucaoEnvio::Modo::PrimeiraCritica);

    // The first check writes no file, only flags and errors.
    QVERIFY(resultado.arquivo.isEmpty());
    // The result's error count is the number of errors collected, not the number of failing plans.
    QCOMPARE(resultado.erros, int(envio.exportacao.cdsErrosCarga().size()));
    QCOMPARE(progresso.last(), envio.lista.tamanho());
    // The run updates each list row to the flag it stored.
    for (const PlanoLista &linha : envio.lista.linhas())
        QCOMPARE(envio.consistente(linha.Seq_Plano), linha.lg_Consistente);
    // Completed by the demo script: consistent; not adapted or with a bad area: not.
    for (const int seq : {15, 16, 17, 18, 19})
        QCOMPARE(envio.consistente(seq), QStringLiteral("S"));
    for (const int seq : {1, 5, 14})
        QCOMPARE(envio.consistente(seq), QStringLiteral("N"));
    QCOMPARE(envio.errosDo(-1).size(), 8); // the eight plans not adapted
}

void TestExecucaoEnvio::firstCheckStopsAtTheFirstFailingStep()
{
    // Split 19 also gets a coverage-area error; the first check stops after its information errors.
    Envio envio({SplitIncompleto, QStringLiteral("DELETE FROM RL_PLANOS_MUNICIPIO WHERE SEQ_PLANO = 19")});
    envio.execucao.ExecutarCritica(ExecucaoEnvio::Modo::PrimeiraCritica);
    QCOMPARE(envio.errosDo(19),
             (QStringList{"Classificação do Plano", "Livre Escolha", "Participação Financeira"}));
    QCOMPARE(envio.consistente(19), QStringLiteral("N"));
    // The list row is updated too, so it can no longer be ticked.
    QCOMPARE(envio.lista.linhas().at(envio.linhaDe(19)).lg_Consistente, QStringLiteral("N"));
    // The send would not take its registration: neither the main plan nor the other split is consistent.
    for (const int seq : {16, 18}) {
        QCOMPARE(envio.errosDo(seq), QStringList{"Registro do Plano"});
        QCOMPARE(envio.consistente(seq), QStringLiteral("N"));
    }
    // Registration 15 is separate and keeps its flag.
    QCOMPARE(envio.consistente(15), QStringLiteral("S"));
}

void TestExecucaoEnvio::planCheckListsEveryErrorOfTheRegistration()
{
    Envio envio({SplitIncompleto, QStringLiteral("DELETE FROM RL_PLANOS_MUNICIPIO WHERE SEQ_PLANO = 19"),
                 QStringLiteral("UPDATE TB_PLANOS SET LG_CONSISTENTE = 'S' WHERE SEQ_PLANO = 17")});
    // Given the row of split 18, the check covers the registration of main plan 16 with both its
    // splits.
    const ExecucaoEnvio::Resultado resultado =
        envio.execucao.ExecutarCritica(ExecucaoEnvio::Modo::CriticaPlano, envio.linhaDe(18));

    // The area's rule (two or more municipalities) and its missing municipalities.
    QCOMPARE(envio.errosDo(19),
             (QStringList{"Classificação do Plano", "Livre Escolha", "Participação Financeira",
                          "Área de Atuação", "Área de Atuação"}));
    // 18 passes its own checks, but the send takes the registration whole: not with 19 failing.
    QCOMPARE(envio.errosDo(18), QStringList{"Registro do Plano"});
    // The check ends with the registration: the next one is untouched.
    QVERIFY(envio.errosDo(-1).isEmpty());
    // Six errors: five for split 19 (three information errors and two area errors) plus one
    // registration error for 18.
    QCOMPARE(resultado.erros, 6);
    QCOMPARE(envio.consistente(18), QStringLiteral("N"));
    QCOMPARE(envio.consistente(19), QStringLiteral("N"));
}

void TestExecucaoEnvio::mainPlanWithAFailingSplitIsNotWritten()
{
    Envio envio;
    envio.execucao.ExecutarCritica(ExecucaoEnvio::Modo::PrimeiraCritica);
    // MarcaTodos ticks only consistent main plans, so 16 is ticked here while its splits follow
    // it.
    envio.lista.MarcaTodos();
    QVERIFY(envio.lista.linhas().at(envio.linhaDe(16)).Checado);
    // The split goes wrong after the list was ticked.
    envio.modulos.demo.exec(SplitIncompleto);

    // The send re-checks the ticked plans. Registration 16/18/19 is dropped because 19 now fails,
    // leaving 13, 15 and 17.
    const ExecucaoEnvio::Resultado resultado = envio.execucao.ExecutarCritica(ExecucaoEnvio::Modo::Envio);
    QCOMPARE(envio.enviados(resultado), (QList<int>{13, 15, 17}));
    QVERIFY(!envio.execucao.PlanoPodeSerEnviado(16, QStringLiteral("452116991")));
    // Refusing 16 does not rewrite its stored flag.
    QCOMPARE(envio.consistente(16), QStringLiteral("S"));
    QCOMPARE(envio.consistente(19), QStringLiteral("N"));
    // A file is still written because other plans went into it.
    QVERIFY(QFile::exists(resultado.arquivo));
}

void TestExecucaoEnvio::sendWritesTheTickedPlansInListOrder()
{
    Envio envio;
    envio.execucao.ExecutarCritica(ExecucaoEnvio::Modo::PrimeiraCritica);
    QVERIFY(envio.lista.Alterna(envio.linhaDe(16)));
    QVERIFY(envio.lista.Alterna(envio.linhaDe(15)));
    // Alterna returns false when the row cannot be toggled, so only 15 and 16 count as ticked.
    QVERIFY(!envio.lista.Alterna(envio.linhaDe(18))); // a split follows its main plan
    QVERIFY(!envio.lista.Alterna(envio.linhaDe(14))); // inconsistent
    QCOMPARE(envio.lista.Marcados(), 2);

    const ExecucaoEnvio::Resultado resultado = envio.execucao.ExecutarCritica(ExecucaoEnvio::Modo::Envio);
    // The name is the operator code followed by the day, month, year and time of the clock fixed
    // in init, with extension .QEL.
    QCOMPARE(QFileInfo(resultado.arquivo).fileName(), QStringLiteral("12345505032009140709.QEL"));
    QCOMPARE(QDir(QFileInfo(resultado.arquivo).absolutePath()),
             QDir(envio.modulos.demo.conexao().DiretorioAplicacao()));
    // Plans follow list order, not tick order (16 was ticked before 15), and each split comes
    // right after its main plan.
    QCOMPARE(envio.enviados(resultado), (QList<int>{15, 16, 18, 19}));
    QCOMPARE(resultado.envios.first().arquivo, QStringLiteral("12345505032009140709.QEL"));
    QCOMPARE(resultado.erros, 0);

    QFile arquivo(resultado.arquivo);
    QVERIFY(arquivo.open(QIODevice::ReadOnly));
    // Splitting on LF leaves each line's CR in place. The file ends with a newline, so the last
    // element is empty and the trailer is the one before it.
    const QList<QByteArray> linhas = arquivo.readAll().split('\n');
    QVERIFY(linhas.first().startsWith("00123455"));
    QByteArrayList planos;
    for (const QByteArray &linha : linhas) {
        // Ten characters after the two-character record type hold the plan sequence, padded with
        // zeros.
        if (linha.startsWith("01"))
            planos << linha.mid(2, 10);
    }
    QCOMPARE(planos, (QByteArrayList{"0000000015", "0000000016", "0000000018", "0000000019"}));
    QVERIFY(linhas.at(linhas.size() - 2).startsWith("99"));
}

void TestExecucaoEnvio::transferredPlanIsCheckedButNeverSent()
{
    Envio envio;
    envio.execucao.ExecutarCritica(ExecucaoEnvio::Modo::PrimeiraCritica);
    envio.lista.MarcaTodos();
    // Transferred after the list was read: still in the list and checked, but not sendable.
    envio.modulos.demo.exec(QStringLiteral("UPDATE TB_PLANOS SET TP_SITUACAO = 'T' WHERE SEQ_PLANO = 15"));

    // The send checks the database again, so plan 15 is dropped although its row is still ticked.
    const ExecucaoEnvio::Resultado resultado = envio.execucao.ExecutarCritica(ExecucaoEnvio::Modo::Envio);
    // Dropping 15 leaves its stored consistent flag as the first check set it.
    QCOMPARE(envio.consistente(15), QStringLiteral("S"));
    QVERIFY(!envio.execucao.PlanoPodeSerEnviado(15, QStringLiteral("452115993")));
    QVERIFY(!envio.enviados(resultado).contains(15));
    QVERIFY(envio.enviados(resultado).contains(17));
}

void TestExecucaoEnvio::emptyListRecordsNothing()
{
    // With every plan at status 1, Carrega loads no row.
    Envio envio({QStringLiteral("UPDATE TB_PLANOS SET CD_STATUS_ENVIO = 1")});
    QCOMPARE(envio.lista.tamanho(), 0);
    const ExecucaoEnvio::Resultado resultado =
        envio.execucao.ExecutarCritica(ExecucaoEnvio::Modo::PrimeiraCritica);
    QCOMPARE(resultado.erros, 0);
    // An empty list shows no message to the user.
    QVERIFY(envio.prompter.messages.isEmpty());
}

// The only ticked plan is transferred before the send: the run writes nothing and no .QEL
// file is left to be taken for a submission.
void TestExecucaoEnvio::sendThatWritesNoPlanLeavesNoFile()
{
    Envio envio;
    envio.execucao.ExecutarCritica(ExecucaoEnvio::Modo::PrimeiraCritica);
    QVERIFY(envio.lista.Alterna(envio.linhaDe(15)));
    envio.modulos.demo.exec(QStringLiteral("UPDATE TB_PLANOS SET TP_SITUACAO = 'T' WHERE SEQ_PLANO = 15"));

    const ExecucaoEnvio::Resultado resultado = envio.execucao.ExecutarCritica(ExecucaoEnvio::Modo::Envio);
    QVERIFY(resultado.envios.isEmpty());
    QVERIFY(resultado.arquivo.isEmpty());
    // Both spellings of the extension are searched, since the folder may be case-sensitive.
    QCOMPARE(QDir(envio.modulos.demo.conexao().DiretorioAplicacao())
                 .entryList({QStringLiteral("*.QEL"), QStringLiteral("*.qel")}, QDir::Files),
             QStringList());
}

QTEST_MAIN(TestExecucaoEnvio)
#include "tst_execucaoenvio.moc"
