#pragma once

#include "PreparedReport.h"

class TDmConexao;
class TOperadora;

// The fee payments tied to plans, each with the plans it pays.
class TqrpPlanoTaxa {
public:
    TqrpPlanoTaxa(TDmConexao &conexao, const TOperadora &operadora);
    PreparedReport prepara() const;

private:
    TDmConexao &m_conexao;
    const TOperadora &m_operadora;
};
