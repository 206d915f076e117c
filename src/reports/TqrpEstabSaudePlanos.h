#pragma once

#include "PreparedReport.h"

class TDmConexao;
class TDMReqInfo;

// The establishments linked to plans, each with the plans whose network may change.
class TqrpEstabSaudePlanos {
public:
    TqrpEstabSaudePlanos(TDmConexao &conexao, const TDMReqInfo &reqInfo);
    PreparedReport prepara() const;

private:
    TDmConexao &m_conexao;
    const TDMReqInfo &m_reqInfo;
};
