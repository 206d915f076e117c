/*
 * Tests how InfoPlano saves a plan against a demo database. Each test builds a Cenario, which
 * inserts a plan and two more rows under the same registration number and then loads the plan. The
 * test edits it through InfoPlano's Define, Marca and Inclui methods, calls Confirma, and checks
 * the rows of TB_PLANOS and the RL_PLANOS_* tables. ScriptedPrompter answers queued questions and
 * records every message shown, so tests check both the stored rows and the dialog text. Failure
 * and refusal cases compare a sorted dump of the registration's rows taken before and after
 * Confirma.
 */
#include <QtTest>

#include "data/TDmConexao.h"
#include "data/modules/SqlRows.h"
#include "plans/InfoPlano.h"
#include "platform/Relogio.h"
#include "support/DemoModules.h"
#include "support/ScriptedPrompter.h"

using Resultado = InfoPlano::Resultado;

namespace {

// Registration number shared by every row the scenario inserts; dump and ligaEstabelecimento
// select by it, so they cover all the plans at once.
const QString Nr = QStringLiteral("452199999");
// SEQ_PLANO of the plan each Cenario loads; it gets the SQ_DESDOBRAMENTO passed to the
// constructor, which is null by default.
const int Registrado = 100;
const int Copia = 101;         // same kind, segmentation and contract: takes the area
const int CopiaDiferente = 102; // another segmentation: left alone
// Head of the error falhaNoMeioNaoMudaNada expects; the translated database error follows it after
// two carriage returns.
const QString ErroGravacao = QStringLiteral("Houve um erro indeterminado na gravação do plano, que impede a "
                                            "continuação da operação.");
// Question expected when free choice alone is saved while new network links exist; tests queue Yes
// or No for it.
const QString PerguntaRede = QStringLiteral(
    "O Plano foi definido como exclusivamente Livre Escolha, todos os estabelecimentos de saúde vinculados ao "
    "plano pela operadora, utilizando o aplicativo Qelm, serão EXCLUIDOS, confirma essa exclusão?");

// A collective state plan (coverage kind 3) registered in 2001, with two copies.
struct Cenario {
    DemoModules modulos;
    ScriptedPrompter respostas;
    // Members are built in declaration order, so modulos already exists when info takes its
    // connection and modules.
    InfoPlano info{modulos.demo.conexao(), modulos.reqInfo, modulos.info};

    // Example: Cenario(3, 6, 1) gives Registrado SQ_DESDOBRAMENTO 1, coverage kind 3 and
    // segmentation 6; the two copies always get 51 and 52.
    explicit Cenario(int abrangencia = 3, int segmentacao = 6, const QVariant &sqDesdobramento = QVariant())
    {
        inserePlano(Registrado, sqDesdobramento, abrangencia, segmentacao);
        inserePlano(Copia, 51, abrangencia, segmentacao);
        // Only the segmentation differs from Copia, which is enough to keep this row out of the
        // propagation.
        inserePlano(CopiaDiferente, 52, abrangencia, 7);
        // Loading comes last; tests that add or change rows afterwards call Carrega again so the
        // object sees them.
        info.Carrega(Registrado);
    }

    void inserePlano(int seq, const QVariant &sq, int abrangencia, int segmentacao)
    {
        // Placeholders bind in list order: seq, Nr, sq, segmentacao, abrangencia; the other
        // columns are the same for every row.
        modulos.demo.exec("INSERT INTO TB_PLANOS (SEQ_PLANO, CD_OPER, NR_REG_PLANO, SQ_DESDOBRAMENTO, NM_PLANO, "
                          "CD_SEGMENTACAO, CD_TIPO_CONTRATO, CD_ABRANGENCIA, CD_CLASSIF_PRODUTO, DT_REGISTRO, "
                          "LG_ALTERA_DADOS, QT_BENEFICIARIO_INFORMADO_OPER) "
                          "VALUES (?, '123455', ?, ?, 'Teste', ?, 2, ?, 1, '2001-04-10 00:00:00', 'S', 10)",
                          {seq, Nr, sq, segmentacao, abrangencia});
    }

