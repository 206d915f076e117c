#pragma once

#include <functional>

#include <QList>
#include <QVariant>
#include <QVariantMap>

#include "platform/DocumentoRtf.h"
#include "platform/Progress.h"

// The published clauses as a word-processor document, in Times: a title, then per clause its
// code, kind, theme type and operator classification in bold, its text, and the value of the
// attribute by which its kind varies.
class ExportacaoDispositivosRtf {
public:
    // The LG_ flag of the attribute by which clauses of the kind vary, or empty
    // (TdmClausula::AtributoVariavel).
    using AtributoVariavel = std::function<QString(const QVariant &tipoClausula)>;

    // linhas are the published clauses as the list shows them, in its order: the file's columns
    // (CD_IDENTIFICACAO_TEXTO, CD_TIPO_CLAUSULA, DE_GRUPO_CLASSIFICACAO, DE_TEXTO_CLAUSULA) and the
    // lookup columns by their titles ("Tema", "Tipo do Tema", "Segmentação Assistencial", ...).
    static DocumentoRtf documento(const QList<QVariantMap> &linhas, const AtributoVariavel &atributoVariavel,
                                  const ProgressCallback &progresso = {});
};
