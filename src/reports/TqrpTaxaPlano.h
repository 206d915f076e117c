#pragma once

#include "PreparedReport.h"

class TDmConexao;
class TOperadora;

// The plans having fee ties, each with the payments that pay it.
class TqrpTaxaPlano {
public:
    TqrpTaxaPlano(TDmConexao &conexao, const TOperadora &operadora);
    PreparedReport prepara() const;

private:
    TDmConexao &m_conexao;
    const TOperadora &m_operadora;
};
