/*
 * Data-driven tests of the plan checks. criticas runs one of four checks, chosen by Verificacao,
 * on a plan context and compares the errors and the result. regraLote checks which lot situations
 * make RegraLote ask for the information check. contexto reads seven ContextoPlano flags as a
 * string of 0s and 1s. naoAdequados checks the not-adapted registry and that IniciaExecucao
 * empties it. Each test creates a fresh FixtureCritica and calls inicia with its SQL before
 * building a context, so the context sees the changed rows.
 */
#include <QtTest>

#include "submission/FixtureCritica.h"

namespace {

// Picks the Critica method that criticas calls.
enum class Verificacao { Basica, Informacoes, AreaAtuacao, Adequacao };

// Field name. Rows append "|" and the message.
const QString DataUltima = QStringLiteral("Data Última Comercialização");
const QString Beneficiarios = QStringLiteral("Quantidade de Beneficiários");
// Mixed price-formation error, expected by both rows that set CD_TIPO_FINANC = 3.
const QString FormacaoPreco = QStringLiteral(
    "Formação de Preço|Manutenção de Planos - Plano não pode possuir Formação de Preço misto.");

// Builds an UPDATE of one plan, chosen by SEQ_PLANO. The assignments go in as written.
QString plano(int seq, const QString &atribuicoes)
{
    return QStringLiteral("UPDATE TB_PLANOS SET %1 WHERE SEQ_PLANO = %2").arg(atribuicoes).arg(seq);
}

// A split product of registration 452101991 (plan 1), complete.
const QString DesdobramentoDoPlano1 = QStringLiteral(
    "INSERT INTO TB_PLANOS (SEQ_PLANO, CD_OPER, NR_REG_PLANO, SQ_DESDOBRAMENTO, NM_PLANO, CD_SEGMENTACAO, "
    "CD_TIPO_CONTRATO, CD_ABRANGENCIA, CD_TIPO_FINANC, CD_CLASSIF_PRODUTO, TP_SITUACAO, LG_COMERCIALIZADO, "
    "LG_TOTAL_LIVRE_ESCOLHA, CD_PADRAO_ACOMODACAO, DT_INI_COMERC, QT_BENEFICIARIO_INFORMADO_OPER) "
    "VALUES (20, '123455', '452101991', 1, 'Integral Enfermaria', 15, 1, 3, 1, 1, 'N', 'S', 'N', 'C', "
    "'2008-01-01 00:00:00', 10)");

} // namespace

// Placed after the namespace closes, since the macro must appear at global scope. It lets
// Verificacao serve as a QTest column and in QFETCH.
Q_DECLARE_METATYPE(Verificacao)

class TestCriticaPlano : public QObject {
    Q_OBJECT

private slots:
    void criticas_data();
    void criticas();
    void regraLote_data();
    void regraLote();
    void contexto_data();
    void contexto();
    void naoAdequados();
};

