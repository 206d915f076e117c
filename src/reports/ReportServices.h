#pragma once

class TDmConexao;
class TDMReqInfo;
class TDmPlano;
class TdmLookup;
class TdmInfoPlano;

// The data modules the reports read, created once for the run.
struct ReportServices {
    TDmConexao &conexao;
    TDMReqInfo &reqInfo;
    TDmPlano &plano;
    TdmLookup &lookup;
    TdmInfoPlano &infoPlano;
};
