/*
 * Checks how the technical-note register validates, saves, edits and deletes notes against the
 * demo database, with a scripted prompter standing in for the user and a fixed clock. Each test
 * builds a fresh Cadastro fixture, so nothing leaks between rows. A refused save must name its
 * field, show its message once and write nothing. A successful save must insert note 7 with one
 * removable tie. Deletion walks a chain of questions whose scripted answers decide what goes, and
 * a database trigger forces write or delete failures to prove that every change is rolled back and
 * no transaction stays open.
 */
#include <QtTest>

#include "data/TDmConexao.h"
#include "data/modules/SqlRows.h"
#include "notes_fees/CadastroNotaTecnica.h"
#include "notes_fees/TDmPlanoNota.h"
#include "platform/Relogio.h"
#include "support/DemoModules.h"
#include "notes_fees/TextosMostrados.h"
#include "support/ScriptedPrompter.h"

namespace {

using Campo = CadastroNotaTecnica::Campo;

// Operator code of the demo data; the valid file names below begin with it, and the tie lookup for
// the new note uses it.
const QString Operadora = QStringLiteral("123455");
// Plan 2 (452102999) is active and has no note; plan 12 (452112999) was sent.
const QString ArquivoPlano2 = QStringLiteral("123455452102999100510101500.nta");

// The demo's notes 1 to 5 (note 2 tied to the sent plan 12, note 4 only by a fixed tie, note 5 by a
// removable one) and note 6 with protocol "777000", which no other note may share.
struct Cadastro {
    // Members initialise in declaration order: planoNota reads the connection, operator and plan
    // module from modulos, and cadastro needs planoNota, so reordering these lines would hand
    // uninitialised objects to the constructors.
    DemoModules modulos;
    TDmPlanoNota planoNota{modulos.demo.conexao(), modulos.reqInfo.Operadora(), modulos.plano};
    CadastroNotaTecnica cadastro{modulos.demo.conexao(), planoNota, modulos.reqInfo.Operadora()};

    Cadastro()
    {
        // Note 6 has no tie at all, which lets the tests cover edit and delete of an untied note.
        // Its protocol is the one the duplicate rows reuse.
        modulos.demo.exec("INSERT INTO TB_NOTA_TECNICA (CD_OPER, CD_NOTA, NR_PROTOCOLO, NM_ARQV, NR_REG_PLANO_NTA, "
                          "ID_ABRG, LG_REGISTRO, LG_NOVO) VALUES ('123455', 6, '777000', 'outra.nta', '452103997', "
                          "'UNICA', 'N', 'S')");
    }
    // Reads the first column of the first row as an int, with params bound to the query's
    // placeholders.
    int conta(const QString &sql, const QVariantList &params = {})
    {
        return SqlRows::value(modulos.demo.conexao().ADOConnection(), sql, params).toInt();
    }
    // Whole-table counts taken before and after a call prove that a refusal or rollback left no
    // row behind.
    int notas() { return conta(QStringLiteral("SELECT COUNT(*) FROM TB_NOTA_TECNICA")); }
    int vinculos() { return conta(QStringLiteral("SELECT COUNT(*) FROM RL_PLANOS_NOTA_TECNICA")); }
};

// A new note that passes every check; each failing row changes a single field of it, so only one
// rule can trip. The file name starts with the operator code and then the typed registration,
// which is the pairing the file checks compare.
CadastroNotaTecnica::Edicao notaValida()
{
    CadastroNotaTecnica::Edicao e;
    e.inclusao = true;
    e.nrProtocolo = QStringLiteral("123456789");
    e.dtProtocolo = QDate(2010, 5, 10);
    e.nmArqv = ArquivoPlano2;
    e.nrRegPlanoNta = QStringLiteral("452102999");
    e.idAbrg = QStringLiteral("UNICA");
    return e;
}

} // namespace

// Needed so QTest::addColumn and QFETCH can carry Edicao through a QVariant.
Q_DECLARE_METATYPE(CadastroNotaTecnica::Edicao)

