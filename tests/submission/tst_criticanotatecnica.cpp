/*
 * Data-driven test of the technical-note check for plan 1. Each row runs its SQL on a fresh
 * FixtureCritica, calls CriticaNotasTecnicas with the context of plan 1, and compares the boolean
 * result and the recorded errors, each shaped "campo|message". Rows change note 4, add a second
 * note 9 linked to plan 1, remove every link, or change plan 1 so that it must not carry a note.
 * Because errors are compared as lists, their order is part of each expectation.
 */
#include <QtTest>

#include "submission/FixtureCritica.h"

namespace {

// Plan 1 (individual contract) is tied to note 4, which passes every rule:
// "339020006002008", 25/07/2008, "123455452101991250708170501.nta", registration 452101991.
QString nota(const QString &atribuicoes)
{
    // Only note 4 is touched, the note plan 1 is tied to as shipped.
    return QStringLiteral("UPDATE TB_NOTA_TECNICA SET %1 WHERE CD_NOTA = 4").arg(atribuicoes);
}

QString plano(const QString &atribuicoes)
{
    // Only plan 1 is touched, the plan whose context the test checks.
    return QStringLiteral("UPDATE TB_PLANOS SET %1 WHERE SEQ_PLANO = 1").arg(atribuicoes);
}

// Removes every note link of plan 1, leaving it with no note at all.
const QString SemVinculo = QStringLiteral("DELETE FROM RL_PLANOS_NOTA_TECNICA WHERE SEQ_PLANO = 1");
// A second note of plan 1, with a name of 30 characters.
const QStringList SegundaNota{
    "INSERT INTO TB_NOTA_TECNICA (CD_NOTA, CD_OPER, NR_PROTOCOLO, DT_PROTOCOLO, NM_ARQV, NR_REG_PLANO_NTA) "
    "VALUES (9, '123455', '339020007002008', '2008-08-01 00:00:00', '12345545210199101080812000.nta', "
    "'452101991')",
    "INSERT INTO RL_PLANOS_NOTA_TECNICA (CD_OPER, CD_NOTA, NR_REG_PLANO, SEQ_PLANO, LG_ALTERA) "
    "VALUES ('123455', 9, '452101991', 1, 'S')"};

const QString DataProtocolo = QStringLiteral("Data do protocolo|");
const QString NumeroProtocolo = QStringLiteral("Número do protocolo|");
const QString NomeArquivo = QStringLiteral("Nome do arquivo|");
// Expected error for a name of the wrong length. Note 4's shipped name has 31 characters and
// passes. The 30-character names in row 232 and note 9 trigger this error.
const QString Caracteres =
    NomeArquivo +
    QStringLiteral("O nome do arquivo da Nota Técnica possui nº de caracteres diferente do formato padrão.");

} // namespace

class TestCriticaNotaTecnica : public QObject {
    Q_OBJECT

private slots:
    void notas_data();
    void notas();
};

