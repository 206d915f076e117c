/*
 * Turns the clause rows, in the order given, into a DocumentoRtf whose breaks are "\r": a 14-point
 * bold underlined title, then per row a bold 12-point block of code, theme, theme type and
 * classification, the trimmed clause text in 10-point, and, only when the row's kind varies by an
 * attribute with a value, that attribute's bold underlined label and its value.
 */
#include "ExportacaoDispositivosRtf.h"

#include "reports/AtributosClausula.h"

namespace {

// The fields go in as family, size, bold, underline.
DocumentoRtf::Formato times(int tamanho, bool negrito, bool sublinhado)
{
    return {QStringLiteral("Times"), tamanho, negrito, sublinhado};
}

// A column the row lacks reads as empty text.
QString texto(const QVariantMap &linha, const QString &coluna)
{
    return linha.value(coluna).toString();
}

} // namespace

DocumentoRtf ExportacaoDispositivosRtf::documento(const QList<QVariantMap> &linhas,
                                                  const AtributoVariavel &atributoVariavel,
                                                  const ProgressCallback &progresso)
{
    const auto cabecalho = times(12, true, false);
    const auto corpo = times(10, false, false);
    DocumentoRtf doc;
    doc.insere(QStringLiteral("DISPOSITIVOS PUBLICADOS\r\r"), times(14, true, true));
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const QVariantMap &linha = linhas[i];
        doc.insere(QStringLiteral("\rCód. Identificação: ") + texto(linha, QStringLiteral("CD_IDENTIFICACAO_TEXTO")) +
                       u'\r',
                   cabecalho);
        doc.insere(QStringLiteral("Tema: ") + texto(linha, QStringLiteral("Tema")) + u'\r', cabecalho);
        doc.insere(QStringLiteral("Tipo do Tema: ") + texto(linha, QStringLiteral("Tipo do Tema")) + u'\r', cabecalho);
        doc.insere(QStringLiteral("Classificação da Operadora: ") +
                       texto(linha, QStringLiteral("DE_GRUPO_CLASSIFICACAO")) + QStringLiteral("\r\r"),
                   cabecalho);
        doc.insere(texto(linha, QStringLiteral("DE_TEXTO_CLAUSULA")).trimmed() + QStringLiteral("\r\r"), corpo);

        // The kind's LG_ flag picks the attribute whose label is also the row's column that holds
        // the value.
        const auto *atributo =
            AtributosClausula::porFlag(atributoVariavel(linha.value(QStringLiteral("CD_TIPO_CLAUSULA"))));
        const QString valor = atributo ? texto(linha, atributo->rotulo).trimmed() : QString();
        // An empty valor also covers a null atributo, so the label is never read through a null
        // pointer.
        if (!valor.isEmpty()) {
            doc.insere(atributo->rotulo + QStringLiteral(": "), times(10, true, true));
            doc.insere(valor + QStringLiteral("\r\r"), corpo);
        }
        // With 3 rows the reports are 33, 66 and 100; an empty list skips the loop, so nothing
        // divides by zero.
        reportProgress(progresso, int((i + 1) * 100 / linhas.size()));
    }
    return doc;
}
