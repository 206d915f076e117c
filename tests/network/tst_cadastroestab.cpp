/*
 * Exercises CadastroEstabelecimento over fresh demo copies. One data-driven test adjusts a
 * known-good new hospital to hit each register check. Other tests cover inserts, edits of
 * establishment 1, an unchosen municipality, deletion with confirmation and navigation between
 * ids. They also cover the network checks of TDmHospital and the public-register query address.
 * Each test builds its own Cenario, so a write in one never reaches another. Messages and
 * confirmation answers go through a ScriptedPrompter created in the test.
 */
#include <functional>

#include <QtTest>

#include "data/TDmConexao.h"
#include "data/modules/SqlRows.h"
#include "network/CadastroEstabelecimento.h"
#include "network/TDmHospital.h"
#include "platform/Relogio.h"
#include "support/DemoModules.h"
#include "support/ScriptedPrompter.h"

using Edicao = CadastroEstabelecimento::Edicao;
using Ajuste = std::function<void(Edicao &)>;
// Registered as a metatype so a lambda that adjusts the edit can travel in a QTest data column.
Q_DECLARE_METATYPE(Ajuste)

namespace {

// A new hospital of the operator that passes every check (the numbers are new to the demo data).
Edicao novoHospital()
{
    Edicao ed;
    ed.inclusao = true;
    Estabelecimento &e = ed.estab;
    e.classificacao = 1;
    e.documento = QStringLiteral("58123467000109");
    e.cnes = QStringLiteral("2201011");
    e.razaoSocial = QStringLiteral("Hospital Santa Terezinha de Bauru Ltda");
    // The Contratualizado relation is what ends up stored as CD_TIPO_ESTB_SAUD 2000, as
    // inclusaoGravaComoCadastradaPeloPrograma checks.
    e.relacao = Estabelecimento::Contratualizado;
    e.tipoContrato = QStringLiteral("D");
    // A direct contract 'D' does not keep this value. The indirect cases switch tipoContrato to
    // 'I' and rely on it being a valid intermediary.
    e.operIntermediadora = QStringLiteral("301337");
    e.idMunc = 3506003;
    e.dataContrato = QDate(2004, 1, 15);
    e.dataVinculo = QDate(2004, 2, 1);
    e.dispServico = QStringLiteral("T");
    // These flags live on the edit rather than in estab, so a case clears one of them to make the
    // state, municipality or urgency check fail.
    ed.ufSelecionada = true;
    ed.municipioSelecionado = true;
    ed.urgenciaMarcada = true;
    return ed;
}

// Holds a demo copy and the modules over it. hospital and cadastro come after modulos because they
// take its connection and members are built in declaration order.
struct Cenario {
    DemoModules modulos;
    TDmHospital hospital{modulos.demo.conexao()};
    CadastroEstabelecimento cadastro{modulos.demo.conexao(), hospital, modulos.reqInfo.Operadora()};

    QVariantMap linha(int id)
    {
        // Reads the stored row back, so a test checks the columns as written rather than as the
        // edit held them.
        return SqlRows::first(modulos.demo.conexao().ADOConnection(),
                              QStringLiteral("SELECT * FROM TB_Estab_Saude WHERE ID_ESTB_SAUD = ?"), {id});
    }
    int total()
    {
        // The row count is how a case tells whether Grava inserted anything.
        return SqlRows::value(modulos.demo.conexao().ADOConnection(),
                              QStringLiteral("SELECT COUNT(*) FROM TB_Estab_Saude"))
            .toInt();
    }
};

} // namespace

class TestCadastroEstab : public QObject {
    Q_OBJECT

private slots:
    void verificacoesDoRegistro_data();
    void verificacoesDoRegistro();
    void inclusaoGravaComoCadastradaPeloPrograma();
    void alteracaoDeEstabelecimentoDaKdv();
    void municipioNaoEscolhidoMantemOGravado();
    void exclusaoENavegacao();
    void redeIncompleta();
    void enderecoDoRegistroPublico();
};

