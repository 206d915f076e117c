/*
 * Data-driven test of the establishment check. Each row applies at most one UPDATE to the demo
 * register, runs CriticaEstabelecimentos through a fresh FixtureCritica, and compares three
 * things: the set of excluded establishment ids, the errors recorded for the ids the row names,
 * and the list the fixture keeps on its own. The ids the demo always excludes are merged in before
 * the set comparison, so a row names only what its change adds. Every exported load error must
 * also carry the sequence number of the all-plans entry.
 */
#include <QtTest>

#include "submission/FixtureCritica.h"

namespace {

// The demo register keeps out 11 (CNES without document), 14 (hospital without contracting type)
// and 24 (no classification), none of them linked to a plan. Linked: 2 (hospital, CNPJ
// 57381294000166, contracting "D"), 3 (hospital, contracting "I" through 301337), 6 and 8 (other
// establishments with CNES and CNPJ), 9 (CPF 28461593782).
const QList<int> ExcluidosDaDemo{11, 14, 24};

// Builds an UPDATE of one establishment row. The atribuicoes text becomes the SET clause as
// written, so it may hold several comma-separated assignments. For example, (8, "CD_CNES = NULL")
// gives "... SET CD_CNES = NULL WHERE ID_ESTB_SAUD = 8".
QString estabelecimento(int id, const QString &atribuicoes)
{
    return QStringLiteral("UPDATE TB_ESTAB_SAUDE SET %1 WHERE ID_ESTB_SAUD = %2").arg(atribuicoes).arg(id);
}

// Formats an expected error in the "campo|mensagem" shape the test builds from each Erro. The
// message is the fixed prefix, the text, then the document suffix. The closing parenthesis is
// appended here, which is why Cnpj2 and the other suffixes leave it off.
QString erro(const QString &campo, const QString &mensagem, const QString &documento)
{
    return campo + QStringLiteral("|Estabelecimentos de Saúde - ") + mensagem + documento + QLatin1Char(')');
}

// The missing-municipality error. Row 104 expects it twice: once among the excluded
// establishment's errors and once on the standalone list.
QString semMunicipio(const QString &documento)
{
    return erro(QStringLiteral("UF / Município"), QStringLiteral("UF / Município não informados."),
                documento);
}

// Document suffix of establishment 2 as shipped. It is reused by every row that changes some other
// field of that hospital.
const QString Cnpj2 = QStringLiteral("  (CNPJ: 57.381.294/0001-66");
// Suffix used when no document is left: the label alone, with nothing after it.
const QString SemDocumento = QStringLiteral("  (CPF: ");

} // namespace

class TestCriticaEstabelecimentos : public QObject {
    Q_OBJECT

private slots:
    void estabelecimentos_data();
    void estabelecimentos();
};