class TestCadastroNotaTecnica : public QObject {
    Q_OBJECT

private slots:
    // Pins "now" so the rows about tomorrow and today stay stable whatever day the suite runs.
    void init() { Relogio::fixa(QDateTime(QDate(2020, 6, 30), QTime(10, 0))); }
    // Restores the real clock so the fixed time does not reach later tests.
    void cleanup() { Relogio::fixa(std::nullopt); }

    void grava_data()
    {
        QTest::addColumn<CadastroNotaTecnica::Edicao>("edicao");
        QTest::addColumn<QString>("mensagem"); // empty when saved
        QTest::addColumn<int>("campo");        // -1: no field

        // Copies the valid note and applies one change, so each row differs from a passing note by
        // exactly that change.
        const auto com = [](auto altera) {
            CadastroNotaTecnica::Edicao e = notaValida();
            altera(e);
            return e;
        };
        // Every row, passing ones included, goes through this helper; a passing row gives an empty
        // message and -1.
        const auto falha = [](const char *nome, const CadastroNotaTecnica::Edicao &e, const QString &mensagem,
                              int campo) { QTest::newRow(nome) << e << mensagem << campo; };
        // The column holds plain ints, so the field enum is cast; -1 stands for a refusal tied to
        // no field.
        const int protocolo = int(Campo::Protocolo), data = int(Campo::DataProtocolo),
                  arquivo = int(Campo::NomeArquivo), registro = int(Campo::RegistroPlano),
                  abrangencia = int(Campo::Abrangencia);

        falha("valid", notaValida(), {}, -1);
        // Spaces alone count as blank, not as a protocol with non-digits.
        falha("blank protocol", com([](auto &e) { e.nrProtocolo = "   "; }),
              "Número do Protocolo não encontra-se preenchido.", protocolo);
        falha("protocol with letters", com([](auto &e) { e.nrProtocolo = "33902A0012008"; }),
              "Número do Protocolo deve ser composto apenas por números.", protocolo);
        falha("protocol with a dash", com([](auto &e) { e.nrProtocolo = "33902-0012008"; }),
              "Número do Protocolo deve ser composto apenas por números.", protocolo);
        // A null QDate is refused before any range check.
        falha("no date", com([](auto &e) { e.dtProtocolo = QDate(); }), "Data do Protocolo da Nota Técnica inválida.",
              data);
        // The day after the fixed clock is already refused; the year-9999 row shows there is no
        // separate upper limit.
        falha("tomorrow", com([](auto &e) { e.dtProtocolo = QDate(2020, 7, 1); }),
              "Data do Protocolo da Nota Técnica é posterior à atual.", data);
        falha("far in the future", com([](auto &e) { e.dtProtocolo = QDate(9999, 12, 31); }),
              "Data do Protocolo da Nota Técnica é posterior à atual.", data);
        // The two lower-bound rows and the two passing rows that follow show the range is
        // inclusive at both ends: the day before the limit fails, and the limit itself and the
        // fixed day pass.
        falha("before 1900", com([](auto &e) { e.dtProtocolo = QDate(1899, 12, 31); }),
              "Data do Protocolo da Nota Técnica não pode ser anterior a 01/01/2008.", data);
        falha("31/12/2007", com([](auto &e) { e.dtProtocolo = QDate(2007, 12, 31); }),
              "Data do Protocolo da Nota Técnica não pode ser anterior a 01/01/2008.", data);
        falha("01/01/2008", com([](auto &e) { e.dtProtocolo = QDate(2008, 1, 1); }), {}, -1);
        falha("today", com([](auto &e) { e.dtProtocolo = QDate(2020, 6, 30); }), {}, -1);
        falha("no file", com([](auto &e) { e.nmArqv = ""; }), "Nome do Arquivo enviado não encontra-se preenchido.",
              arquivo);
        // Only the operator prefix differs, so only the operator check can fail.
        falha("file of another operator", com([](auto &e) { e.nmArqv = "999999452102999100510101500.nta"; }),
              "Nome do Arquivo não corresponde à Operadora atual.", arquivo);
        // The registration digits in the name differ from the typed registration.
        falha("file of another plan", com([](auto &e) { e.nmArqv = "123455452101991100510101500.nta"; }),
              "Nome do Arquivo não corresponde ao Registro do Plano digitado.", arquivo);
        falha("wrong extension", com([](auto &e) { e.nmArqv = "123455452102999100510101500.txt"; }),
              "Nome do arquivo possui extensão incorreta.\rA extensão do arquivo deve ser \".nta\"", arquivo);
        // The extension is compared without regard to case.
        falha("extension in capitals", com([](auto &e) { e.nmArqv = "123455452102999100510101500.NTA"; }), {}, -1);
        // With the 30- and 32-character rows, shows the name must be exactly 31 characters,
        // extension included.
        falha("30 characters", com([](auto &e) { e.nmArqv = "12345545210299910051010150.nta"; }),
              CadastroNotaTecnica::FormatoArquivo, arquivo);
        falha("32 characters", com([](auto &e) { e.nmArqv = "1234554521029991005101015001.nta"; }),
              CadastroNotaTecnica::FormatoArquivo, arquivo);
        falha("no registration", com([](auto &e) { e.nrRegPlanoNta = ""; }), "Digite o Registro do Plano.", registro);
        // The file name is changed to match the new registration, so the file checks pass and only
        // the registration check is left to fail.
        falha("placeholder registration", com([](auto &e) {
                  e.nrRegPlanoNta = "999999999";
                  e.nmArqv = "123455999999999100510101500.nta";
              }),
              "Registro do Plano Inválido.", registro);
        // The file name again follows the registration, so the refusal comes from the active-plan
        // lookup alone.
        falha("plan not active", com([](auto &e) {
                  e.nrRegPlanoNta = "452110993";
                  e.nmArqv = "123455452110993100510101500.nta";
              }),
              "Plano inexistente na base de dados.", registro);
        falha("no coverage", com([](auto &e) { e.idAbrg = ""; }), "Abrangência de Preço não encontra-se selecionada.",
              abrangencia);
        // A coverage value other than the valid note's is also accepted.
        falha("regional coverage", com([](auto &e) { e.idAbrg = "REGIONALIZADA"; }), {}, -1);
        const QString duplicada =
            QStringLiteral("Já existe uma Nota Técnica cadastrada com este protocolo e/ou com este nome de arquivo.");
        // The registration and file name are set to match an existing demo note. The duplicate is
        // reported on the protocol field, though the protocol itself is not shared.
        falha("file of another note", com([](auto &e) {
                  e.nrRegPlanoNta = "452101991";
                  e.nmArqv = "123455452101991250708170501.nta";
              }),
              duplicada, protocolo);
        // Shares note 6's protocol while keeping the valid file name; refused as a duplicate.
        falha("shared protocol", com([](auto &e) { e.nrProtocolo = "777000"; }), duplicada, protocolo);
        // Unlike the row above, this row expects the save to go through, with the file name left
        // as the valid note's.
        falha("shared 33902 protocol, another file", com([](auto &e) { e.nrProtocolo = "339020006002008"; }), {}, -1);
        // A plan already sent blocks the save without naming a field, so the column holds -1.
        falha("sent plan", com([](auto &e) {
                  e.nrRegPlanoNta = "452112999";
                  e.nmArqv = "123455452112999100510101500.nta";
              }),
              "Este Plano já foi enviado para a KDV e não poderá ter novas Notas conciliadas.", -1);
    }