    // The values of an ordinary plan that passes every check, not marketed (so no technical note
    // is asked for) and of free choice alone (so no network).
    void preenche()
    {
        // A start date after the inserted DT_REGISTRO; it is stored as "2001-05-01 00:00:00".
        QVERIFY(info.DefineInicioComercializacao("01/05/2001"));
        QVERIFY(info.DefineComercializado("N"));
        QVERIFY(info.DefineTipoFinanc(1));
        QVERIFY(info.DefinePadraoAcomodacao("I"));
        QVERIFY(info.DefineParticipacao("C"));
        QVERIFY(info.DefineVinculoAtivo(true));
        QVERIFY(info.DefineLivreEscolha("S"));
        // A single state, because a state plan with two fails the consistency check (the "duas
        // UFs" row of consistencia).
        QVERIFY(info.IncluiUfs({"SP"}));
    }

    // First matching row as a column-name map; tests read the saved values from it.
    QVariantMap linha(int seq)
    {
        return SqlRows::first(modulos.demo.conexao().ADOConnection(), "SELECT * FROM TB_PLANOS WHERE SEQ_PLANO = ?",
                              {seq});
    }

    // One column of a table for one plan, as strings; ORDER BY 1 sorts by that column, so lists
    // compare in a fixed order.
    QStringList codigos(const QString &tabela, const QString &coluna, int seq)
    {
        QStringList valores;
        for (const QVariantMap &l : SqlRows::read(modulos.demo.conexao().ADOConnection(),
                                                  QString("SELECT %1 FROM %2 WHERE SEQ_PLANO = ? ORDER BY 1")
                                                      .arg(coluna, tabela),
                                                  {seq}))
            valores << l.value(coluna).toString();
        return valores;
    }

    // Every row of the registration number in the tables the window writes.
    QStringList dump()
    {
        QStringList linhas;
        // The plan table and each relation table a save may write; the dump covers all of them.
        for (const char *tabela : {"TB_PLANOS", "RL_PLANOS_UF", "RL_PLANOS_MUNICIPIO", "RL_PLANOS_TIPO_COBERTURA",
                                   "RL_PLANOS_SERV_OPC", "RL_PLANOS_ESTAB_SAUDE"}) {
            for (const QVariantMap &l :
                 SqlRows::read(modulos.demo.conexao().ADOConnection(),
                               QString("SELECT * FROM %1 WHERE NR_REG_PLANO = ? ORDER BY SEQ_PLANO").arg(tabela), {Nr})) {
                // Each row becomes "table|column=value|…", with NULL spelled out so a null differs
                // from an empty string.
                QStringList campos{QString::fromLatin1(tabela)};
                // QVariantMap iterates keys in sorted order, so the columns appear in a stable
                // order.
                for (auto c = l.cbegin(); c != l.cend(); ++c)
                    campos << c.key() + '=' + (c.value().isNull() ? QString("NULL") : c.value().toString());
                linhas << campos.join('|');
            }
        }
        // Sorting makes the before and after comparison independent of the order rows come back
        // in.
        linhas.sort();
        return linhas;
    }

    // One new link (LG_NOVO 'S') or one received from the regulator, in the first municipality of SP.
    void ligaEstabelecimento(const QString &novo, int seq = Registrado)
    {
        // Adds an establishment with id MAX+1 in the lowest-id municipality of SP; the link below
        // takes MAX(ID_ESTB_SAUD), which is this new row.
        modulos.demo.exec("INSERT INTO TB_ESTAB_SAUDE (ID_ESTB_SAUD, CD_OPER, RAZAO_SOCIAL_ESTB_SAUD, ID_MUNC) "
                          "SELECT MAX(ID_ESTB_SAUD) + 1, '123455', 'Teste', "
                          "(SELECT MIN(ID_MUNC) FROM TB_MUNICIPIOS WHERE CD_UF = 'SP') FROM TB_ESTAB_SAUDE");
        modulos.demo.exec("INSERT INTO RL_PLANOS_ESTAB_SAUDE (CD_OPER, SEQ_PLANO, NR_REG_PLANO, ID_ESTB_SAUD, LG_NOVO) "
                          "SELECT '123455', ?, ?, MAX(ID_ESTB_SAUD), ? FROM TB_ESTAB_SAUDE",
                          {seq, Nr, novo});
    }

