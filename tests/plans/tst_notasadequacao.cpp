/*
 * Checks the texts NotasAdequacao builds for the note boxes. Segmentation candidates depend on the
 * lot code and the old segmentation, and contract candidates on the old contract and the
 * self-managed flag. Geographic reach takes a map from kind code to name. Each expected text is
 * built by nota, except the reach note, whose shorter form is written out in full.
 */
#include <QtTest>

#include "plans/ContextoAdequacao.h"
#include "plans/NotasAdequacao.h"

namespace {

// Builds the expected note by joining with newlines: a line of 22 spaces, the title, a rule of 22
// '=' signs, an empty line, then one candidate per line. With no candidates the text ends in the
// rule followed by a single newline.
QString nota(const QString &titulo, const QStringList &candidatos)
{
    return (QStringList{QString(22, u' '), titulo, QString(22, u'='), QString()} + candidatos).join(u'\n');
}

} // namespace

// The note boxes name what each attribute may become, as the candidate and options tables offer.
class TestNotasAdequacao : public QObject {
    Q_OBJECT

private slots:
    void segmentacao_data()
    {
        QTest::addColumn<int>("lote");
        QTest::addColumn<int>("anterior");
        QTest::addColumn<QStringList>("candidatos");

        QTest::newRow("9") << 3 << 9
                           << QStringList{"Hospitalar com Obstetrícia", "Hospitalar sem Obstetrícia"};
        QTest::newRow("12") << 1 << 12
                            << QStringList{"Ambulatorial + Hospitalar com Obstetrícia",
                                           "Ambulatorial + Hospitalar sem Obstetrícia"};
        QTest::newRow("15") << 2 << 15
                            << QStringList{"Hospitalar com Obstetrícia + Odontologia",
                                           "Hospitalar sem Obstetrícia + Odontologia"};
        // Lot 50 narrows the choice to the dental segmentation whatever the old one was, and
        // leaves nothing to offer when the old one is 4.
        QTest::newRow("lote 50 sobre 12") << 50 << 12 << QStringList{"Odontológico"};
        QTest::newRow("lote 50 já odontológico") << 50 << 4 << QStringList{};
    }
    void segmentacao()
    {
        QFETCH(int, lote);
        QFETCH(int, anterior);
        QFETCH(QStringList, candidatos);
        ContextoAdequacao contexto;
        contexto.CodigoLote = lote;
        contexto.SegmentacaoAnterior = anterior;
        QCOMPARE(NotasAdequacao::segmentacao(contexto), nota(QStringLiteral("Segmentações Possíveis"), candidatos));
    }

    void contratacao_data()
    {
        QTest::addColumn<int>("anterior");
        QTest::addColumn<bool>("autogestao");
        QTest::addColumn<QStringList>("candidatos");

        QTest::newRow("4") << 4 << false << QStringList{"Individual ou Familiar", "Coletivo Empresarial"};
        // Being self-managed removes the individual option. For old 1 it leaves both collective
        // ones.
        QTest::newRow("4 autogestão") << 4 << true << QStringList{"Coletivo Empresarial"};
        QTest::newRow("5 autogestão") << 5 << true << QStringList{"Coletivo por Adesão"};
        QTest::newRow("7") << 7 << false
                           << QStringList{"Individual ou Familiar", "Coletivo Empresarial", "Coletivo por Adesão"};
        QTest::newRow("1 autogestão") << 1 << true << QStringList{"Coletivo Empresarial", "Coletivo por Adesão"};
    }
    void contratacao()
    {
        QFETCH(int, anterior);
        QFETCH(bool, autogestao);
        QFETCH(QStringList, candidatos);
        ContextoAdequacao contexto;
        contexto.ContratacaoAnterior = anterior;
        contexto.OperadoraAutogestao = autogestao ? QStringLiteral("S") : QStringLiteral("N");
        // Cancelado is set to "S" beforehand so the check below can see that building the note
        // does not touch it.
        contexto.Cancelado = QStringLiteral("S");
        QCOMPARE(NotasAdequacao::contratacao(contexto), nota(QStringLiteral("Contratações Possíveis"), candidatos));
        // Only a text: the state stays as it was.
        QCOMPARE(contexto.Cancelado, QStringLiteral("S"));
    }

    void abrangenciaLeavesOutKindSix()
    {
        const QMap<int, QString> tipos{{1, "Nacional"}, {3, "Estadual"}, {6, "Outras"}};
        // Kind 6 is left out. This title is followed by a space and one newline, with neither rule
        // line nor empty line.
        QCOMPARE(NotasAdequacao::abrangencia(tipos), QStringLiteral("Abrangências Geográficas Possíveis \nNacional\nEstadual"));
    }
};

QTEST_GUILESS_MAIN(TestNotasAdequacao)
#include "tst_notasadequacao.moc"
