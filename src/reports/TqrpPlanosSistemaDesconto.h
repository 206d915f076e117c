/*
 * Declares the discount-system plan report, which holds references to a connection and an operator
 * that must outlive it.
 */
#pragma once

#include "PreparedReport.h"

class TDmConexao;
class TOperadora;

// Plans classified as a discount system.
class TqrpPlanosSistemaDesconto {
public:
    TqrpPlanosSistemaDesconto(TDmConexao &conexao, const TOperadora &operadora);
    PreparedReport prepara() const;

private:
    TDmConexao &m_conexao;
    const TOperadora &m_operadora;
};