void TestCadastroEstab::verificacoesDoRegistro_data()
{
    QTest::addColumn<Ajuste>("ajuste");
    QTest::addColumn<QString>("mensagem"); // empty: saved
    QTest::addColumn<QString>("gravado");  // the document as stored, where the row says

    // Each row holds the change, the message Grava must return (empty when it saves), and
    // optionally the document expected in the stored row.
    const auto caso = [](const char *nome, Ajuste ajuste, const QString &mensagem,
                         const QString &gravado = QString()) {
        QTest::newRow(nome) << ajuste << mensagem << gravado;
    };
    // Builds an adjustment that sets class and document together. Capturing the const char pointer
    // is enough because every argument is a string literal, which lives for the whole run.
    const auto documento = [](int classificacao, const char *texto) {
        return [classificacao, texto](Edicao &ed) {
            ed.estab.classificacao = classificacao;
            ed.estab.documento = QString::fromLatin1(texto);
        };
    };
    // With no change the base hospital saves, which shows the base itself passes every check.
    caso("valid", [](Edicao &) {}, {});
    caso(
        "no classification", [](Edicao &ed) { ed.estab.classificacao = QVariant(); },
        QStringLiteral("Selecione a Classificação do Estabelecimento de Saúde"));
    caso(
        "CNES check digit", [](Edicao &ed) { ed.estab.cnes = QStringLiteral("2207673"); },
        QStringLiteral("Valor do CNES inválido"));
    caso(
        "CNES of zeros", [](Edicao &ed) { ed.estab.cnes = QStringLiteral("0000000"); },
        QStringLiteral("Valor do CNES inválido"));
    // A hospital needs a document, while class 3 may go without one when a CNES is given, as the
    // "CNES only" row shows.
    caso(
        "hospital without document", [](Edicao &ed) { ed.estab.documento.clear(); },
        QStringLiteral("Número do CNPJ deve ser preenchido"));
    // Eleven digits on a hospital are tried as a CNPJ, so this row fails with the CNPJ message
    // rather than a CPF one.
    caso(
        "hospital with a CPF", [](Edicao &ed) { ed.estab.documento = QStringLiteral("36251478900"); },
        QStringLiteral("CNPJ do Estabelecimento de Saúde inválido"));
    caso(
        "hospital CNPJ check digit",
        [](Edicao &ed) { ed.estab.documento = QStringLiteral("60447123000106"); },
        QStringLiteral("CNPJ do Estabelecimento de Saúde inválido"));
    caso(
        "other class, CNPJ check digit",
        [](Edicao &ed) {
            ed.estab.classificacao = 2;
            ed.estab.documento = QStringLiteral("60447123000106");
        },
        QStringLiteral("CNPJ do Estabelecimento de Saúde inválido"));
    caso(
        "other class, CPF check digit",
        [](Edicao &ed) {
            ed.estab.classificacao = 3;
            ed.estab.documento = QStringLiteral("59173648265");
        },
        QStringLiteral("CPF inválido"));
    // One document rule: masks and lower case reduced, the alphanumeric CNPJ, 11 digits that a
    // hospital reads as a CNPJ, a CNPJ starting with 000 kept whole.
    caso("alphanumeric CNPJ typed with its mask in lower case", documento(1, "12.abc.345/01de-35"), {},
         QStringLiteral("12ABC34501DE35"));
    caso("alphanumeric CNPJ check digit", documento(1, "12ABC34501DE36"),
         QStringLiteral("CNPJ do Estabelecimento de Saúde inválido"));
    // Letters are accepted only before the two check digits, so a letter in last place is refused
    // even for class 2.
    caso("alphanumeric CNPJ with a letter among its check digits", documento(2, "12ABC34501DE3A"),
         QStringLiteral("CNPJ do Estabelecimento de Saúde inválido"));
    caso("hospital CNPJ starting with 000", documento(1, "00.000.000/0001-91"), {},
         QStringLiteral("00000000000191"));
    // A hospital pads 11 digits to 14: 00000000191 is stored as 00000000000191.
    caso("hospital reads 11 digits as a CNPJ", documento(1, "00000000191"), {},
         QStringLiteral("00000000000191"));
    caso("other class, CNPJ starting with 000 stays a CNPJ", documento(3, "00000000000191"), {},
         QStringLiteral("00000000000191"));
    // Class 3 tries the same 11 digits as a CPF first and stores them unpadded.
    caso("other class, 11 digits are a CPF first", documento(3, "00000000191"), {},
         QStringLiteral("00000000191"));
    caso("other class, CPF typed with its mask", documento(3, "284.615.937-82"), {},
         QStringLiteral("28461593782"));
    caso("other class, letter in a CPF", documento(3, "2846159378A"), QStringLiteral("CPF inválido"));
    caso(
        "other class, CPF of zeros",
        [](Edicao &ed) {
            ed.estab.classificacao = 3;
            ed.estab.documento = QStringLiteral("00000000000");
        },
        QStringLiteral("CPF inválido"));
    caso(
        "other class, neither CNES nor document",
        [](Edicao &ed) {
            ed.estab.classificacao = 3;
            ed.estab.documento.clear();
            // Blanks count as no CNES, so with the document cleared the record has neither
            // identifier.
            ed.estab.cnes = QStringLiteral("   ");
        },
        QStringLiteral("Número CPF/CNPJ ou CNES deve ser Preenchido"));
    // Class 3 with only a CNES may save with neither state nor municipality selected.
    caso("other class, CNES only, no place",
         [](Edicao &ed) {
             ed.estab.classificacao = 3;
             ed.estab.documento.clear();
             ed.ufSelecionada = ed.municipioSelecionado = false;
         },
         {});
    caso(
        "blank name", [](Edicao &ed) { ed.estab.razaoSocial = QStringLiteral("  "); },
        QStringLiteral("Informe Nome/Razão Social do Estabelecimento de Saúde"));
    // The pair of document and CNES must be unique. This row takes establishment 10's document,
    // and both have no CNES, so it is refused. The next row reuses a CNES with a different
    // document and saves.
    caso(
        "same document, both without CNES",
        [](Edicao &ed) {
            ed.estab.documento = QStringLiteral("73190426813"); // establishment 10, no CNES
            ed.estab.classificacao = 3;
            ed.estab.cnes.clear();
        },
        QStringLiteral("O  Conjunto CNPJ ou CPF/CNES deve ser único."));
    caso("same CNES, other document", [](Edicao &ed) { ed.estab.cnes = QStringLiteral("2014556"); }, {});
    caso(
        "hospital without relation", [](Edicao &ed) { ed.estab.relacao = QVariant(); },
        QStringLiteral("Selecione a Relação com Entidade Hospitalar"));
    caso(
        "no state", [](Edicao &ed) { ed.ufSelecionada = false; },
        QStringLiteral("Selecione a Unidade Federativa"));
    caso(
        "no municipality", [](Edicao &ed) { ed.municipioSelecionado = false; },
        QStringLiteral("Selecione o Município"));
    caso(
        "no contracting type", [](Edicao &ed) { ed.estab.tipoContrato.clear(); },
        QStringLiteral("Selecione o Tipo de Contratualização"));
    caso(
        "indirect without intermediary",
        [](Edicao &ed) {
            ed.estab.tipoContrato = QStringLiteral("I");
            ed.estab.operIntermediadora.clear();
        },
        QStringLiteral("Informe o Registro KDV da Operadora Intermediária."));
    // The intermediary's registration has its own check digit, so a changed last digit is refused.
    caso(
        "indirect, intermediary check digit",
        [](Edicao &ed) {
            ed.estab.tipoContrato = QStringLiteral("I");
            ed.estab.operIntermediadora = QStringLiteral("301338");
        },
        QStringLiteral("Registro KDV da Operadora Intermediária inválido."));
    // After its mask is dropped, 12345-5 reads as 123455, the operator's own registration, so it
    // is refused.
    caso(
        "indirect through the operator itself",
        [](Edicao &ed) {
            ed.estab.tipoContrato = QStringLiteral("I");
            ed.estab.operIntermediadora = QStringLiteral("12345-5");
        },
        QStringLiteral("O Registro KDV da Operadora Intermediária não pode ser igual ao da Operadora."));
    caso("indirect, valid intermediary", [](Edicao &ed) { ed.estab.tipoContrato = QStringLiteral("I"); }, {});
    // Relogio::hoje is read while the rows are built, so the dates follow the test clock.
    caso(
        "contracting date tomorrow", [](Edicao &ed) { ed.estab.dataContrato = Relogio::hoje().addDays(1); },
        QStringLiteral("A data de contratualização não pode ser superior à data atual"));
    // For class 2 the cutoff day itself passes and the day before is refused. A hospital has an
    // earlier cutoff, checked further down.
    caso("class 2 on 01/12/2003",
         [](Edicao &ed) {
             ed.estab.classificacao = 2;
             ed.estab.dataContrato = QDate(2003, 12, 1);
         },
         {});
    caso(
        "class 2 on 30/11/2003",
        [](Edicao &ed) {
            ed.estab.classificacao = 2;
            ed.estab.dataContrato = QDate(2003, 11, 30);
        },
        QStringLiteral("A data da contratualização deve ser maior que a data da RN 54 de 01/12/2003."));
    caso(
        "hospital on 06/07/2003", [](Edicao &ed) { ed.estab.dataContrato = QDate(2003, 7, 6); },
        QStringLiteral("A data da contratualização deve ser maior que a data da RN 42 de 07/07/2003."));
    caso(
        "no start date", [](Edicao &ed) { ed.estab.dataVinculo = QDate(); },
        QStringLiteral("Informe a data de início da prestação de Serviço"));
    caso(
        "start date tomorrow", [](Edicao &ed) { ed.estab.dataVinculo = Relogio::hoje().addDays(1); },
        QStringLiteral("A data de início de prestação do serviço não pode ser superior à data atual"));
    caso(
        "hospital without availability", [](Edicao &ed) { ed.estab.dispServico.clear(); },
        QStringLiteral("Selecione a Disponibilidade de Serviços do Estabelecimento de Saúde."));
}