void TestCriticaPlano::criticas_data()
{
    QTest::addColumn<Verificacao>("verificacao");
    QTest::addColumn<QStringList>("comandos");
    QTest::addColumn<int>("seqPlano");
    QTest::addColumn<QStringList>("esperados");

    const auto basica = Verificacao::Basica;
    // Plan 1 as shipped passes every check group. Each group's first row shows this.
    QTest::newRow("basic: plan in order") << basica << QStringList() << 1 << QStringList();
    // The highest accepted codes pass. Row 347 raises each by one and every one fails, marking the
    // upper bounds.
    QTest::newRow("basic: highest codes") << basica
                                          << QStringList{plano(1, "CD_ABRANGENCIA = 6, CD_SEGMENTACAO = 15, "
                                                                  "CD_TIPO_CONTRATO = 7")}
                                          << 1 << QStringList();
    // A name of spaces counts as invalid. The four errors come in a fixed order: name, area,
    // segmentation, contract type.
    QTest::newRow("basic: blank name and codes above range")
        << basica
        << QStringList{plano(
               1, "NM_PLANO = '   ', CD_ABRANGENCIA = 7, CD_SEGMENTACAO = 16, CD_TIPO_CONTRATO = 8")}
        << 1
        << QStringList{"Nome do Plano|Nome do Plano inválido.",
                       "Abrangência Geográfica|Abrangência Geográfica do Plano inválida.",
                       "Segmentação Assistencial|Segmentação do Plano inválida.",
                       "Tipo de Contratação|Tipo Contrato do Plano inválido."};
    // SEQ_PLANO itself becomes -1, so the row asks for the context of plan -1. A NULL contract
    // type gets the same "invalid" message as a negative one.
    QTest::newRow("basic: codes below range and no contract type")
        << basica
        << QStringList{plano(
               1, "SEQ_PLANO = -1, CD_ABRANGENCIA = -1, CD_SEGMENTACAO = -1, CD_TIPO_CONTRATO = NULL")}
        << -1
        << QStringList{"Sequencial do Plano|Cadastro de Planos - Sequencial do Plano inválido.",
                       "Abrangência Geográfica|Abrangência Geográfica do Plano inválida.",
                       "Segmentação Assistencial|Segmentação do Plano inválida.",
                       "Tipo de Contratação|Tipo Contrato do Plano inválido."};

    const auto info = Verificacao::Informacoes;
    QTest::newRow("information: plan in order") << info << QStringList() << 1 << QStringList();
    // The zero date value counts as not informed, and the classification error comes first.
    QTest::newRow("information: no classification, zero start date")
        << info << QStringList{plano(1, "CD_CLASSIF_PRODUTO = NULL, DT_INI_COMERC = '1899-12-30 00:00:00'")}
        << 1
        << QStringList{
               "Classificação do Plano|Manutenção de Planos - Classificação do Plano não informada.",
               "Data Início de Comercialização|Manutenção de Planos - Data de Início de Comercialização "
               "não informada."};
    // Without an indicator, the last-date rules are skipped: only one error, although a last date
    // is set.
    QTest::newRow("information: no indicator skips the last date")
        << info << QStringList{plano(1, "LG_COMERCIALIZADO = NULL, DT_ULTIMA_COMERCIALIZACAO = '2009-01-01'")}
        << 1
        << QStringList{"Indicador de Comercialização|Manutenção de Planos - Indicador de Comercialização não "
                       "informado."};
    QTest::newRow("information: invalid indicator")
        << info << QStringList{plano(1, "LG_COMERCIALIZADO = 'X'")} << 1
        << QStringList{"Indicador de Comercialização|Manutenção de Planos - Indicador de Comercialização "
                       "inválido."};
    // Out of commercialisation needs a last date. Row 387 shows a plan still commercialised must
    // not have one.
    QTest::newRow("information: out of commercialisation without last date")
        << info << QStringList{plano(1, "LG_COMERCIALIZADO = 'N'")} << 1
        << QStringList{DataUltima + "|Manutenção de Planos - Data da Última Comercialização não informada."};
    QTest::newRow("information: commercialised with last date")
        << info << QStringList{plano(1, "DT_ULTIMA_COMERCIALIZACAO = '2007-05-01 00:00:00'")} << 1
        << QStringList{DataUltima + "|Manutenção de Planos - Data da Última Comercialização não deve ser "
                                    "informada para Planos em comercialização."};
    // Both dates are compared by day. The next day fails here, while row 401, later on the current
    // day, passes.
    QTest::newRow("information: last date and protocol after today")
        << info
        << QStringList{plano(1, "LG_COMERCIALIZADO = 'N', DT_ULTIMA_COMERCIALIZACAO = '2008-10-02 00:00:00', "
                                "DT_ULT_PROTOCOLO_NTA = '2008-10-02 00:00:00'")}
        << 1
        << QStringList{
               DataUltima + "|Manutenção de Planos - Data da Última Comercialização não pode ser "
                            "posterior à data atual.",
               "Data Protocolo|Manutenção de Planos - Data do Protocolo do último anexo de Nota Técnica "
               "enviado à KDV não pode ser posterior à data atual."};
    QTest::newRow("information: last date later today")
        << info
        << QStringList{plano(1, "LG_COMERCIALIZADO = 'N', DT_ULTIMA_COMERCIALIZACAO = '2008-10-01 18:00:00'")}
        << 1 << QStringList();
    // Classification 2 skips the start-date and indicator checks, so the NULLs raise nothing.
    QTest::newRow("information: discount plan skips commercialisation")
        << info
        << QStringList{plano(1, "CD_CLASSIF_PRODUTO = 2, DT_INI_COMERC = NULL, LG_COMERCIALIZADO = NULL")}
        << 1 << QStringList();
    // Contract type 2 requires the company share. The three missing fields give three errors in
    // this order.
    QTest::newRow("information: accommodation, free choice, company share")
        << info
        << QStringList{plano(1, "CD_PADRAO_ACOMODACAO = NULL, LG_TOTAL_LIVRE_ESCOLHA = NULL, "
                                "CD_TIPO_CONTRATO = 2, CD_PARTC_FINANC_PJ = NULL")}
        << 1
        << QStringList{
               "Padrão de Acomodação|Manutenção de Planos - Padrão de Acomodação não informado.",
               "Livre Escolha|Não foi selecionada opção informando se o plano opera exclusivamente como "
               "Livre Escolha.",
               "Participação Financeira|Manutenção de Planos - Participação Financeira da Pessoa Jurídica "
               "não informada."};
    // Contract type 3 with share 'N' is invalid. Financing type 2 brings in the option check,
    // which rejects 'X'.
    QTest::newRow("information: invalid first letters")
        << info
        << QStringList{plano(1, "CD_PADRAO_ACOMODACAO = 'X', CD_TIPO_CONTRATO = 3, CD_PARTC_FINANC_PJ = 'N', "
                                "CD_TIPO_FINANC = 2, CD_OPCAO_POS_ESTABELECIDO = 'X'")}
        << 1
        << QStringList{
               "Padrão de Acomodação|Manutenção de Planos - Padrão de Acomodação inválido.",
               "Participação Financeira|Manutenção de Planos - Participação Financeira da Pessoa Jurídica "
               "inválida.",
               "Opções de pós-estabelecido|Manutenção de Planos - Opção de pós-estabelecido inválida."};
    QTest::newRow("information: post-established without option")
        << info << QStringList{plano(1, "CD_TIPO_FINANC = 2")} << 1
        << QStringList{"Opções de pós-estabelecido|Manutenção de Planos - Opção de pós-estabelecido não "
                       "informada."};
    // Segmentation 1 needs no accommodation standard.
    QTest::newRow("information: outpatient plan needs no accommodation")
        << info << QStringList{plano(1, "CD_SEGMENTACAO = 1, CD_PADRAO_ACOMODACAO = NULL")} << 1
        << QStringList();
    // Segmentation 5 forbids optional services. Financing type 3 adds the mixed-price error first.
    QTest::newRow("information: reference plan, mixed price, optional service")
        << info
        << QStringList{plano(1, "CD_SEGMENTACAO = 5, CD_TIPO_FINANC = 3"),
                       "INSERT INTO RL_PLANOS_SERV_OPC (CD_OPER, SEQ_PLANO, NR_REG_PLANO, CD_SERV_OPCIONAL) "
                       "VALUES ('123455', 1, '452101991', 1)"}
        << 1
        << QStringList{FormacaoPreco,
                       "Plano Referência|Manutenção de Planos - Plano não pode possuir Serviços e "
                       "Coberturas adicionais."};
    // Compare with row 456: coverage 3 alone passes under segmentation 11, so coverage 4 is what
    // raises the second error here.
    QTest::newRow("information: segmentation 11, mixed price, outpatient coverage")
        << info
        << QStringList{plano(1, "CD_SEGMENTACAO = 11, CD_TIPO_FINANC = 3"),
                       "INSERT INTO RL_PLANOS_TIPO_COBERTURA (CD_OPER, SEQ_PLANO, NR_REG_PLANO, "
                       "CD_TIPO_COBERTURA) "
                       "VALUES ('123455', 1, '452101991', 3), ('123455', 1, '452101991', 4)"}
        << 1
        << QStringList{FormacaoPreco,
                       "Livre escolha de prestadores|Manutenção de Planos - Plano não pode possuir os itens: "
                       "Consulta Médica, Exames Complementares, Terapias e Atendimento Ambulatorial."};
    QTest::newRow("information: segmentation 11 with hospital coverage only")
        << info
        << QStringList{plano(1, "CD_SEGMENTACAO = 11"), "INSERT INTO RL_PLANOS_TIPO_COBERTURA (CD_OPER, "
                                                        "SEQ_PLANO, NR_REG_PLANO, CD_TIPO_COBERTURA) "
                                                        "VALUES ('123455', 1, '452101991', 3)"}
        << 1 << QStringList();

    // Every split row starts by giving plan 18 a start date. Row 464 shows that change alone
    // leaves plan 18 in order.
    const QString inicioSplit = plano(18, "DT_INI_COMERC = '2008-01-01 00:00:00'");
    QTest::newRow("information: split in order") << info << QStringList{inicioSplit} << 18 << QStringList();
    // A NULL count and a zero count, in row 468, give different messages.
    QTest::newRow("information: split without beneficiary count")
        << info << QStringList{inicioSplit, plano(18, "QT_BENEFICIARIO_INFORMADO_OPER = NULL")} << 18
        << QStringList{Beneficiarios + "|Quantidade de Beneficiários deve ser preenchida."};
    QTest::newRow("information: split without beneficiaries beside another")
        << info << QStringList{inicioSplit, plano(18, "QT_BENEFICIARIO_INFORMADO_OPER = 0")} << 18
        << QStringList{Beneficiarios + "|Quantidade de Beneficiários deve ser maior que 0 (zero)."};
    // Marking plan 19 with situation 'C' leaves plan 18 the only split in force, and then a zero
    // count is accepted.
    QTest::newRow("information: only split in force without beneficiaries")
        << info
        << QStringList{inicioSplit, plano(18, "QT_BENEFICIARIO_INFORMADO_OPER = 0"),
                       plano(19, "TP_SITUACAO = 'C'")}
        << 18 << QStringList();
    // A copy number of 50 needs no count at all.
    QTest::newRow("information: copy beyond 49 has no count")
        << info
        << QStringList{inicioSplit, plano(18, "SQ_DESDOBRAMENTO = 50, QT_BENEFICIARIO_INFORMADO_OPER = NULL")}
        << 18 << QStringList();

    const auto area = Verificacao::AreaAtuacao;
    const QString campoArea = QStringLiteral("Área de Atuação|");
    // Plan 1 is the state-area plan, and plan 3 is the group of municipalities.
    QTest::newRow("area: state plan in order") << area << QStringList() << 1 << QStringList();
    QTest::newRow("area: group of municipalities in order") << area << QStringList() << 3 << QStringList();
    // Giving plan 1 a second state breaks the one-state rule.
    QTest::newRow("area: state plan with two states")
        << area
        << QStringList{"INSERT INTO RL_PLANOS_UF (CD_OPER, SEQ_PLANO, NR_REG_PLANO, CD_UF) "
                       "VALUES ('123455', 1, '452101991', 'RJ')"}
        << 1
        << QStringList{campoArea +
                       "O plano não pode possuir mais de um estado cadastradao na sua área de atuação."};
    // Keeps only one municipality of plan 3, below the two a group needs.
    QTest::newRow("area: group of one municipality, operator's region set")
        << area << QStringList{"DELETE FROM RL_PLANOS_MUNICIPIO WHERE SEQ_PLANO = 3 AND ID_MUNC <> 3554102"}
        << 3
        << QStringList{campoArea +
                       "O plano deve possuir dois ou mais municípios cadastrados na sua área de atuação."};
    // A municipal plan with no municipality gets two errors. As a dental plan, in row 502, only
    // the first remains.
    QTest::newRow("area: municipal plan without municipality")
        << area << QStringList{"DELETE FROM RL_PLANOS_MUNICIPIO WHERE SEQ_PLANO = 4"} << 4
        << QStringList{campoArea + "O plano deve possuir pelo menos um município cadastrado.",
                       campoArea +
                           "Não foram definidos os municípios que compõem a área de atuação do Plano."};
    QTest::newRow("area: dental municipal plan without municipality")
        << area
        << QStringList{"DELETE FROM RL_PLANOS_MUNICIPIO WHERE SEQ_PLANO = 4", plano(4, "CD_SEGMENTACAO = 4")}
        << 4 << QStringList{campoArea + "O plano deve possuir pelo menos um município cadastrado."};

    const auto adequacao = Verificacao::Adequacao;
    const QStringList semProdutos{
        "Adequação do Plano|O plano ainda precisa ser adequado: não possui produtos desdobrados."};
    // Plan 1's lot waits for products and none exist, so it is flagged. Row 511 adds split 20 of
    // the same registration and clears it.
    QTest::newRow("adaptation: lot awaiting products") << adequacao << QStringList() << 1 << semProdutos;
    QTest::newRow("adaptation: products made")
        << adequacao << QStringList{DesdobramentoDoPlano1} << 1 << QStringList();
    // Plans 16, 5 and 12, and plan 1 without a lot row, all pass the adaptation check.
    QTest::newRow("adaptation: split registration") << adequacao << QStringList() << 16 << QStringList();
    QTest::newRow("adaptation: lot 99")
        << adequacao << QStringList{"UPDATE TA_CONTROLE_LOTE SET LG_SEM_ALT = 'N' WHERE SEQ_PLANO = 5"} << 5
        << QStringList();
    QTest::newRow("adaptation: nothing to adapt") << adequacao << QStringList() << 12 << QStringList();
    QTest::newRow("adaptation: no lot row")
        << adequacao << QStringList{"DELETE FROM TA_CONTROLE_LOTE WHERE SEQ_PLANO = 1"} << 1 << QStringList();
}

