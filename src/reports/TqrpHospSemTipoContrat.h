#pragma once

#include "PreparedReport.h"

class TDmConexao;
class TOperadora;

// Contracted establishments without a direct or indirect contracting type.
class TqrpHospSemTipoContrat {
public:
    TqrpHospSemTipoContrat(TDmConexao &conexao, const TOperadora &operadora);
    PreparedReport prepara() const;

private:
    TDmConexao &m_conexao;
    const TOperadora &m_operadora;
};
