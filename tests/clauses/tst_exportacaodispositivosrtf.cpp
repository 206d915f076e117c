/*
 * Exports three published rows to an RTF document, reads it back through LeitorRtf and compares
 * the paragraphs with their formatting tags. The expected list traces the layout: a bold
 * underlined title, then for each row a header block, its text trimmed and split at line breaks,
 * and an attribute line only for the kind's own non-blank attribute. Progress is recorded per row.
 */
#include <QTemporaryDir>
#include <QTest>

#include "clauses/ExportacaoDispositivosRtf.h"
#include "support/LeitorRtf.h"

class TestExportacaoDispositivosRtf : public QObject {
    Q_OBJECT

private slots:
    void documento();
};

namespace {

// Tipo do Tema and the classification group are fixed, so only code, kind, theme and text vary
// between rows.
QVariantMap publicado(const QString &codigo, int tipo, const QString &tema, const QString &texto)
{
    return {{QStringLiteral("CD_IDENTIFICACAO_TEXTO"), codigo},
            {QStringLiteral("CD_TIPO_CLAUSULA"), tipo},
            {QStringLiteral("Tema"), tema},
            {QStringLiteral("Tipo do Tema"), QStringLiteral("Setorial")},
            {QStringLiteral("DE_GRUPO_CLASSIFICACAO"), QStringLiteral("Médico-hospitalar")},
            {QStringLiteral("DE_TEXTO_CLAUSULA"), texto}};
}

// The four bold lines that open a clause's entry, after the empty paragraph that separates it.
QStringList cabecalho(const QString &codigo, const QString &tema)
{
    // The tag LeitorRtf reports for Times 12 bold. The block also ends with an empty paragraph
    // before the body.
    const QString negrito = QStringLiteral("[Times 12 b]");
    return {QString(), negrito + QStringLiteral("Cód. Identificação: ") + codigo, negrito + QStringLiteral("Tema: ") + tema,
            negrito + QStringLiteral("Tipo do Tema: Setorial"),
            negrito + QStringLiteral("Classificação da Operadora: Médico-hospitalar"), QString()};
}

} // namespace

void TestExportacaoDispositivosRtf::documento()
{
    // Reading the document back needs the external unrtf tool, so without it the test is skipped,
    // not failed.
    if (!LeitorRtf::disponivel())
        QSKIP("unrtf is needed to read the document back");

    // Leading and trailing blanks and a CRLF break: the expected output shows the text trimmed and
    // split into two paragraphs.
    QVariantMap segmentacao = publicado(QStringLiteral("KDV-SEG-01"), 7, QStringLiteral("Segmentação Assistencial"),
                                        QStringLiteral("  O plano cobre consultas…\r\nE exames — sem limite.  "));
    // The padded value is printed trimmed, under a bold underlined title taken from this key.
    segmentacao.insert(QStringLiteral("Segmentação Assistencial"), QStringLiteral(" Ambulatorial "));
    const QVariantMap carencias = publicado(QStringLiteral("KDV-CAR-01"), 4, QStringLiteral("Carências"),
                                            QStringLiteral("Prazo de 24 horas."));
    QVariantMap acomodacao = publicado(QStringLiteral("KDV-ACO-01"), 9, QStringLiteral("Padrão de Acomodação"),
                                       QStringLiteral("Enfermaria."));
    // A blank attribute value prints no attribute line at all.
    acomodacao.insert(QStringLiteral("Padrão de Acomodação em Internação"), QStringLiteral("  "));
    // A column of another attribute is not the kind's: it must not print.
    acomodacao.insert(QStringLiteral("Segmentação Assistencial"), QStringLiteral("Hospitalar"));

    // Tells the exporter which attribute each kind varies by. Kind 4 gets an empty name, so
    // carências prints no attribute line.
    const auto atributoVariavel = [](const QVariant &tipo) {
        switch (tipo.toInt()) {
        case 7:
            return QStringLiteral("LG_SEGMENTACAO");
        case 9:
            return QStringLiteral("LG_PADRAO_ACOMODACAO");
        default:
            return QString();
        }
    };
    QList<int> progresso;
    const DocumentoRtf doc = ExportacaoDispositivosRtf::documento(
        {segmentacao, carencias, acomodacao}, atributoVariavel, [&](int p) { progresso << p; });

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("publicados.rtf"));
    doc.salva(path);

    const QString corpo = QStringLiteral("[Times 10]");
    QStringList esperado{QStringLiteral("[Times 14 bu]DISPOSITIVOS PUBLICADOS"), QString()};
    esperado << cabecalho(QStringLiteral("KDV-SEG-01"), QStringLiteral("Segmentação Assistencial"))
             << corpo + QStringLiteral("O plano cobre consultas…") << corpo + QStringLiteral("E exames — sem limite.")
             << QString()
             << QStringLiteral("[Times 10 bu]Segmentação Assistencial: ") + corpo + QStringLiteral("Ambulatorial")
             << QString();
    esperado << cabecalho(QStringLiteral("KDV-CAR-01"), QStringLiteral("Carências"))
             << corpo + QStringLiteral("Prazo de 24 horas.") << QString();
    esperado << cabecalho(QStringLiteral("KDV-ACO-01"), QStringLiteral("Padrão de Acomodação"))
             << corpo + QStringLiteral("Enfermaria.") << QString();
    QCOMPARE(LeitorRtf::paragrafos(path), esperado);
    // Three rows give integer shares 33, 66 and 100.
    QCOMPARE(progresso, (QList<int>{33, 66, 100}));
}

QTEST_MAIN(TestExportacaoDispositivosRtf)
#include "tst_exportacaodispositivosrtf.moc"
