/*
 * Checks the lookup and municipality data modules against a demo database copy: fixed code lists
 * in their set order, restricting the contract-type list and restoring it, states with their
 * municipalities, and the state of a municipality id. Each slot builds its own DemoCopy, so a
 * change one test makes, such as the inserted municipality, never reaches another. The helper
 * itens flattens lookup items into "code:description" strings, so a whole list, order included,
 * compares in one QCOMPARE.
 */
#include <algorithm>

#include <QtTest>

#include "data/TDmConexao.h"
#include "data/modules/SqlRows.h"
#include "data/modules/TDmMunicipio.h"
#include "data/modules/TdmLookup.h"
#include "support/DemoCopy.h"

namespace {

// Joins each item's code and description with a colon and keeps list order. For example, code "I"
// with description "Individual" becomes "I:Individual".
QStringList itens(const QList<TdmLookup::Item> &lista)
{
    QStringList texto;
    for (const auto &item : lista)
        texto << item.Codigo.toString() + u':' + item.Descricao;
    return texto;
}

} // namespace

class TestDmLookup : public QObject {
    Q_OBJECT

private slots:
    void codeListsKeepTheirOrder()
    {
        DemoCopy demo;
        const TdmLookup lookup(demo.conexao());
        // Whole lists are compared, so an extra, missing or reordered entry fails.
        QCOMPARE(itens(lookup.cdsLkpPadraoAcomodacao()), (QStringList{"I:Individual", "C:Coletiva"}));
        QCOMPARE(itens(lookup.cdsLkpFaixaEtaria()),
                 (QStringList{"1:Antes da vigência da RN 63/03", "2:Depois da vigência da RN 63/03"}));
        QCOMPARE(itens(lookup.cdsLkpCoberturaAdicional()), (QStringList{"S:Sim", "N:Não"}));
        QCOMPARE(itens(lookup.cdsLkpFormaAcesso()), (QStringList{"S:Sim", "N:Não"}));
        QCOMPARE(itens(lookup.cdsLkpFatorModerador()),
                 (QStringList{"N:Não se aplica", "C:Co-Participação", "F:Franquia", "A:Ambos"}));
        QCOMPARE(itens(lookup.cdsLkpSetorial()), (QStringList{"1:Setorial", "2:Não Setorial"}));
        // Compared with the integer CD_CLASS_CLAUSULA, so the code must not be text.
        QCOMPARE(lookup.cdsLkpSetorial().first().Codigo.typeId(), int(QMetaType::Int));
    }

    void restrictedListIsRestored()
    {
        DemoCopy demo;
        TdmLookup lookup(demo.conexao());
        using Lista = TdmLookup::ListaRestringivel;
        QCOMPARE(DemoCopy::ints(lookup.cdsTipoContrato(), "CD_TIPO_CONTRATO"),
                 (QList<int>{1, 2, 3, 4, 5, 6, 7}));

        // The four placeholders take the four bound values in order, which leaves contract types
        // 1, 2 and 3.
        lookup.RestringeLista(Lista::TipoContrato,
                              "SELECT * FROM TA_TIPO_CONTRATO WHERE CD_TIPO_CONTRATO NOT IN (?, ?, ?, ?)",
                              {4, 5, 6, 7});
        // This restriction binds no values, so the value list is left out.
        lookup.RestringeLista(Lista::Abrangencia,
                              "SELECT * FROM TA_TIPO_ABRANGENCIA WHERE CD_ABRANGENCIA NOT IN (6)");
        QCOMPARE(DemoCopy::ints(lookup.cdsTipoContrato(), "CD_TIPO_CONTRATO"), (QList<int>{1, 2, 3}));
        QCOMPARE(lookup.cdsTipoContrato().first().value("DE_TIPO_CONTRATO").toString(),
                 "Individual ou Familiar");
        QCOMPARE(lookup.cdsAbrangencia().size(), 5);
        // Segmentation was never restricted, so it keeps its 15 rows while the other two lists are
        // cut.
        QCOMPARE(lookup.cdsSegmentacao().size(), 15);

        // Restoring the contract types brings back all 7, while the coverage list stays at its
        // restricted size. Restores act on one list at a time.
        lookup.RestauraLista(Lista::TipoContrato);
        QCOMPARE(lookup.cdsTipoContrato().size(), 7);
        QCOMPARE(lookup.cdsAbrangencia().size(), 5);
    }

    void statesHoldTheirMunicipalitiesByName()
    {
        DemoCopy demo;
        // Jet compares text without case, so a lower-case state code still belongs to its state.
        demo.exec("INSERT INTO TB_Municipios (ID_MUNC, CD_UF, NM_MUNC) VALUES (3599999, 'sp', 'AAA TESTE')");
        const TDmMunicipio municipio(demo.conexao());

        const QList<TDmMunicipio::Uf> &ufs = municipio.cdsUF();
        QStringList codigos;
        for (const auto &uf : ufs)
            codigos << uf.CD_UF;
        // The 27 states must come back ordered by their code.
        QCOMPARE(codigos.size(), 27);
        QVERIFY(std::is_sorted(codigos.cbegin(), codigos.cend()));

        const auto sp =
            std::find_if(ufs.cbegin(), ufs.cend(), [](const auto &uf) { return uf.CD_UF == "SP"; });
        QVERIFY(sp != ufs.cend());
        QCOMPARE(sp->CD_REGIAO_BRASIL, 3);
        // The expected count is read straight from the table with an upper-case 'SP'. It includes
        // the lower-case row only if the database compares text without case, as the module's
        // grouping must.
        const int total = SqlRows::value(demo.conexao().ADOConnection(),
                                         "SELECT COUNT(*) FROM TB_Municipios WHERE CD_UF = 'SP'")
                              .toInt();
        QCOMPARE(sp->Municipios.size(), total);
        QCOMPARE(sp->Municipios.first().NM_MUNC, "AAA TESTE");
        QVERIFY(std::is_sorted(sp->Municipios.cbegin(), sp->Municipios.cend(),
                               [](const auto &a, const auto &b) { return a.NM_MUNC < b.NM_MUNC; }));
    }

    void ufDoMunicipio_data()
    {
        QTest::addColumn<int>("idMunc");
        QTest::addColumn<QString>("uf");
        QTest::newRow("São Paulo") << 3550308 << "SP";
        QTest::newRow("Rio de Janeiro") << 3304557 << "RJ";
        // An id that is not in the table gives an empty string, not an error.
        QTest::newRow("unknown") << 1 << "";
    }

    void ufDoMunicipio()
    {
        QFETCH(int, idMunc);
        QFETCH(QString, uf);
        DemoCopy demo;
        QCOMPARE(TDmMunicipio(demo.conexao()).UfDoMunicipio(idMunc), uf);
    }
};

QTEST_GUILESS_MAIN(TestDmLookup)
#include "tst_dmlookup.moc"
