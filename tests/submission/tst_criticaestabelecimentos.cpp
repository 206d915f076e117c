#include <QtTest>

#include "submission/FixtureCritica.h"

namespace {

// The demo register keeps out 11 (CNES without document), 14 (hospital without contracting type)
// and 24 (no classification), none of them linked to a plan. Linked: 2 (hospital, CNPJ
// 57381294000166, contracting "D"), 3 (hospital, contracting "I" through 301337), 6 and 8 (other
// establishments with CNES and CNPJ), 9 (CPF 28461593782).
const QList<int> ExcluidosDaDemo{11, 14, 24};

QString estabelecimento(int id, const QString &atribuicoes)
{
    return QStringLiteral("UPDATE TB_ESTAB_SAUDE SET %1 WHERE ID_ESTB_SAUD = %2").arg(atribuicoes).arg(id);
}

QString erro(const QString &campo, const QString &mensagem, const QString &documento)
{
    return campo + QStringLiteral("|Estabelecimentos de Saúde - ") + mensagem + documento + QLatin1Char(')');
}

const QString Cnpj2 = QStringLiteral("  (CNPJ: 57.381.294/0001-66");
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
    QTest::addColumn<QStringList>("esperados");

    QTest::newRow("register as shipped") << QString() << QList<int>() << QStringList();
    QTest::newRow("CNPJ check digit")
        << estabelecimento(2, "CD_CNPJ_ESTB_SAUD = '57381294000167'") << QList<int>{2}
        << QStringList{erro("C.N.P.J", "CNPJ inválido.", "  (CNPJ: 57.381.294/0001-67")};
    QTest::newRow("CPF check digit") << estabelecimento(9, "CD_CNPJ_ESTB_SAUD = '28461593783'")
                                     << QList<int>{9}
                                     << QStringList{erro("CPF", "CPF inválido.", "  (CPF: 284.615.937-83")};
    QTest::newRow("CNES without document")
        << estabelecimento(6, "CD_CNPJ_ESTB_SAUD = NULL") << QList<int>{6}
        << QStringList{erro("CPF/CNPJ", "CPF/CNPJ não informado.", SemDocumento)};
    QTest::newRow("hospital without document nor CNES")
        << estabelecimento(2, "CD_CNPJ_ESTB_SAUD = '  ', CD_CNES = NULL") << QList<int>{2}
        << QStringList{erro("CPF/CNPJ", "CPF/CNPJ não informado.", "  (CPF: ")};
    QTest::newRow("other establishment without document nor CNES")
        << estabelecimento(8, "CD_CNPJ_ESTB_SAUD = NULL, CD_CNES = NULL") << QList<int>{8}
        << QStringList{erro("CPF/CNPJ ou CNES", "precisa ter informado o CPF/CNPJ ou CNES.", SemDocumento)};
    QTest::newRow("other establishment without classification")
        << estabelecimento(8, "CD_CLASSIF_ESTAB_SAUDE = NULL") << QList<int>{8}
        << QStringList{erro("Classificação", "Classificação do Estabelecimento de Saúde não informada.",
                            "  (CNPJ: 44.773.091/0001-73")};
    QTest::newRow("other establishment with CNES needs no municipality")
        << estabelecimento(8, "ID_MUNC = NULL") << QList<int>() << QStringList();
    QTest::newRow("hospital record incomplete")
        << estabelecimento(2, "RAZAO_SOCIAL_ESTB_SAUD = ' ', CD_TIPO_ESTB_SAUD = NULL, ID_MUNC = 0, "
                              "DT_VINCULO_OPER = NULL, CD_DISP_SERVICO = NULL")
        << QList<int>{2}
        << QStringList{
               erro("Razão Social", "Razão Social inválida.", Cnpj2),
               erro("Relação Entidade Hospitalar", "Relação com Entidade Hospitalar não informada.", Cnpj2),
               erro("UF / Município", "UF / Município não informados.", Cnpj2),
               erro("Início da prestação do serviço", "Data de início da prestação do serviço não informada.",
                    Cnpj2),
               erro("Disponibilidade de Serviços", "Disponibilidade de Serviços não informada.", Cnpj2)};
    QTest::newRow("hospital without contracting type")
        << estabelecimento(2, "CD_TIPO_CONTRATO_ESTB_SAUDE = NULL") << QList<int>{2}
        << QStringList{erro("Tipo de Contratualização", "Tipo de Contratualização não informada.", Cnpj2)};
    QTest::newRow("hospital with unknown contracting type")
        << estabelecimento(2, "CD_TIPO_CONTRATO_ESTB_SAUDE = 'X'") << QList<int>{2}
        << QStringList{erro("Tipo de Contratualização", "Tipo de Contratualização inválido.", Cnpj2)};
    QTest::newRow("intermediated hospital without intermediary")
        << estabelecimento(3, "CD_OPER_INTERMEDIADORA = NULL") << QList<int>{3}
        << QStringList{erro("Registro KDV da Operadora intermediária",
                            "Registro KDV da Operadora intermediária não informado.",
                            "  (CNPJ: 48.201.937/0001-51")};
    QTest::newRow("unlinked establishment without municipality")
        << estabelecimento(10, "ID_MUNC = NULL") << QList<int>{10}
        << QStringList{erro("UF / Município", "UF / Município não informados.", "  (CPF: 731.904.268-13")};
    QTest::newRow("unlinked establishment without name")
        << estabelecimento(10, "RAZAO_SOCIAL_ESTB_SAUD = NULL") << QList<int>{10} << QStringList();
}

void TestCriticaEstabelecimentos::estabelecimentos()
{
    QFETCH(QString, comando);
    QFETCH(QList<int>, excluidos);
    QFETCH(QStringList, esperados);

    FixtureCritica fixture;
    fixture.inicia(comando.isEmpty() ? QStringList() : QStringList{comando});
    const QList<int> todos = ExcluidosDaDemo + excluidos;
    QCOMPARE(fixture.critica.CriticaEstabelecimentos(), QSet<int>(todos.cbegin(), todos.cend()));
    QCOMPARE(fixture.erros(), esperados);
    for (const ErroCarga &erro : fixture.exportacao.cdsErrosCarga())
        QCOMPARE(erro.plano.seqPlano, PlanoDoErro::todosOsPlanos().seqPlano);
}

QTEST_MAIN(TestCriticaEstabelecimentos)
#include "tst_criticaestabelecimentos.moc"