void TestCriticaPlano::criticas()
{
    QFETCH(Verificacao, verificacao);
    QFETCH(QStringList, comandos);
    QFETCH(int, seqPlano);
    QFETCH(QStringList, esperados);

    FixtureCritica fixture;
    fixture.inicia(comandos);
    // Built after inicia, so the context reads the changed rows.
    const ContextoPlano c = fixture.contexto(seqPlano);
    bool valido = false;
    switch (verificacao) {
    case Verificacao::Basica:
        valido = fixture.critica.CriticaBasica(c);
        break;
    case Verificacao::Informacoes:
        valido = fixture.critica.CriticaInformacoes(c);
        break;
    case Verificacao::AreaAtuacao:
        valido = fixture.critica.CriticaAreaAtuacao(c);
        break;
    case Verificacao::Adequacao:
        valido = fixture.critica.CriticaAdequacao(c);
        break;
    }
    QCOMPARE(fixture.erros(), esperados);
    // A check is valid exactly when it recorded no error.
    QCOMPARE(valido, esperados.isEmpty());
    // Each exported error must carry the context's sequence number, registration and
    // CD_ABRANGENCIA.
    for (const ErroCarga &erro : fixture.exportacao.cdsErrosCarga()) {
        QCOMPARE(erro.plano.seqPlano, seqPlano);
        QCOMPARE(erro.plano.nrRegPlano, c.NR_REG_PLANO);
        QCOMPARE(erro.plano.cdAbrangencia, c.valor("CD_ABRANGENCIA"));
    }
}