    // A refusal is shown, names its field and writes nothing; a saved note gets the next number
    // and exactly one removable tie to the plan of its registration.
    void grava()
    {
        // Each row gets its own fixture and prompter, so messages and counts start fresh.
        QFETCH(CadastroNotaTecnica::Edicao, edicao);
        QFETCH(QString, mensagem);
        QFETCH(int, campo);
        Cadastro c;
        ScriptedPrompter prompter;
        // Counts taken before the call; the refused branch compares against them.
        const int notas = c.notas(), vinculos = c.vinculos();

        // Grava returns an empty optional on success, or the failure with its message and optional
        // field.
        const auto falha = c.cadastro.Grava(edicao);
        // Whether it saves, refuses or fails, Grava must end with the transaction closed.
        QVERIFY(!c.modulos.demo.conexao().EmTransacao());
        if (!mensagem.isEmpty()) {
            QVERIFY(falha);
            QCOMPARE(falha->mensagem, mensagem);
            // An absent field maps to -1 so it can be compared with the row's column.
            QCOMPARE(falha->campo ? int(*falha->campo) : -1, campo);
            // The refusal must be shown to the user exactly once, with the same text it returns.
            QCOMPARE(textos(prompter.messages), QStringList{mensagem});
            QCOMPARE(c.notas(), notas);
            QCOMPARE(c.vinculos(), vinculos);
            QVERIFY(!c.cadastro.NotaGravada());
            return;
        }
        QVERIFY(!falha);
        QVERIFY(prompter.messages.isEmpty());
        QVERIFY(c.cadastro.NotaGravada());
        // Grava writes the new number back into the Edicao passed to it; 7 follows the demo's
        // notes 1 to 5 and the fixture's note 6.
        QCOMPARE(edicao.cdNota, 7);
        const QVariantMap nota = SqlRows::first(c.modulos.demo.conexao().ADOConnection(),
                                                "SELECT * FROM TB_NOTA_TECNICA WHERE CD_NOTA = 7");
        QCOMPARE(nota.value("NR_PROTOCOLO").toString(), edicao.nrProtocolo);
        // The stored date is text; only its first ten characters, the ISO day, are compared, so a
        // time part may follow.
        QCOMPARE(nota.value("DT_PROTOCOLO").toString().left(10), edicao.dtProtocolo.toString(Qt::ISODate));
        QCOMPARE(nota.value("LG_NOVO").toString(), QStringLiteral("S"));
        QCOMPARE(nota.value("LG_REGISTRO").toString(), QStringLiteral("N"));
        QCOMPARE(nota.value("ID_ABRG").toString(), edicao.idAbrg);
        const QList<QVariantMap> vinculosNota = c.planoNota.AbrePlanoNotaPorNota(Operadora, 7);
        QCOMPARE(vinculosNota.size(), 1);
        // The tie goes to plan 2, the plan of registration 452102999, and LG_ALTERA "S" marks it
        // removable.
        QCOMPARE(vinculosNota.first().value("SEQ_PLANO").toInt(), 2);
        QCOMPARE(vinculosNota.first().value("LG_ALTERA").toString(), QStringLiteral("S"));
        // Exactly one new tie across the whole table, not just for note 7.
        QCOMPARE(c.vinculos(), vinculos + 1);
    }