void TestCriticaNotaTecnica::notas_data()
{
    QTest::addColumn<QStringList>("comandos");
    QTest::addColumn<bool>("valido");
    QTest::addColumn<QStringList>("esperados");

    QTest::newRow("note in order") << QStringList() << true << QStringList();
    // The earliest accepted protocol day passes, and an uppercase extension is accepted.
    QTest::newRow("protocol on 01/01/2008, extension in capitals")
        << QStringList{nota(
               "DT_PROTOCOLO = '2008-01-01 00:00:00', NM_ARQV = '123455452101991250708170501.NTA'")}
        << true << QStringList();
    QTest::newRow("protocol on 31/12/2007")
        << QStringList{nota("DT_PROTOCOLO = '2007-12-31 00:00:00'")} << false
        << QStringList{DataProtocolo +
                       "Data do Protocolo da Nota Técnica não pode ser anterior a 01/01/2008."};
    // A protocol on the following day fails. Row 221, later on the fixture's current day, passes,
    // so the date is compared by day and not by time.
    QTest::newRow("protocol after today")
        << QStringList{nota("DT_PROTOCOLO = '2008-10-02 00:00:00'")} << false
        << QStringList{DataProtocolo + "A data de protocolo não é válida, ou é superior à data atual."};
    QTest::newRow("protocol later today")
        << QStringList{nota("DT_PROTOCOLO = '2008-10-01 17:30:00'")} << true << QStringList();
    // Errors of one note come in field order: the date error before the number error.
    QTest::newRow("no protocol date, number with letters")
        << QStringList{nota("DT_PROTOCOLO = NULL, NR_PROTOCOLO = '33902A'")} << false
        << QStringList{DataProtocolo + "A data de protocolo da Nota Técnica é obrigatória.",
                       NumeroProtocolo +
                           "O número do protocolo da Nota Técnica deve ser composto somente por números."};
    // A number of blanks counts as missing, and so does a NULL name.
    QTest::newRow("blank number, blank name")
        << QStringList{nota("NR_PROTOCOLO = '  ', NM_ARQV = NULL")} << false
        << QStringList{NumeroProtocolo + "O número do protocolo da Nota Técnica é obrigatório.",
                       NomeArquivo + "O nome do arquivo da Nota Técnica é obrigatório."};
    QTest::newRow("name of 30 characters") << QStringList{nota("NM_ARQV = '12345545210199125070817050.nta'")}
                                           << false << QStringList{Caracteres};
    // One name can raise three errors: wrong operator, wrong registration and wrong extension, in
    // that order.
    QTest::newRow("name of another operator and plan, wrong extension")
        << QStringList{nota("NM_ARQV = '999999452199999250708170501.txt'")} << false
        << QStringList{NomeArquivo + "O nome do arquivo da Nota Técnica não corresponde à Operadora atual.",
                       NomeArquivo + "O nome do arquivo da Nota Técnica não corresponde ao Registro do Plano "
                                     "digitado.",
                       NomeArquivo + "O nome do arquivo da Nota Técnica possui extensão incorreta."};
    QTest::newRow("no registration in the note")
        << QStringList{nota("NR_REG_PLANO_NTA = NULL")} << false
        << QStringList{"Número do registro|O número do registro da Nota Técnica é obrigatório."};
    // Note 9 has a wrong-length name, but note 4 is in order, so the plan is valid and nothing is
    // recorded.
    QTest::newRow("one note in order is enough") << SegundaNota << true << QStringList();
    // When no note is in order, the errors of every note are listed, note 4's before note 9's.
    QTest::newRow("every note listed when none is in order")
        << QStringList{nota("DT_PROTOCOLO = '2007-12-31 00:00:00'")} + SegundaNota << false
        << QStringList{DataProtocolo +
                           "Data do Protocolo da Nota Técnica não pode ser anterior a 01/01/2008.",
                       Caracteres};
    QTest::newRow("no note") << QStringList{SemVinculo} << false
                             << QStringList{"Nota Técnica|Plano não possui Nota Técnica cadastrada."};
    // A dental segmentation fails even when its note is in order.
    QTest::newRow("dental plan with a note in order")
        << QStringList{plano("CD_SEGMENTACAO = 4")} << false
        << QStringList{
               "Plano Odontológico|Plano com segmentação Odontológica não deverá possuir Nota Técnica."};
    // The wrong note's own error is listed before the dental error.
    QTest::newRow("dental plan with a wrong note")
        << QStringList{plano("CD_SEGMENTACAO = 4"), nota("NM_ARQV = '12345545210199125070817050.nta'")}
        << false
        << QStringList{
               Caracteres,
               "Plano Odontológico|Plano com segmentação Odontológica não deverá possuir Nota Técnica."};
    QTest::newRow("discount plan with a note")
        << QStringList{plano("CD_CLASSIF_PRODUTO = 2")} << false
        << QStringList{
               "Plano \"Sistema de Desconto\"|Plano classificado como \"Sistema de Desconto\" não deverá "
               "possuir Nota Técnica."};
    // Compare with row 269: the only difference is CD_PARTC_FINANC_PJ. 'C' forbids the note, and
    // 'S' keeps it valid.
    QTest::newRow("company plan with linked beneficiaries and a note")
        << QStringList{plano("CD_TIPO_CONTRATO = 2, LG_VB_VINCULO_INATIVO = 'S', CD_PARTC_FINANC_PJ = 'C'")}
        << false << QStringList{"Tipo de Contratação|O plano não deverá possuir Nota Técnica."};
    QTest::newRow("company plan paid by its members keeps its note")
        << QStringList{plano("CD_TIPO_CONTRATO = 2, LG_VB_VINCULO_INATIVO = 'S', CD_PARTC_FINANC_PJ = 'S'")}
        << true << QStringList();
    // A post-established plan is valid with no note linked, unlike row 249.
    QTest::newRow("post-established plan without note")
        << QStringList{plano("CD_TIPO_FINANC = 2"), SemVinculo} << true << QStringList();
}

void TestCriticaNotaTecnica::notas()
{
    QFETCH(QStringList, comandos);
    QFETCH(bool, valido);
    QFETCH(QStringList, esperados);

    FixtureCritica fixture;
    fixture.inicia(comandos);
    // The context is built after inicia, so it reflects the row's changes.
    QCOMPARE(fixture.critica.CriticaNotasTecnicas(fixture.contexto(1)), valido);
    QCOMPARE(fixture.erros(), esperados);
}

QTEST_MAIN(TestCriticaNotaTecnica)
#include "tst_criticanotatecnica.moc"