void TestCriticaPlano::regraLote_data()
{
    QTest::addColumn<QStringList>("comandos");
    QTest::addColumn<int>("seqPlano");
    QTest::addColumn<bool>("verificaInformacoes");

    // RegraLote returns true, asking for the information check, for plans 12, 15 and 5 after the
    // lot-99 change. It returns false for plans 1, 16 and 10, and for plan 12 once its lot row is
    // deleted.
    QTest::newRow("lot awaiting adaptation") << QStringList() << 1 << false;
    QTest::newRow("nothing to adapt") << QStringList() << 12 << true;
    QTest::newRow("lot 99") << QStringList{"UPDATE TA_CONTROLE_LOTE SET LG_SEM_ALT = 'N' WHERE SEQ_PLANO = 5"}
                            << 5 << true;
    QTest::newRow("adaptation processed") << QStringList() << 16 << false;
    QTest::newRow("situation not set") << QStringList() << 15 << true;
    QTest::newRow("transferred") << QStringList() << 10 << false;
    QTest::newRow("no lot row") << QStringList{"DELETE FROM TA_CONTROLE_LOTE WHERE SEQ_PLANO = 12"} << 12
                                << false;
}

void TestCriticaPlano::regraLote()
{
    QFETCH(QStringList, comandos);
    QFETCH(int, seqPlano);
    QFETCH(bool, verificaInformacoes);

    FixtureCritica fixture;
    fixture.inicia(comandos);
    QCOMPARE(fixture.critica.RegraLote(fixture.contexto(seqPlano)), verificaInformacoes);
}