void TestCadastroEstab::verificacoesDoRegistro()
{
    QFETCH(Ajuste, ajuste);
    QFETCH(QString, mensagem);
    QFETCH(QString, gravado);
    Cenario c;
    const int antes = c.total();
    Edicao ed = novoHospital();
    ajuste(ed);
    // Grava returns nothing when it saves and a Falha carrying the message when it refuses.
    const std::optional<TDmHospital::Falha> falha = c.cadastro.Grava(ed);
    QCOMPARE(falha ? falha->mensagem : QString(), mensagem);
    // The table grows by one exactly when no message was expected, so a refused edit must write
    // nothing.
    QCOMPARE(c.total(), antes + (mensagem.isEmpty() ? 1 : 0));
    // Grava fills ed.estab.id on insert, which is how the stored document is found.
    if (!gravado.isEmpty())
        QCOMPARE(c.linha(ed.estab.id).value(QStringLiteral("CD_CNPJ_ESTB_SAUD")).toString(), gravado);
}

void TestCadastroEstab::inclusaoGravaComoCadastradaPeloPrograma()
{
    Cenario c;
    Edicao ed = novoHospital();
    ed.estab.incluido = QStringLiteral("S"); // what the window held before; an insert is always ours
    QVERIFY(!c.cadastro.Grava(ed));
    // The demo data ends at id 30, so the first insert here receives 31 and the next one 32.
    QCOMPARE(ed.estab.id, 31);
    const QVariantMap linha = c.linha(31);
    QCOMPARE(linha.value("LG_HOSPITAL_INCLUIDO").toString(), QStringLiteral("N"));
    QCOMPARE(linha.value("LG_CLASSIFICADO_KDV").toString(), QStringLiteral("N"));
    // CD_OPER comes from the operator handed to the cadastro, not from the edit.
    QCOMPARE(linha.value("CD_OPER").toString(), QStringLiteral("123455"));
    QCOMPARE(linha.value("CD_TIPO_ESTB_SAUD").toInt(), 2000);
    QCOMPARE(linha.value("CD_TIPO_CONTRATO_ESTB_SAUDE").toString(), QStringLiteral("D"));
    QVERIFY(linha.value("CD_OPER_INTERMEDIADORA").isNull()); // only kept for an indirect contract
    QCOMPARE(linha.value("LG_URGENCIA_EMERGENCIA").toString(), QStringLiteral("S"));
    // The date reads back with a zero time part.
    QCOMPARE(linha.value("DT_CONTRATO_OPER").toString(), QStringLiteral("2004-01-15 00:00:00"));
    QCOMPARE(linha.value("ID_MUNC").toInt(), 3506003);

    // Own establishment: the contracting type goes; blanks are stored as NULL.
    Edicao proprio = novoHospital();
    // A document of its own keeps the document and CNES pair unique against the row inserted just
    // before.
    proprio.estab.documento = QStringLiteral("59334812000116");
    proprio.estab.cnes = QStringLiteral(" ");
    proprio.estab.relacao = Estabelecimento::Proprio;
    proprio.urgenciaMarcada = false;
    QVERIFY(!c.cadastro.Grava(proprio));
    const QVariantMap outra = c.linha(32);
    // The Proprio relation drops the 'D' that the base edit carried.
    QVERIFY(outra.value("CD_TIPO_CONTRATO_ESTB_SAUDE").isNull());
    QVERIFY(outra.value("CD_CNES").isNull());
    QCOMPARE(outra.value("LG_URGENCIA_EMERGENCIA").toString(), QStringLiteral("N"));
}

