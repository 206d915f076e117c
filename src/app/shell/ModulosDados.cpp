/*
 * Owns the shared data modules and frees them in reverse order, with the connection last. servicos
 * bundles five of them for the reports and dialogs.
 */
#include "ModulosDados.h"

#include "app/TDmConexao.h"
#include "data/modules/TDMReqInfo.h"
#include "data/modules/TDmMunicipio.h"
#include "data/modules/TDmPlano.h"
#include "data/modules/TdmInfoPlano.h"
#include "data/modules/TdmLookup.h"

ModulosDados::ModulosDados() = default;

// Freed in the reverse order of creation: the connection last.
ModulosDados::~ModulosDados()
{
    infoPlano.reset();
    municipio.reset();
    plano.reset();
    lookup.reset();
    reqInfo.reset();
    conexao.reset();
}

ReportServices ModulosDados::servicos() const
{
    // Dereferences five modules, so each one must exist when this is called.
    return {*conexao, *reqInfo, *plano, *lookup, *infoPlano};
}
