#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class TDMReqInfo;
class TdmLookup;

// The plan attributes by which the clauses of a kind may vary, in the order a kind's varying
// attribute is looked for: the kind's flag, the clause's column, the published list's column and
// the label the windows, the printed list and the exported document show.
class AtributosClausula {
public:
    struct Atributo {
        QString flag;            // "S" in TA_TIPO_CLAUSULA when the kind varies by it
        QString colunaClausula;  // in TB_CLAUSULA_OPERADORA
        QString colunaPublicada; // key column of the published clauses
        QString rotulo;          // also the title of the published list's lookup column
    };

    static const QList<Atributo> &todos();
    // The first attribute whose flag is "S" in the kind's row; none for a kind varying by nothing.
    static const Atributo *variavel(const QVariantMap &tipoClausula);
    static const Atributo *porFlag(const QString &flag);
    // The description of a clause's value from the shared code lists; empty when not listed.
    static QString descricao(const Atributo &atributo, const QVariant &valor, const TDMReqInfo &reqInfo,
                             const TdmLookup &lookup);
};
