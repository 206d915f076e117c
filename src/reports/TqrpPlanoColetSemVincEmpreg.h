#pragma once

#include "PreparedReport.h"

class TDmConexao;
class TOperadora;

// Collective plans under adaptation with no kind of employment link chosen.
class TqrpPlanoColetSemVincEmpreg {
public:
    TqrpPlanoColetSemVincEmpreg(TDmConexao &conexao, const TOperadora &operadora);
    PreparedReport prepara() const;

private:
    TDmConexao &m_conexao;
    const TOperadora &m_operadora;
};
