#pragma once

#include "PreparedReport.h"

class TDmConexao;
class TOperadora;

// The split products made so far, one line each, for the user to check them before sending.
class TqrpConferenciaPlanos {
public:
    TqrpConferenciaPlanos(TDmConexao &conexao, const TOperadora &operadora);
    PreparedReport prepara() const;

private:
    TDmConexao &m_conexao;
    const TOperadora &m_operadora;
};