void TestCadastroEstab::alteracaoDeEstabelecimentoDaKdv()
{
    Cenario c;
    // Each attempt starts again from establishment 1 as stored, with the place and urgency flags
    // set, so only the changed fields matter.
    const auto editaUm = [&] {
        Edicao ed;
        ed.estab = *c.hospital.Carrega(1);
        ed.ufSelecionada = ed.municipioSelecionado = true;
        ed.urgenciaMarcada = true;
        return ed;
    };
    Edicao ambos = editaUm();
    ambos.estab.razaoSocial = QStringLiteral("Outro Nome");
    ambos.estab.documento = QStringLiteral("58123467000109");
    // Changing both the document and the name of this establishment is refused as a whole.
    const auto falha = c.cadastro.Grava(ambos);
    QVERIFY(falha);
    QCOMPARE(falha->mensagem,
             QStringLiteral("Para o estabelecimento \"Enviado pela KDV\", os campos CNPJ/CPF e "
                            "Nome/Razão Social não podem ser alterados simultaneamente."));

    Edicao nome = editaUm();
    nome.estab.razaoSocial = QStringLiteral("Outro Nome");
    QVERIFY(!c.cadastro.Grava(nome));
    QCOMPARE(c.linha(1).value("RAZAO_SOCIAL_ESTB_SAUD").toString(), QStringLiteral("Outro Nome"));
    // A name change alone saves and keeps LG_HOSPITAL_INCLUIDO 'S', whereas a new insert is stored
    // with 'N'.
    QCOMPARE(c.linha(1).value("LG_HOSPITAL_INCLUIDO").toString(), QStringLiteral("S"));
}

