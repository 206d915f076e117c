#pragma once

#include "PreparedReport.h"

class TDmConexao;
class TOperadora;

// Plans under adaptation not yet confirmed as consistent.
class TqrpPlanosNaoIdentificados {
public:
    TqrpPlanosNaoIdentificados(TDmConexao &conexao, const TOperadora &operadora);
    PreparedReport prepara() const;

private:
    TDmConexao &m_conexao;
    const TOperadora &m_operadora;
};
