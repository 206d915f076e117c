#pragma once

#include "PreparedReport.h"

class TDmConexao;
class TDMReqInfo;

// The plans whose network may change and that have establishments, each with its establishments.
class TqrpPlanoEstabSaude {
public:
    TqrpPlanoEstabSaude(TDmConexao &conexao, const TDMReqInfo &reqInfo);
    PreparedReport prepara() const;

private:
    TDmConexao &m_conexao;
    const TDMReqInfo &m_reqInfo;
};