// Flags, in this order: principal, descontos, transferidoOuCancelado, naoAdequado, verificaRede,
// verificaRedeArea, notaTecnicaObrigatoria; "1" set.
void TestCriticaPlano::contexto_data()
{
    QTest::addColumn<QStringList>("comandos");
    QTest::addColumn<int>("seqPlano");
    QTest::addColumn<bool>("naoAdequado");
    QTest::addColumn<bool>("operadoraOdontologica");
    QTest::addColumn<QString>("flags");

    // Plan 1 as shipped sets principal, both network flags and the note requirement.
    QTest::newRow("registered plan of the conciliation") << QStringList() << 1 << false << false << "1000111";
    // Once plan 1 is marked not adapted, naoAdequado is set and both network flags and the note
    // requirement are clear.
    QTest::newRow("not adapted") << QStringList() << 1 << true << false << "1001000";
    // A dental operator clears both network flags but keeps the note requirement.
    QTest::newRow("dental operator") << QStringList() << 1 << false << true << "1000001";
    // A dental segmentation clears the note requirement as well.
    QTest::newRow("dental segmentation")
        << QStringList{plano(1, "CD_SEGMENTACAO = 4")} << 1 << false << false << "1000000";
    // Plan 9 keeps the network check but not the area check or the note.
    QTest::newRow("free choice only") << QStringList() << 9 << false << false << "1000100";
    QTest::newRow("transferred") << QStringList() << 10 << false << false << "1010000";
    QTest::newRow("discount plan") << QStringList() << 13 << false << false << "1100000";
    // Plan 5, out of commercialisation, and post-established plan 1 keep both network flags but
    // drop the note requirement.
    QTest::newRow("out of commercialisation") << QStringList() << 5 << false << false << "1000110";
    QTest::newRow("post-established")
        << QStringList{plano(1, "CD_TIPO_FINANC = 2")} << 1 << false << false << "1000110";
    QTest::newRow("collective, no linked beneficiaries")
        << QStringList() << 14 << false << false << "1000111";
    // Once split 20 exists, registration 452101991 drops the note requirement. The product itself,
    // plan 20, is not principal but keeps it.
    QTest::newRow("registration with a product")
        << QStringList{DesdobramentoDoPlano1} << 1 << false << false << "1000110";
    QTest::newRow("the product") << QStringList{DesdobramentoDoPlano1} << 20 << false << false << "0000111";
}

