#pragma once

#include "PreparedReport.h"

class TDmPlano;
class TOperadora;

// Plans whose network may change and that have no establishment linked.
class TqrpPlanosSemEstabSaude {
public:
    TqrpPlanosSemEstabSaude(const TDmPlano &plano, const TOperadora &operadora);

    qint64 quantidade() const { return m_linhas.size(); }
    PreparedReport prepara() const;

private:
    const TOperadora &m_operadora;
    QList<QVariantMap> m_linhas;
};