void TestCriticaEstabelecimentos::estabelecimentos_data()
{
    QTest::addColumn<QString>("comando");
    QTest::addColumn<QList<int>>("excluidos");
    QTest::addColumn<QStringList>("esperados"); // the errors of the excluded establishment
    // Listed on their own, under "TODOS OS PLANOS": those of an establishment no plan links to
    // and that block no plan, the missing municipality alone.
    QTest::addColumn<QStringList>("avulsos");

    // The unchanged register gives only the demo's own exclusions, no row errors and nothing
    // standalone.
    QTest::newRow("register as shipped") << QString() << QList<int>() << QStringList() << QStringList();
    // Changing the last digit of establishment 2's CNPJ breaks the check digit. The error shows
    // the stored value masked as 57.381.294/0001-67.
    QTest::newRow("CNPJ check digit")
        << estabelecimento(2, "CD_CNPJ_ESTB_SAUD = '57381294000167'") << QList<int>{2}
        << QStringList{erro("C.N.P.J", "CNPJ inválido.", "  (CNPJ: 57.381.294/0001-67")} << QStringList();
    QTest::newRow("CPF check digit") << estabelecimento(9, "CD_CNPJ_ESTB_SAUD = '28461593783'")
                                     << QList<int>{9}
                                     << QStringList{erro("CPF", "CPF inválido.", "  (CPF: 284.615.937-83")}
                                     << QStringList();
    // Establishment 6 keeps its CNES, so losing the document gives the plain "not informed" error.
    // Compare row 66, where no CNES is left either.
    QTest::newRow("CNES without document")
        << estabelecimento(6, "CD_CNPJ_ESTB_SAUD = NULL") << QList<int>{6}
        << QStringList{erro("CPF/CNPJ", "CPF/CNPJ não informado.", SemDocumento)} << QStringList();
    // A document of two spaces counts as missing, like NULL. A hospital without both document and
    // CNES gets the same error as one with a CNES, while establishment 8 in row 66 gets the
    // "CPF/CNPJ ou CNES" error instead.
    QTest::newRow("hospital without document nor CNES")
        << estabelecimento(2, "CD_CNPJ_ESTB_SAUD = '  ', CD_CNES = NULL") << QList<int>{2}
        << QStringList{erro("CPF/CNPJ", "CPF/CNPJ não informado.", "  (CPF: ")} << QStringList();
    QTest::newRow("other establishment without document nor CNES")
        << estabelecimento(8, "CD_CNPJ_ESTB_SAUD = NULL, CD_CNES = NULL") << QList<int>{8}
        << QStringList{erro("CPF/CNPJ ou CNES", "precisa ter informado o CPF/CNPJ ou CNES.", SemDocumento)}
        << QStringList();
    QTest::newRow("other establishment without classification")
        << estabelecimento(8, "CD_CLASSIF_ESTAB_SAUDE = NULL") << QList<int>{8}
        << QStringList{erro("Classificação", "Classificação do Estabelecimento de Saúde não informada.",
                            "  (CNPJ: 44.773.091/0001-73")}
        << QStringList();
    // Establishment 8 has a CNES, so a missing municipality does not exclude it. Compare row 104,
    // where establishment 10 loses its municipality and is excluded.
    QTest::newRow("other establishment with CNES needs no municipality")
        << estabelecimento(8, "ID_MUNC = NULL") << QList<int>() << QStringList() << QStringList();
    // Clears five fields at once. ID_MUNC = 0 counts as missing, like NULL. The five errors must
    // come in exactly this order, because the comparison is done on lists.
    QTest::newRow("hospital record incomplete")
        << estabelecimento(2, "RAZAO_SOCIAL_ESTB_SAUD = ' ', CD_TIPO_ESTB_SAUD = NULL, ID_MUNC = 0, "
                              "DT_VINCULO_OPER = NULL, CD_DISP_SERVICO = NULL")
        << QList<int>{2}
        << QStringList{erro("Razão Social", "Razão Social inválida.", Cnpj2),
                       erro("Relação Entidade Hospitalar", "Relação com Entidade Hospitalar não informada.",
                            Cnpj2),
                       erro("UF / Município", "UF / Município não informados.", Cnpj2),
                       erro("Início da prestação do serviço",
                            "Data de início da prestação do serviço não informada.", Cnpj2),
                       erro("Disponibilidade de Serviços", "Disponibilidade de Serviços não informada.",
                            Cnpj2)}
        << QStringList();
    QTest::newRow("hospital without contracting type")
        << estabelecimento(2, "CD_TIPO_CONTRATO_ESTB_SAUDE = NULL") << QList<int>{2}
        << QStringList{erro("Tipo de Contratualização", "Tipo de Contratualização não informada.", Cnpj2)}
        << QStringList();
    QTest::newRow("hospital with unknown contracting type")
        << estabelecimento(2, "CD_TIPO_CONTRATO_ESTB_SAUDE = 'X'") << QList<int>{2}
        << QStringList{erro("Tipo de Contratualização", "Tipo de Contratualização inválido.", Cnpj2)}
        << QStringList();
    QTest::newRow("intermediated hospital without intermediary")
        << estabelecimento(3, "CD_OPER_INTERMEDIADORA = NULL") << QList<int>{3}
        << QStringList{erro("Registro KDV da Operadora intermediária",
                            "Registro KDV da Operadora intermediária não informado.",
                            "  (CNPJ: 48.201.937/0001-51")}
        << QStringList();
    // Establishment 10 is linked to no plan. A missing municipality excludes it and also puts the
    // same error on the standalone list. A missing name, in row 108, only excludes it.
    QTest::newRow("unlinked establishment without municipality")
        << estabelecimento(10, "ID_MUNC = NULL") << QList<int>{10}
        << QStringList{semMunicipio("  (CPF: 731.904.268-13")}
        << QStringList{semMunicipio("  (CPF: 731.904.268-13")};
    QTest::newRow("unlinked establishment without name")
        << estabelecimento(10, "RAZAO_SOCIAL_ESTB_SAUD = NULL") << QList<int>{10}
        << QStringList{erro("Razão Social", "Razão Social inválida.", "  (CPF: 731.904.268-13")}
        << QStringList();
    // One document rule: checked with or without a CNES, in the form the file carries.
    QTest::newRow("CNPJ check digit without CNES")
        << estabelecimento(8, "CD_CNES = NULL, CD_CNPJ_ESTB_SAUD = '44773091000174'") << QList<int>{8}
        << QStringList{erro("C.N.P.J", "CNPJ inválido.", "  (CNPJ: 44.773.091/0001-74")} << QStringList();
    // The digits are establishment 9's valid CPF, yet the masked form is rejected. The error
    // repeats the stored text as it is.
    QTest::newRow("CPF stored with its mask")
        << estabelecimento(9, "CD_CNPJ_ESTB_SAUD = '284.615.937-82'") << QList<int>{9}
        << QStringList{erro("CPF", "CPF inválido.", "  (CPF: 284.615.937-82")} << QStringList();
    // An uppercase alphanumeric CNPJ passes. Row 121's lowercase copy is rejected, and its error
    // shows the value uppercased and masked as 12.ABC.345/01DE-35.
    QTest::newRow("alphanumeric CNPJ") << estabelecimento(8, "CD_CNPJ_ESTB_SAUD = '12ABC34501DE35'")
                                       << QList<int>() << QStringList() << QStringList();
    QTest::newRow("alphanumeric CNPJ in lower case")
        << estabelecimento(8, "CD_CNPJ_ESTB_SAUD = '12abc34501de35'") << QList<int>{8}
        << QStringList{erro("C.N.P.J", "CNPJ inválido.", "  (CNPJ: 12.ABC.345/01DE-35")} << QStringList();
    // A CNPJ starting with 000 is accepted at a hospital, so establishment 2 is not excluded.
    QTest::newRow("CNPJ starting with 000 at a hospital")
        << estabelecimento(2, "CD_CNPJ_ESTB_SAUD = '00000000000191'") << QList<int>() << QStringList()
        << QStringList();
    // An 11-digit value at a hospital fails as a CNPJ, though the suffix still labels it CPF.
    QTest::newRow("CPF at a hospital")
        << estabelecimento(2, "CD_CNPJ_ESTB_SAUD = '28461593782'") << QList<int>{2}
        << QStringList{erro("C.N.P.J", "CNPJ inválido.", "  (CPF: 284.615.937-82")} << QStringList();
}