void TestCriticaPlano::contexto()
{
    QFETCH(QStringList, comandos);
    QFETCH(int, seqPlano);
    QFETCH(bool, naoAdequado);
    QFETCH(bool, operadoraOdontologica);
    QFETCH(QString, flags);

    FixtureCritica fixture;
    fixture.operadora.SetOdontologica(operadoraOdontologica);
    fixture.inicia(comandos);
    // The naoAdequado flag of row 595 comes from this call, made before the context is built.
    if (naoAdequado)
        QVERIFY(fixture.critica.VerificaNaoAdequado(seqPlano, QStringLiteral("Plano"), QStringLiteral("0")));
    const ContextoPlano c = fixture.contexto(seqPlano);
    QString obtidos;
    // Same order as the comment above contexto_data, so each character matches one flag.
    for (bool flag : {c.principal, c.descontos, c.transferidoOuCancelado, c.naoAdequado, c.verificaRede,
                      c.verificaRedeArea, c.notaTecnicaObrigatoria})
        obtidos += flag ? QLatin1Char('1') : QLatin1Char('0');
    QCOMPARE(obtidos, flags);
}

void TestCriticaPlano::naoAdequados()
{
    FixtureCritica fixture;
    fixture.inicia();
    // Plan 2 is not adapted, so the call returns true. Its name is kept with the leading spaces in
    // the message.
    QVERIFY(fixture.critica.VerificaNaoAdequado(2, QStringLiteral("     Integral Apartamento"),
                                                QStringLiteral("452102999")));
    QVERIFY(!fixture.critica.VerificaNaoAdequado(12, QStringLiteral("Ouro Empresarial"),
                                                 QStringLiteral("452112999")));
    QVERIFY(!fixture.critica.VerificaNaoAdequado(16, QStringLiteral("Master Empresarial"),
                                                 QStringLiteral("452116991")));
    // Only plan 2 is recorded, not 12 or 16.
    QCOMPARE(fixture.critica.NaoAdequados(), QSet<int>{2});
    QCOMPARE(
        fixture.erros(),
        QStringList{"Plano não adequado|O Plano      Integral Apartamento (452102999) não foi adequado."});
    // The error goes to the entry with sequence number -1 named "PLANOS NÃO ADEQUADOS", not to
    // plan 2.
    const PlanoDoErro &plano = fixture.exportacao.cdsErrosCarga().first().plano;
    QCOMPARE(plano.seqPlano, -1);
    QCOMPARE(plano.nmPlano, QStringLiteral("PLANOS NÃO ADEQUADOS"));

    // Starting a new run empties the not-adapted set.
    fixture.critica.IniciaExecucao(FixtureCritica::Hoje);
    QVERIFY(fixture.critica.NaoAdequados().isEmpty());
}

QTEST_MAIN(TestCriticaPlano)
#include "tst_criticaplano.moc"
