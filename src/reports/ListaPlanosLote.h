#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

#include "PreparedReport.h"

class TOperadora;

// The layout the two lot-based plan lists share: number, name and the plan count.
class ListaPlanosLote {
public:
    static PreparedReport prepara(const QString &titulo, const QList<QVariantMap> &linhas, const TOperadora &operadora);
};
