#pragma once

#include "PreparedReport.h"

class TDmPlano;
class TOperadora;

// Plans whose adaptation is still pending; also the one that runs the closing questions.
class TqrpPlanosNaoAdequados {
public:
    TqrpPlanosNaoAdequados(const TDmPlano &plano, const TOperadora &operadora);

    qint64 quantidade() const { return m_linhas.size(); }
    // Asks whether to see the list (singular or plural question); false without asking when empty.
    bool PerguntaVisualizar() const;
    PreparedReport prepara() const;

private:
    const TOperadora &m_operadora;
    QList<QVariantMap> m_linhas;
};
