#pragma once

#include <QMap>
#include <QString>

struct ContextoAdequacao;

// The texts of the product definition's three note boxes: what the plan may become for each
// attribute its lot asks to change.
class NotasAdequacao {
public:
    static QString segmentacao(const ContextoAdequacao &contexto);
    static QString contratacao(const ContextoAdequacao &contexto);
    // abrangencias: the coverage reference list, code to description.
    static QString abrangencia(const QMap<int, QString> &abrangencias);
};