    // Message texts in the order shown, with their kind dropped.
    QStringList mensagens() const
    {
        QStringList textos;
        for (const ScriptedPrompter::Shown &m : respostas.messages)
            textos << m.text;
        return textos;
    }
};

} // namespace

// QtTest runs init before and cleanup after each test function; each _data function feeds its test
// one row at a time.
class TestInfoPlanoGravacao : public QObject {
    Q_OBJECT

private slots:
    // The clock is fixed before each test so date-dependent code sees one moment; cleanup passes
    // nullopt to release it.
    void init() { Relogio::fixa(QDateTime(QDate(2024, 6, 15), QTime(10, 0))); }
    void cleanup() { Relogio::fixa(std::nullopt); }

    void confirmaGravaEPropagaParaCopias();
    void textoVoltaComoFoiGravado_data();
    void textoVoltaComoFoiGravado();
    void consistencia_data();
    void consistencia();
    void falhaNoMeioNaoMudaNada();
    void recusaNaoMudaNada_data();
    void recusaNaoMudaNada();
    void redeNovaExcluidaComConsentimento_data();
    void redeNovaExcluidaComConsentimento();
    void livreEscolhaRecarregaLista();
    void sistemaDescontoPerdeAreaEListas();
    void desdobradoMantemClassificacaoDoOriginal();
    void odontologicoMistoSemFatorModerador();
    void cancelaDescartaEdicoes();
    void municipiosDeUmaUf();
};

// Saving writes the plan's fields and lists. The copy with the same segmentation gets the area,
// free choice and coverage types but not the services; the other copy gets nothing.
void TestInfoPlanoGravacao::confirmaGravaEPropagaParaCopias()
{
    Cenario c;
    c.preenche();
    QVERIFY(c.info.Marca(InfoPlano::Lista::TiposCobertura, 13, true));
    QVERIFY(c.info.Marca(InfoPlano::Lista::Servicos, 6, true));
    // The region is derived from the area before saving: one state here gives 2, which is then
    // stored in CD_REGIAO_COBERTURA.
    QCOMPARE(c.info.RegiaoDerivada().toInt(), 2);

    QCOMPARE(c.info.Confirma(), Resultado::Gravado);
    const QVariantMap plano = c.linha(Registrado);
    QCOMPARE(plano.value("DT_INI_COMERC").toString(), "2001-05-01 00:00:00");
    QCOMPARE(plano.value("LG_COMERCIALIZADO").toString(), "N");
    QVERIFY(plano.value("DT_ULTIMA_COMERCIALIZACAO").isNull());
    QCOMPARE(plano.value("CD_PARTC_FINANC_PJ").toString(), "C");
    QCOMPARE(plano.value("LG_VB_SEM_VINCULO").toString(), "N");
    QCOMPARE(plano.value("LG_TOTAL_LIVRE_ESCOLHA").toString(), "S");
    QCOMPARE(plano.value("CD_REGIAO_COBERTURA").toInt(), 2);
    QCOMPARE(plano.value("LG_CONSISTENTE").toString(), "S");
    QCOMPARE(c.codigos("RL_PLANOS_UF", "CD_UF", Registrado), QStringList{"SP"});
    // Only 13 was marked; types 1 to 5 come with free choice "S", which livreEscolhaRecarregaLista
    // shows ticking and locking types.
    QCOMPARE(c.codigos("RL_PLANOS_TIPO_COBERTURA", "CD_TIPO_COBERTURA", Registrado),
             (QStringList{"1", "2", "3", "4", "5", "13"}));
    QCOMPARE(c.codigos("RL_PLANOS_SERV_OPC", "CD_SERV_OPCIONAL", Registrado), QStringList{"6"});

    const QVariantMap copia = c.linha(Copia);
    QCOMPARE(copia.value("LG_TOTAL_LIVRE_ESCOLHA").toString(), "S");
    QCOMPARE(copia.value("CD_REGIAO_COBERTURA").toInt(), 2);
    QCOMPARE(c.codigos("RL_PLANOS_UF", "CD_UF", Copia), QStringList{"SP"});
    QCOMPARE(c.codigos("RL_PLANOS_TIPO_COBERTURA", "CD_TIPO_COBERTURA", Copia),
             c.codigos("RL_PLANOS_TIPO_COBERTURA", "CD_TIPO_COBERTURA", Registrado));
    // Optional services stay with the plan and are not copied.
    QVERIFY(c.codigos("RL_PLANOS_SERV_OPC", "CD_SERV_OPCIONAL", Copia).isEmpty());
    QVERIFY(c.codigos("RL_PLANOS_UF", "CD_UF", CopiaDiferente).isEmpty());
    QVERIFY(c.linha(CopiaDiferente).value("LG_TOTAL_LIVRE_ESCOLHA").isNull());

    // The copy shows what it was given and cannot change it.
    InfoPlano daCopia(c.modulos.demo.conexao(), c.modulos.reqInfo, c.modulos.info);
    daCopia.Carrega(Copia);
    // A loaded copy has its area page disabled and refuses area and free-choice edits, yet it
    // shows the UF it received.
    QVERIFY(!daCopia.habilitacao().paginaArea);
    QVERIFY(!daCopia.RemoveUfs({"SP"}));
    QVERIFY(!daCopia.DefineLivreEscolha("N"));
    QCOMPARE(daCopia.Plano().ufs, QStringList{"SP"});
}

