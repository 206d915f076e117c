/*
 * Checks ListaDispositivosPublicados on its own, without a widget: Define loads rows, Filtra
 * applies a FiltroCondicao condition, and Visiveis and Quantidade report what remains.
 * AlternaMarca, Marcada and MarcaVisiveis take indices into the visible rows, yet a mark stays
 * with its row when the filter changes, and Marcadas lists the marked rows in the order Define
 * gave them. The helpers build rows with the column names the published file uses and a text
 * condition on a single column.
 */
#include <QtTest>

#include "clauses/ListaDispositivosPublicados.h"
#include "common/FiltroCondicao.h"

namespace {

QVariantMap linha(const QString &codigo, const QString &tema, const QString &descricao)
{
    // Only these five keys exist; the kind is stored under "Tema", while the filters name it
    // "TEMA".
    return {{QStringLiteral("CD_IDENTIFICACAO_TEXTO"), codigo},
            {QStringLiteral("Tema"), tema},
            {QStringLiteral("Tipo do Tema"), QStringLiteral("Setorial")},
            {QStringLiteral("DE_CLAUSULA_OPERADORA"), descricao},
            {QStringLiteral("DE_GRUPO_CLASSIFICACAO"), QStringLiteral("Todas as Operadoras")}};
}

QStringList codigos(const QList<QVariantMap> &linhas)
{
    QStringList lista;
    for (const QVariantMap &l : linhas)
        lista << l.value(QStringLiteral("CD_IDENTIFICACAO_TEXTO")).toString();
    return lista;
}

FiltroCondicao::Condicao filtro(const QString &coluna, const QString &texto, bool qualquerParte)
{
    FiltroCondicao::Entrada entrada;
    entrada.texto = texto;
    entrada.qualquerParte = qualquerParte;
    // qualquerParte true matches the text anywhere in the value; false matches from the start, as
    // the code-prefix case shows by leaving OUT-003 out.
    return FiltroCondicao::MontaFiltro({coluna, {}, FiltroCondicao::Tipo::Texto, {}, true}, entrada);
}

// Four rows: one without a code, and accents in the kind names.
void carrega(ListaDispositivosPublicados &lista)
{
    // The second row has a blank code, and the kinds differ in case and accents.
    lista.Define({linha(QStringLiteral("KDV-001"), QStringLiteral("Carência"), QStringLiteral("Prazos")),
                  linha(QString(), QStringLiteral("Rede"), QStringLiteral("Sem código")),
                  linha(QStringLiteral("KDV-002"), QStringLiteral("Segmentação"), QStringLiteral("Hospitalar")),
                  linha(QStringLiteral("OUT-003"), QStringLiteral("CARÊNCIA"), QStringLiteral("Urgência"))});
}

} // namespace

class TestListaDispositivosPublicados : public QObject {
    Q_OBJECT

private slots:
    void filtra_data()
    {
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("qualquerParte");
        QTest::addColumn<QStringList>("esperados");
        QTest::newRow("code prefix") << "CD_IDENTIFICACAO_TEXTO" << "KDV" << false << QStringList{"KDV-001", "KDV-002"};
        // The column named "TEMA" finds the key "Tema", and "carência" matches both "Carência" and
        // "CARÊNCIA", but not "Segmentação".
        QTest::newRow("kind, any case, accents") << "TEMA" << "carência" << false << QStringList{"KDV-001", "OUT-003"};
        QTest::newRow("description, any part") << "DE_CLAUSULA_OPERADORA" << "gên" << true << QStringList{"OUT-003"};
        // No row holds an asterisk, so nothing matches.
        QTest::newRow("wildcards typed are literal") << "CD_IDENTIFICACAO_TEXTO" << "*" << true << QStringList{};
        // An empty text keeps every row in definition order, the blank code included.
        QTest::newRow("empty filter shows all") << "CD_IDENTIFICACAO_TEXTO" << "" << false
                                                << QStringList{"KDV-001", "", "KDV-002", "OUT-003"};
    }
    void filtra()
    {
        QFETCH(QString, coluna);
        QFETCH(QString, texto);
        QFETCH(bool, qualquerParte);
        QFETCH(QStringList, esperados);
        ListaDispositivosPublicados lista;
        carrega(lista);
        lista.Filtra(filtro(coluna, texto, qualquerParte));
        QCOMPARE(codigos(lista.Visiveis()), esperados);
        // Quantidade always equals the number of visible rows.
        QCOMPARE(lista.Quantidade(), esperados.size());
    }

    // Marks belong to the rows, not to their place in what is shown: they survive filtering, a
    // click cannot mark a row without a code, and marking all under a filter marks only what shows.
    void marcas()
    {
        ListaDispositivosPublicados lista;
        carrega(lista);
        // A row without a code refuses the click: the call returns false and the mark stays off.
        QVERIFY(!lista.AlternaMarca(1));
        QVERIFY(!lista.Marcada(1));
        // Marks OUT-003, which is row 3 while no filter applies.
        QVERIFY(lista.AlternaMarca(3));

        // "r" appears in Carência, Rede and CARÊNCIA but not in Segmentação, so the visible
        // indices become 0, 1 and 2.
        lista.Filtra(filtro(QStringLiteral("TEMA"), QStringLiteral("r"), true)); // Carência, Rede, CARÊNCIA
        QCOMPARE(codigos(lista.Visiveis()), (QStringList{"KDV-001", "", "OUT-003"}));
        // OUT-003 is now visible row 2, and its mark moved with it.
        QVERIFY(lista.Marcada(2));
        QList<int> progresso;
        // The callback receives progress figures ending at 100.
        lista.MarcaVisiveis([&](int p) { progresso << p; });
        QCOMPARE(progresso.last(), 100);
        // Marking all also marks the row without a code, which a click cannot.
        QVERIFY(lista.Marcada(1)); // the row without a code too

        lista.Filtra({});
        QCOMPARE(codigos(lista.Marcadas()), (QStringList{"KDV-001", "", "OUT-003"}));
        // The call returns true when it removes a mark too, so it reports that a toggle happened,
        // not the new state.
        QVERIFY(lista.AlternaMarca(0));
        QCOMPARE(codigos(lista.Marcadas()), (QStringList{"", "OUT-003"}));

        // Define again discards every mark.
        carrega(lista);
        QVERIFY(lista.Marcadas().isEmpty());
        lista.Define({});
        QCOMPARE(lista.Quantidade(), 0);
        // With no rows and no callback the call must simply return.
        lista.MarcaVisiveis();
    }
};

QTEST_MAIN(TestListaDispositivosPublicados)
#include "tst_listadispositivospublicados.moc"