    // Editing keeps the note's number and ties; its own protocol and file are not duplicates.
    void altera()
    {
        Cadastro c;
        ScriptedPrompter prompter;
        // Note 2 is tied to a sent plan, so Altera gives no answer and shows why.
        QCOMPARE(c.cadastro.Altera(2), std::nullopt);
        QCOMPARE(textos(prompter.messages),
                 QStringList{"Esta Nota está conciliada a um plano que já foi enviado para a KDV."});
        // Note 4 has only a fixed tie and note 6 none; the two cases give different answers, as
        // these comparisons fix.
        QCOMPARE(c.cadastro.Altera(4), std::optional<bool>(false));
        QCOMPARE(c.cadastro.Altera(6), std::optional<bool>(true));

        // An edit of existing note 5; cdNota names the row to update.
        CadastroNotaTecnica::Edicao e;
        e.cdNota = 5;
        e.nrProtocolo = QStringLiteral("339020006002008");
        e.dtProtocolo = QDate(2009, 1, 2);
        e.nmArqv = QStringLiteral("123455452107999050908112045.nta");
        e.nrRegPlanoNta = QStringLiteral("452107999");
        e.idAbrg = QStringLiteral("REGIONALIZADA");
        const int notas = c.notas(), vinculos = c.vinculos();
        // The counts staying the same show the save updated note 5 in place rather than inserting
        // a note or a tie.
        QVERIFY(!c.cadastro.Grava(e));
        QCOMPARE(c.notas(), notas);
        QCOMPARE(c.vinculos(), vinculos);
        // The date is stored as text, so LIKE on the ISO day finds the changed row.
        QCOMPARE(c.conta("SELECT COUNT(*) FROM TB_NOTA_TECNICA WHERE CD_NOTA = 5 AND DT_PROTOCOLO LIKE '2009-01-02%'"),
                 1);

        // A protocol held by note 6 is still a duplicate when editing another note, so this save
        // is refused.
        e.nrProtocolo = QStringLiteral("777000");
        QVERIFY(c.cadastro.Grava(e));
    }