void TestInfoPlanoGravacao::textoVoltaComoFoiGravado_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("protocolo");
    // Quotes, doubled quotes and a comment marker must be stored as text, not read as SQL.
    QTest::newRow("quotes") << "Plano O'Brien \"Plus\" '' --" << "PROT'\"1";
    QTest::newRow("accents") << "Saúde Ação Çedilha Ênfase" << "Nº 123/ção";
    // Characters outside Windows-1252, an emoji among them, must round-trip unchanged.
    QTest::newRow("outside Windows-1252") << QString::fromUtf8("健康 Ω ő 😀 plano") << QString::fromUtf8("ŁŻ 😀");
}

void TestInfoPlanoGravacao::textoVoltaComoFoiGravado()
{
    QFETCH(QString, nome);
    QFETCH(QString, protocolo);
    Cenario c;
    c.preenche();
    QVERIFY(c.info.DefineNome(nome));
    QVERIFY(c.info.DefineProtocolo(protocolo));
    QCOMPARE(c.info.Confirma(), Resultado::Gravado);

    QCOMPARE(c.linha(Registrado).value("NM_PLANO").toString(), nome);
    // A fresh InfoPlano proves the protocol and name come back from the database, not from the
    // editing object.
    InfoPlano relido(c.modulos.demo.conexao(), c.modulos.reqInfo, c.modulos.info);
    relido.Carrega(Registrado);
    QCOMPARE(relido.Plano().NM_PLANO, nome);
    QCOMPARE(relido.Plano().NR_ULT_PROTOCOLO_NTA, protocolo);
}

void TestInfoPlanoGravacao::consistencia_data()
{
    // variacao picks the edits, consistente is the expected LG_CONSISTENTE, and aviso is the
    // single expected message, or none when empty.
    QTest::addColumn<QString>("variacao");
    QTest::addColumn<QString>("consistente");
    QTest::addColumn<QString>("aviso");
    QTest::newRow("complete") << "" << "S" << "";
    QTest::newRow("two states for a state plan")
        << "duas UFs" << "N" << "O plano não pode possuir mais de um estado cadastradao na sua área de atuação.\r";
    QTest::newRow("marketed without technical note") << "comercializado" << "N" << "";
    QTest::newRow("marketed, post-established needs no note")
        << "comercializado pós" << "S"
        << "Os modelos dos contratos, com beneficiário e prestador de serviço, do(s) plano(s) deverão ser "
           "enviados para a KDV.";
    QTest::newRow("marketed with a technical note") << "comercializado com nota" << "S" << "";
    QTest::newRow("marketed, sponsored needs no note") << "patrocinado" << "S" << "";
    QTest::newRow("network, none in the state") << "rede" << "N" << "";
    QTest::newRow("network, one in the state") << "rede em SP" << "S" << "";
}

