#pragma once

#include <QList>

#include "PreparedReport.h"

class TDmConexao;
class TOperadora;

// Plans sent to the regulator, with their protocols, or plans not sent yet.
class TqrpPlanosExportados {
public:
    TqrpPlanosExportados(TDmConexao &conexao, const TOperadora &operadora);

    // Switches to the plans not sent (the report starts with the sent ones).
    void DefineNaoEnviados(bool naoEnviados) { m_naoEnviados = naoEnviados; }
    // Only these plans (SEQ_PLANO); an empty list shows every row.
    void DefineListaPlanos(const QList<int> &seqPlanos) { m_planos = seqPlanos; }
    PreparedReport prepara() const;

private:
    TDmConexao &m_conexao;
    const TOperadora &m_operadora;
    bool m_naoEnviados = false;
    QList<int> m_planos;
};