    // Each row scripts the user's answers in order, lists every message expected, and says whether
    // the note is gone.
    void exclui_data()
    {
        QTest::addColumn<int>("cdNota");
        QTest::addColumn<QList<Prompter::Button>>("respostas");
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<bool>("excluida");
        const QString pergunta = QStringLiteral("Deseja realmente excluir a Nota Técnica?");
        const QString conciliada = QStringLiteral(
            "A Nota Técnica atual possui Planos a ela conciliados. Se ela for excluída, todas as conciliações também "
            "serão apagadas. Deseja realmente prosseguir com a exclusão da Nota Técnica?");
        const QString fixo = QStringLiteral("Vinculo não poderá ser desfeito");
        using B = QList<Prompter::Button>;

        // Note 5 has a removable tie: the first Yes confirms the delete, the second accepts losing
        // the ties, and the note is deleted.
        QTest::newRow("removable tie") << 5 << B{Prompter::Yes, Prompter::Yes} << QStringList{pergunta, conciliada}
                                       << true;
        // Answering No to the first question stops there; the second question is never asked.
        QTest::newRow("declined") << 5 << B{Prompter::No} << QStringList{pergunta} << false;
        QTest::newRow("declined with ties") << 5 << B{Prompter::Yes, Prompter::No} << QStringList{pergunta, conciliada}
                                            << false;
        // Note 2's plan was sent, so no question is asked and only the refusal is shown.
        QTest::newRow("sent plan") << 2 << B{}
                                   << QStringList{"Esta Nota está conciliada a um plano que já foi enviado para a KDV."}
                                   << false;
        // Note 4, with only a fixed tie, and note 6, with none, both end after the first Yes with
        // the same refusal, and the note stays.
        QTest::newRow("only a fixed tie") << 4 << B{Prompter::Yes} << QStringList{pergunta, fixo} << false;
        QTest::newRow("no tie") << 6 << B{Prompter::Yes} << QStringList{pergunta, fixo} << false;
        // Note 5 also gets a fixed tie to plan 17: neither the note nor any of its ties goes.
        QTest::newRow("removable and fixed ties")
            << 55 << B{Prompter::Yes, Prompter::Yes} << QStringList{pergunta, conciliada, fixo} << false;
    }

    // Runs one row of the delete table; cdNota 55 is a marker that sets up extra data for note 5.
    void exclui()
    {
        QFETCH(int, cdNota);
        QFETCH(QList<Prompter::Button>, respostas);
        QFETCH(QStringList, mensagens);
        QFETCH(bool, excluida);
        Cadastro c;
        // The marker is turned back into note 5 after a fixed tie to plan 17 is added, before the
        // prompter and the tie count exist.
        if (cdNota == 55) {
            cdNota = 5;
            c.modulos.demo.exec("INSERT INTO RL_PLANOS_NOTA_TECNICA (CD_OPER, CD_NOTA, NR_REG_PLANO, SEQ_PLANO, "
                                "LG_ALTERA) VALUES ('123455', 5, '452117999', 17, 'N')");
        }
        ScriptedPrompter prompter;
        // Answers are dequeued one per question, in the order the questions come.
        for (Prompter::Button resposta : respostas)
            prompter.answers.enqueue(resposta);
        // Counted after any extra tie is added, so a refused delete must leave that tie in place
        // as well.
        const int vinculos = c.conta("SELECT COUNT(*) FROM RL_PLANOS_NOTA_TECNICA WHERE CD_NOTA = ?", {cdNota});

        QCOMPARE(c.cadastro.Exclui(cdNota), excluida);
        QVERIFY(!c.modulos.demo.conexao().EmTransacao());
        QCOMPARE(textos(prompter.messages), mensagens);
        // One row remains unless the row expects deletion; its ties follow the same rule.
        QCOMPARE(c.conta("SELECT COUNT(*) FROM TB_NOTA_TECNICA WHERE CD_NOTA = ?", {cdNota}), excluida ? 0 : 1);
        QCOMPARE(c.conta("SELECT COUNT(*) FROM RL_PLANOS_NOTA_TECNICA WHERE CD_NOTA = ?", {cdNota}),
                 excluida ? 0 : vinculos);
    }