void TestInfoPlanoGravacao::consistencia()
{
    QFETCH(QString, variacao);
    QFETCH(QString, consistente);
    QFETCH(QString, aviso);
    Cenario c;
    c.preenche();
    if (variacao == "duas UFs")
        QVERIFY(c.info.IncluiUfs({"RJ"}));
    // Sponsored by the employer, a collective plan needs no technical note.
    if (variacao.startsWith("comercializado")) {
        QVERIFY(c.info.DefineComercializado("S"));
        QVERIFY(c.info.DefineParticipacao("S"));
    }
    // Financing type 2 with post-established option "R" stays consistent without a note but adds a
    // warning about contract models.
    if (variacao == "comercializado pós") {
        QVERIFY(c.info.DefineTipoFinanc(2));
        QVERIFY(c.info.DefineOpcaoPosEstabelecido("R"));
    }
    // Marketed while keeping participation "C" from preenche; this is consistent without a
    // technical note.
    if (variacao == "patrocinado")
        QVERIFY(c.info.DefineComercializado("S"));
    if (variacao == "comercializado com nota")
        c.modulos.demo.exec("INSERT INTO RL_PLANOS_NOTA_TECNICA (CD_OPER, SEQ_PLANO, NR_REG_PLANO, CD_NOTA) "
                            "VALUES ('123455', ?, ?, 2)",
                            {Registrado, Nr});
    // Dropping free choice requires a network: with no establishment in the state the plan saves
    // as "N", and with one received link as "S".
    if (variacao.startsWith("rede"))
        QVERIFY(c.info.DefineLivreEscolha("N"));
    if (variacao == "rede em SP")
        c.ligaEstabelecimento("N");

    // Confirma returns Gravado for every row, inconsistent ones included; the outcome shows only
    // in LG_CONSISTENTE.
    QCOMPARE(c.info.Confirma(), Resultado::Gravado);
    QCOMPARE(c.linha(Registrado).value("LG_CONSISTENTE").toString(), consistente);
    const QStringList avisos = c.mensagens();
    QCOMPARE(avisos, aviso.isEmpty() ? QStringList() : QStringList{aviso});
}

// The copy's update fails after the plan's own rows were written: everything goes back.
void TestInfoPlanoGravacao::falhaNoMeioNaoMudaNada()
{
    Cenario c;
    c.preenche();
    // Aborts only the update of the copy's row, so the plan's own writes have already happened
    // when the error arrives.
    c.modulos.demo.exec("CREATE TRIGGER falha_copia BEFORE UPDATE ON TB_PLANOS WHEN OLD.SEQ_PLANO = 101 "
                        "BEGIN SELECT RAISE(ABORT, 'Key violation'); END");
    const QStringList antes = c.dump();

    QCOMPARE(c.info.Confirma(), Resultado::Falhou);
    QCOMPARE(c.dump(), antes);
    // No transaction may stay open after the failure.
    QVERIFY(!c.modulos.demo.conexao().EmTransacao());
    QCOMPARE(c.respostas.messages.size(), 1);
    QCOMPARE(c.respostas.messages.first().kind, Prompter::Kind::Error);
    // The trigger's error reaches the user as one Error message: the fixed head, then the
    // translated database text.
    QCOMPARE(c.respostas.messages.first().text, ErroGravacao + "\r\rRegistro já cadastrado.");
}

void TestInfoPlanoGravacao::recusaNaoMudaNada_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<int>("campo");
    // Each row names the setup, the single expected message (none when empty) and the field the
    // refusal reports.
    QTest::newRow("blank name") << "nome" << "O campo \"Nome comercial\" é de preenchimento obrigatório."
                                << int(ValidacaoInfoPlano::Campo::Nome);
    QTest::newRow("new network kept") << "rede" << PerguntaRede << int(ValidacaoInfoPlano::Campo::Nenhum);
    QTest::newRow("sent plan") << "enviado" << "" << int(ValidacaoInfoPlano::Campo::Nenhum);
}