void TestCadastroEstab::municipioNaoEscolhidoMantemOGravado()
{
    Cenario c;
    // The selection flags are not set here, and Grava must then leave the stored municipality as
    // it was.
    Edicao ed;
    ed.estab = *c.hospital.Carrega(11); // class 3, CNES only
    const QVariant municipio = c.linha(11).value("ID_MUNC");
    ed.estab.razaoSocial = QStringLiteral("Nefrovida");
    QVERIFY(!c.cadastro.Grava(ed));
    QCOMPARE(c.linha(11).value("ID_MUNC"), municipio);
    QCOMPARE(c.linha(11).value("RAZAO_SOCIAL_ESTB_SAUD").toString(), QStringLiteral("Nefrovida"));
}

void TestCadastroEstab::exclusaoENavegacao()
{
    Cenario c;
    // The checks below read this prompter's messages and feed it the confirmation answers.
    ScriptedPrompter prompter;
    // Establishment 1 has plan links, and the refusal is the last message shown.
    QVERIFY(!c.cadastro.Exclui(1)); // linked to plans
    QCOMPARE(prompter.messages.last().text,
             QStringLiteral(
                 "Este estabelecimento de saúde está vinculado a um ou mais planos, e portanto, não poderá "
                 "ser excluído."));
    // Answering No keeps the row: Exclui returns false and establishment 10 still loads.
    prompter.answers.enqueue(Prompter::No);
    QVERIFY(!c.cadastro.Exclui(10));
    QCOMPARE(prompter.messages.last().text,
             QStringLiteral("Deseja excluir o Estabelecimento de Saúde selecionado?"));
    QVERIFY(c.hospital.Carrega(10));
    prompter.answers.enqueue(Prompter::Yes);
    QVERIFY(c.cadastro.Exclui(10));
    QVERIFY(!c.hospital.Carrega(10));
    // With 10 gone, navigation skips the gap: after 9 comes 11, and before 11 comes 9.
    QCOMPARE(c.cadastro.Proximo(9), 11);
    QCOMPARE(c.cadastro.Anterior(11), 9);
    QCOMPARE(c.cadastro.PrimeiroId(), 1);
    // There is no id before the first one or after the last demo id, 30, so both ends give
    // nullopt.
    QCOMPARE(c.cadastro.Anterior(1), std::nullopt);
    QCOMPARE(c.cadastro.Proximo(30), std::nullopt);
}

