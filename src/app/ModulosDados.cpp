/*
 * Owns the run's data modules, all built over one connection. criaModulos makes the main set,
 * criaClausula adds the clause module afterwards, and servicos hands references to the reports.
 * Several modules take earlier ones, so creation follows that dependency order and the destructor
 * frees them in reverse.
 */
#include "ModulosDados.h"

#include "data/TDmConexao.h"
#include "data/modules/TDMReqInfo.h"
#include "data/modules/TDmMunicipio.h"
#include "data/modules/TDmPlano.h"
#include "data/modules/TdmInfoPlano.h"
#include "data/modules/TdmLookup.h"
#include "clauses/TdmClausula.h"
#include "network/TDmHospital.h"
#include "notes_fees/TDmPlanoNota.h"
#include "notes_fees/TDmPlanoTaxa.h"
#include "submission/TDmExportacao.h"

ModulosDados::ModulosDados() = default;

// Freed in the reverse order of creation: the connection last.
ModulosDados::~ModulosDados()
{
    clausula.reset();
    infoPlano.reset();
    municipio.reset();
    hospital.reset();
    exportacao.reset();
    planoNota.reset();
    planoTaxa.reset();
    plano.reset();
    lookup.reset();
    reqInfo.reset();
    conexao.reset();
}

void ModulosDados::criaModulos(const std::function<void(int)> &progresso)
{
    // An empty std::function means no callback, so the progress steps are skipped.
    const auto avanca = [&](int percent) {
        if (progresso)
            progresso(percent);
    };
    avanca(88);
    // reqInfo is made first because plano and planoNota, and clausula in criaClausula, take its
    // Operadora(). plano comes before planoNota and infoPlano, which take it by reference.
    reqInfo = std::make_unique<TDMReqInfo>(*conexao);
    lookup = std::make_unique<TdmLookup>(*conexao);
    plano = std::make_unique<TDmPlano>(*conexao, reqInfo->Operadora());
    planoTaxa = std::make_unique<TDmPlanoTaxa>(*conexao);
    avanca(92);
    planoNota = std::make_unique<TDmPlanoNota>(*conexao, reqInfo->Operadora(), *plano);
    exportacao = std::make_unique<TDmExportacao>(*conexao);
    hospital = std::make_unique<TDmHospital>(*conexao);
    municipio = std::make_unique<TDmMunicipio>(*conexao);
    avanca(96);
    infoPlano = std::make_unique<TdmInfoPlano>(*conexao, *plano);
}

void ModulosDados::criaClausula()
{
    // Requires criaModulos to have run, since it dereferences reqInfo and lookup.
    clausula = std::make_unique<TdmClausula>(*conexao, reqInfo->Operadora(), *lookup);
}

ReportServices ModulosDados::servicos() const
{
    return {*conexao, *reqInfo, *plano, *lookup, *infoPlano};
}
