#pragma once

#include "PreparedReport.h"

class TDmConexao;
class TOperadora;

// The plans having note ties, each with its notes by protocol.
class TqrpNotasPlano {
public:
    TqrpNotasPlano(TDmConexao &conexao, const TOperadora &operadora);
    PreparedReport prepara() const;

private:
    TDmConexao &m_conexao;
    const TOperadora &m_operadora;
};