void TestInfoPlanoGravacao::recusaNaoMudaNada()
{
    QFETCH(QString, caso);
    QFETCH(QString, mensagem);
    QFETCH(int, campo);
    Cenario c;
    c.preenche();
    if (caso == "nome")
        QVERIFY(c.info.DefineNome(" "));
    if (caso == "rede") {
        c.ligaEstabelecimento("S");
        // No to the network question refuses the whole save.
        c.respostas.answers.enqueue(Prompter::No);
    }
    if (caso == "enviado") {
        c.modulos.demo.exec("UPDATE TB_PLANOS SET CD_STATUS_ENVIO = 1 WHERE SEQ_PLANO = ?", {Registrado});
        // Reloading lets the object see the sent status; after that, edits are refused and
        // confirming is disabled, and Confirma refuses without any message.
        c.info.Carrega(Registrado);
        QVERIFY(!c.info.DefineInicioComercializacao("01/05/2001"));
        QVERIFY(!c.info.IncluiUfs({"RJ"}));
        QVERIFY(!c.info.Marca(InfoPlano::Lista::Servicos, 6, true));
        QVERIFY(!c.info.habilitacao().confirmar);
    }
    const QStringList antes = c.dump();

    QCOMPARE(c.info.Confirma(), Resultado::Recusado);
    QCOMPARE(c.dump(), antes);
    QCOMPARE(c.mensagens(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
    // Falha().campo names the offending field; a refusal not tied to a field reports Nenhum.
    QCOMPARE(int(c.info.Falha().campo), campo);
}

void TestInfoPlanoGravacao::redeNovaExcluidaComConsentimento_data()
{
    QTest::addColumn<QString>("outro"); // another row of the registration
    QTest::addColumn<QStringList>("vinculos"); // "SEQ_PLANO:LG_NOVO" of the links left
    QTest::addColumn<bool>("pergunta");

    // Alone, the new link (100:S) goes after Yes and the received one (100:N) stays.
    QTest::newRow("only the plan") << "" << QStringList{"100:N"} << true;
    // The copy needs a network too, but it takes the plan's answer, so the new link still goes.
    QTest::newRow("a copy that takes the answer") << "cópia" << QStringList{"100:N"} << true;
    // An unsent product with a network keeps the new link, and the question is not asked.
    QTest::newRow("an unsent product still needs it") << "produto" << QStringList{"100:N", "100:S"} << false;
    QTest::newRow("a sent product needs none") << "produto enviado" << QStringList{"100:N"} << true;
    QTest::newRow("a sent product's own link stays")
        << "vínculo enviado" << QStringList{"100:N", "103:S"} << true;
}

// The registration's network serves all its products: the new links go only when no other unsent
// product needs them, and never a sent plan's.
void TestInfoPlanoGravacao::redeNovaExcluidaComConsentimento()
{
    QFETCH(QString, outro);
    QFETCH(QStringList, vinculos);
    QFETCH(bool, pergunta);
    Cenario c;
    c.preenche();
    c.ligaEstabelecimento("S");
    c.ligaEstabelecimento("N");
    if (outro == "cópia")
        c.modulos.demo.exec("UPDATE TB_PLANOS SET LG_TOTAL_LIVRE_ESCOLHA = 'N' WHERE SEQ_PLANO = ?", {Copia});
    if (outro.contains("enviado") || outro == "produto") {
        // Product 103 is the same kind and segmentation as the plan, with SQ_DESDOBRAMENTO 1;
        // status 0 leaves it unsent and 1 marks it sent.
        c.inserePlano(103, 1, 3, 6);
        c.modulos.demo.exec("UPDATE TB_PLANOS SET LG_TOTAL_LIVRE_ESCOLHA = 'N', CD_STATUS_ENVIO = ? "
                            "WHERE SEQ_PLANO = 103",
                            {outro == "produto" ? 0 : 1});
    }
    if (outro == "vínculo enviado")
        c.ligaEstabelecimento("S", 103);
    // Yes is queued only when the question is expected.
    if (pergunta)
        c.respostas.answers.enqueue(Prompter::Yes);

    QCOMPARE(c.info.Confirma(), Resultado::Gravado);
    QStringList deixados;
    // Links left under the whole registration, as "SEQ_PLANO:LG_NOVO" in plan then flag order.
    for (const QVariantMap &l : SqlRows::read(c.modulos.demo.conexao().ADOConnection(),
                                              "SELECT SEQ_PLANO, LG_NOVO FROM RL_PLANOS_ESTAB_SAUDE "
                                              "WHERE NR_REG_PLANO = ? ORDER BY SEQ_PLANO, LG_NOVO",
                                              {Nr}))
        deixados << l.value("SEQ_PLANO").toString() + ':' + l.value("LG_NOVO").toString();
    QCOMPARE(deixados, vinculos);
    const QString aviso =
        "O plano foi informado como 100% Livre Escolha e a rede credenciada informada para o mesmo não será considerada.";
    // The warning that the network is ignored is shown in every row; the question, when asked,
    // comes before it.
    const QStringList esperadas = pergunta ? QStringList{PerguntaRede, aviso} : QStringList{aviso};
    QCOMPARE(c.mensagens(), esperadas);
}

// Answering "Sim" ticks and locks the coverage types; going back to "Não" shows the stored ticks
// again, every selectable type free.
void TestInfoPlanoGravacao::livreEscolhaRecarregaLista()
{
    Cenario c;
    // A stored tick for type 13, written before the reload so it is part of the loaded state.
    c.modulos.demo.exec("INSERT INTO RL_PLANOS_TIPO_COBERTURA (CD_OPER, SEQ_PLANO, NR_REG_PLANO, CD_TIPO_COBERTURA) "
                        "VALUES ('123455', ?, ?, 13)",
                        {Registrado, Nr});
    c.info.Carrega(Registrado);
    const auto estado = [&c] {
        QStringList itens;
        for (const ListaMarcacao::Item &item : c.info.Itens(InfoPlano::Lista::TiposCobertura))
            itens << QString::number(item.codigo) + (item.marcado ? "+" : "") + (item.habilitado ? "" : "#");
        return itens;
    };
    const QStringList carregado = estado();
    QVERIFY(c.info.Marca(InfoPlano::Lista::TiposCobertura, 1, true));

    QVERIFY(c.info.DefineLivreEscolha("S"));
    QVERIFY(estado().contains("1+#"));
    QVERIFY(c.info.DefineLivreEscolha("N"));
    // The snapshot was taken before type 1 was marked, so going back to "Não" drops that manual
    // tick as well.
    QCOMPARE(estado(), carregado);
}

void TestInfoPlanoGravacao::sistemaDescontoPerdeAreaEListas()
{
    Cenario c;
    c.preenche();
    // A first save gives the copy its UF, so the later clearing visibly reaches it.
    QCOMPARE(c.info.Confirma(), Resultado::Gravado);
    QVERIFY(!c.codigos("RL_PLANOS_UF", "CD_UF", Copia).isEmpty());
    c.info.Carrega(Registrado);
    c.respostas.answers.enqueue(Prompter::Yes);

    // Changing to classification 2 asks a question; the queued Yes makes it report ConfirmaAgora.
    QCOMPARE(c.info.DefineClassificacao(2), InfoPlano::Classificacao::ConfirmaAgora);
    QCOMPARE(c.info.Confirma(), Resultado::Gravado);
    const QVariantMap plano = c.linha(Registrado);
    QCOMPARE(plano.value("CD_CLASSIF_PRODUTO").toInt(), 2);
    QVERIFY(plano.value("DT_INI_COMERC").isNull());
    QVERIFY(plano.value("CD_TIPO_FINANC").isNull());
    QVERIFY(plano.value("CD_REGIAO_COBERTURA").isNull());
    // The area and coverage lists of both the plan and its copy are removed.
    for (int seq : {Registrado, Copia}) {
        QVERIFY(c.codigos("RL_PLANOS_UF", "CD_UF", seq).isEmpty());
        QVERIFY(c.codigos("RL_PLANOS_TIPO_COBERTURA", "CD_TIPO_COBERTURA", seq).isEmpty());
    }
    QVERIFY(c.mensagens().contains(
        "Todo produto classificado como \"Sistema de desconto\" terá seu registro cancelado pela KDV"));
}

void TestInfoPlanoGravacao::desdobradoMantemClassificacaoDoOriginal()
{
    Cenario c(3, 6, 1);
    // A row of the same number with null SQ_DESDOBRAMENTO, next to the loaded plan whose
    // SQ_DESDOBRAMENTO is 1.
    c.inserePlano(103, QVariant(), 3, 6);
    c.info.Carrega(Registrado);

    // The change is undone: the classification stays at the other row's 1 and a message explains
    // why.
    QCOMPARE(c.info.DefineClassificacao(2), InfoPlano::Classificacao::Restaurada);
    QCOMPARE(c.info.Plano().CD_CLASSIF_PRODUTO, 1);
    QCOMPARE(c.mensagens(), QStringList{"A classificação de um plano desdobrado ou copiado deve ser igual à "
                                        "classificação do plano original."});
    QCOMPARE(c.info.DataRegistro(), "");
}

void TestInfoPlanoGravacao::odontologicoMistoSemFatorModerador()
{
    // Segmentation 4 with no financing type set yet, so coparticipation is accepted at first.
    Cenario c(3, 4);
    QVERIFY(c.info.DefineCoparticipacao(true));
    // Financing type 3 clears the coparticipation already set, refuses coparticipation and
    // franchise, and disables accommodation; type 1 allows franchise again.
    QVERIFY(c.info.DefineTipoFinanc(3));
    QVERIFY(!c.info.Plano().LG_FM_COPARTICIPACAO);
    QVERIFY(!c.info.DefineCoparticipacao(true));
    QVERIFY(!c.info.DefineFranquia(true));
    QVERIFY(!c.info.habilitacao().acomodacao);
    QVERIFY(c.info.DefineTipoFinanc(1));
    QVERIFY(c.info.DefineFranquia(true));
}

void TestInfoPlanoGravacao::cancelaDescartaEdicoes()
{
    Cenario c;
    c.preenche();
    QVERIFY(c.info.DefineNome("Outro"));
    // Cancela restores the loaded values: the inserted name, no UFs and no start date.
    c.info.Cancela();
    QCOMPARE(c.info.Plano().NM_PLANO, "Teste");
    QVERIFY(c.info.Plano().ufs.isEmpty());
    QVERIFY(c.info.Plano().DT_INI_COMERC.isEmpty());
}

void TestInfoPlanoGravacao::municipiosDeUmaUf()
{
    // Coverage kind 5: whole states are refused and only municipalities can be added.
    Cenario c(5);
    // The search is case-insensitive and matches a prefix: "curitib" finds only CURITIBA in PR.
    const QList<AreaAtuacaoPlano::Municipio> curi = c.info.Area().MunicipiosDisponiveis("PR", "curitib");
    QCOMPARE(curi.size(), 1);
    QCOMPARE(curi.first().NM_MUNC, "CURITIBA");
    QVERIFY(!c.info.IncluiUfs({"PR"}));
    QVERIFY(c.info.IncluiMunicipios({curi.first().ID_MUNC}));
    // One municipality derives region 4; once it is removed the region becomes 0.
    QCOMPARE(c.info.RegiaoDerivada().toInt(), 4);
    // A municipality already in the plan is no longer offered as available.
    QVERIFY(c.info.Area().MunicipiosDisponiveis("PR", "CURITIB").isEmpty());
    QCOMPARE(c.info.Area().MunicipiosDoPlano("PR").size(), 1);
    QVERIFY(c.info.Area().MunicipiosDoPlano("SP").isEmpty());
    QVERIFY(c.info.RemoveMunicipios({curi.first().ID_MUNC}));
    QCOMPARE(c.info.RegiaoDerivada().toInt(), 0);
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestInfoPlanoGravacao)
#include "tst_infoplanogravacao.moc"