void TestCriticaEstabelecimentos::estabelecimentos()
{
    QFETCH(QString, comando);
    QFETCH(QList<int>, excluidos);
    QFETCH(QStringList, esperados);
    QFETCH(QStringList, avulsos);

    FixtureCritica fixture;
    // An empty command means no change. It is passed as an empty list, not as a list holding one
    // empty string.
    fixture.inicia(comando.isEmpty() ? QStringList() : QStringList{comando});
    const CriticaEstabelecimentos::Excluidos achados = fixture.critica.CriticaEstabelecimentos();
    // Demo exclusions are added here, so each row lists only its own ids.
    const QList<int> todos = ExcluidosDaDemo + excluidos;
    const QList<int> ids = achados.keys();
    // Compared as sets, so key order and repeated ids in the row do not matter.
    QCOMPARE(QSet<int>(ids.cbegin(), ids.cend()), QSet<int>(todos.cbegin(), todos.cend()));
    QStringList errosDoExcluido;
    // Errors are gathered only for the row's ids, in the order the row lists them, so errors of
    // the demo's exclusions never reach esperados.
    for (const int id : std::as_const(excluidos)) {
        for (const CriticaEstabelecimentos::Erro &erro : achados.value(id))
            errosDoExcluido << erro.campo + QLatin1Char('|') + erro.mensagem;
    }
    QCOMPARE(errosDoExcluido, esperados);
    // fixture.erros() is compared with avulsos, the list the fixture keeps besides the
    // per-establishment errors.
    QCOMPARE(fixture.erros(), avulsos);
    for (const ErroCarga &erro : fixture.exportacao.cdsErrosCarga())
        QCOMPARE(erro.plano.seqPlano, PlanoDoErro::todosOsPlanos().seqPlano);
}

QTEST_MAIN(TestCriticaEstabelecimentos)
#include "tst_criticaestabelecimentos.moc"