    // The ties go first; a failure deleting the note brings them back.
    void falhaAoExcluir()
    {
        // Both questions are answered Yes, so the delete runs until the trigger stops it.
        Cadastro c;
        ScriptedPrompter prompter;
        prompter.answers << Prompter::Yes << Prompter::Yes;
        // The trigger aborts any delete from the note table, so the ties, which go first, are
        // deleted and then must come back on rollback.
        c.modulos.demo.exec("CREATE TRIGGER recusa BEFORE DELETE ON TB_NOTA_TECNICA "
                            "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END");
        QVERIFY(!c.cadastro.Exclui(5));
        QVERIFY(!c.modulos.demo.conexao().EmTransacao());
        // The failure message is the last one shown, after the two questions.
        QCOMPARE(prompter.messages.last().text,
                 QStringLiteral("Não foi possível excluir a Nota Técnica selecionada e suas respectivas conciliações. "
                                "Tente novamente."));
        // Note 5's single removable tie is back, which shows the tie delete was undone.
        QCOMPARE(c.conta("SELECT COUNT(*) FROM RL_PLANOS_NOTA_TECNICA WHERE CD_NOTA = 5"), 1);
        QCOMPARE(c.conta("SELECT COUNT(*) FROM TB_NOTA_TECNICA WHERE CD_NOTA = 5"), 1);
    }

    // A failed write, of the note or of its tie, leaves neither and tells the user.
    void falhaAoGravar_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("mensagem");
        // A failing note insert shows a fixed message of Grava's own.
        QTest::newRow("note") << "TB_NOTA_TECNICA" << "Erro na atualização da Nota Técnica.";
        // A failing tie insert passes on the database's error text, so only that text is checked.
        QTest::newRow("tie") << "RL_PLANOS_NOTA_TECNICA" << "disco cheio";
    }

    void falhaAoGravar()
    {
        QFETCH(QString, tabela);
        QFETCH(QString, mensagem);
        Cadastro c;
        ScriptedPrompter prompter;
        // The trigger aborts every insert into the chosen table; the note insert or the tie insert
        // fails, depending on the row.
        c.modulos.demo.exec("CREATE TRIGGER recusa BEFORE INSERT ON " + tabela +
                            " BEGIN SELECT RAISE(ABORT, 'disco cheio'); END");
        const int notas = c.notas(), vinculos = c.vinculos();
        CadastroNotaTecnica::Edicao e = notaValida();
        const auto falha = c.cadastro.Grava(e);
        QVERIFY(falha);
        // contains rather than equality, because the message may wrap the database text; on
        // failure the whole message is printed.
        QVERIFY2(falha->mensagem.contains(mensagem), qPrintable(falha->mensagem));
        // Whatever the message is, it is shown to the user once, word for word.
        QCOMPARE(textos(prompter.messages), QStringList{falha->mensagem});
        // After either failure nothing stays pending: no open transaction, no new note, no new
        // tie.
        QVERIFY(!c.modulos.demo.conexao().EmTransacao());
        QCOMPARE(c.notas(), notas);
        QCOMPARE(c.vinculos(), vinculos);
        QVERIFY(!c.cadastro.NotaGravada());
    }
};

// No GUI application is needed, since every user answer comes from the scripted prompter.
QTEST_GUILESS_MAIN(TestCadastroNotaTecnica)
#include "tst_cadastronotatecnica.moc"
