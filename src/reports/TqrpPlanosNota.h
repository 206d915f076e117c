#pragma once

#include "PreparedReport.h"

class TDmConexao;
class TOperadora;

// Every technical note by protocol, each with the plans tied to it.
class TqrpPlanosNota {
public:
    TqrpPlanosNota(TDmConexao &conexao, const TOperadora &operadora);
    PreparedReport prepara() const;

private:
    TDmConexao &m_conexao;
    const TOperadora &m_operadora;
};