void TestCadastroEstab::redeIncompleta()
{
    Cenario c;
    // The demo network starts complete.
    QVERIFY(!c.hospital.EstabVinculadosIncompletos());
    // A CNES-only establishment passes the register but not the network check once linked.
    c.modulos.demo.exec(QStringLiteral("INSERT INTO RL_PLANOS_ESTAB_SAUDE (SEQ_PLANO, ID_ESTB_SAUD, CD_OPER, "
                                       "NR_REG_PLANO, LG_NOVO) VALUES (2, 11, '123455', '452102999', 'S')"));
    QVERIFY(c.hospital.EstabVinculadosIncompletos());
    c.modulos.demo.exec(
        QStringLiteral("UPDATE RL_PLANOS_ESTAB_SAUDE SET ID_ESTB_SAUD = 24 WHERE ID_ESTB_SAUD = 11"));
    QVERIFY(c.hospital.EstabVinculadosIncompletos()); // no classification
    // The update moved the link inserted with LG_NOVO 'S' to 24, so 24 now has a link and a new
    // one, while establishment 1's links are not new.
    QVERIFY(c.hospital.PossuiVinculo(24, false));
    QVERIFY(c.hospital.PossuiVinculoNovo(24));
    QVERIFY(!c.hospital.PossuiVinculoNovo(1));
    QVERIFY(c.hospital.VinculadoPlanoHospitalar(4) == false);
    // Giving plan 7 segmentation 8 is what makes establishment 4 count as linked to a hospital
    // plan.
    c.modulos.demo.exec(QStringLiteral("UPDATE TB_PLANOS SET CD_SEGMENTACAO = 8 WHERE SEQ_PLANO = 7"));
    QVERIFY(c.hospital.VinculadoPlanoHospitalar(4));
}

void TestCadastroEstab::enderecoDoRegistroPublico()
{
    ScriptedPrompter prompter;
    // The CNES is trimmed and takes precedence over the document.
    QCOMPARE(CadastroEstabelecimento::EnderecoConsulta(QStringLiteral(" 2014556 "),
                                                       QStringLiteral("61023456000161"))
                 ->toString(),
             QStringLiteral("http://cnes.datasus.gov.br/Lista_Es_Nome.asp?Vcodigo=2014556"));
    // Without a CNES, the document goes into Vcodigo instead.
    QCOMPARE(CadastroEstabelecimento::EnderecoConsulta({}, QStringLiteral("61023456000161"))->query(),
             QStringLiteral("Vcodigo=61023456000161"));
    // Neither successful call shows a message.
    QVERIFY(prompter.messages.isEmpty());
    // With both fields blank there is no address, and the user is told which fields to fill.
    QVERIFY(!CadastroEstabelecimento::EnderecoConsulta(QStringLiteral("  "), {}));
    QCOMPARE(prompter.messages.last().text,
             QStringLiteral("O campo \"CNES\" ou o campo \"CNPJ/CPF\" precisam ser informados"));
}

QTEST_GUILESS_MAIN(TestCadastroEstab)
#include "tst_cadastroestab.moc"
