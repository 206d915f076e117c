#pragma once

#include <functional>
#include <memory>

#include "reports/ReportServices.h"

class TDmConexao;
class TDMReqInfo;
class TdmLookup;
class TDmPlano;
class TDmMunicipio;
class TdmInfoPlano;
class TDmExportacao;
class TDmHospital;
class TDmPlanoTaxa;
class TDmPlanoNota;
class TdmClausula;

// The data modules of the run, one of each, created in start-up order and freed together when the
// program ends.
struct ModulosDados {
    ModulosDados();
    ~ModulosDados();

    std::unique_ptr<TDmConexao> conexao;
    std::unique_ptr<TDMReqInfo> reqInfo;
    std::unique_ptr<TdmLookup> lookup;
    std::unique_ptr<TDmPlano> plano;
    std::unique_ptr<TDmPlanoTaxa> planoTaxa;
    std::unique_ptr<TDmPlanoNota> planoNota;
    std::unique_ptr<TDmExportacao> exportacao;
    std::unique_ptr<TDmHospital> hospital;
    std::unique_ptr<TDmMunicipio> municipio;
    std::unique_ptr<TdmInfoPlano> infoPlano;
    std::unique_ptr<TdmClausula> clausula;

    // Creates the modules over the connected conexao, in start-up order; progresso is told 88, 92
    // and 96 along the way.
    void criaModulos(const std::function<void(int)> &progresso = {});
    // The clause module, created after the main window.
    void criaClausula();
    // Valid once every module exists.
    ReportServices servicos() const;
};
