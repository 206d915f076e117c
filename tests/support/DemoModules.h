#pragma once

#include "data/modules/TDMReqInfo.h"
#include "data/modules/TDmPlano.h"
#include "data/modules/TdmInfoPlano.h"
#include "support/DemoCopy.h"

// The plan data modules over a fresh demo copy, created in start-up order. The modules query at
// each call, so rows a test adds after creation are seen.
struct DemoModules {
    DemoCopy demo;
    TDMReqInfo reqInfo{demo.conexao()};
    TDmPlano plano{demo.conexao(), reqInfo.Operadora()};
    TdmInfoPlano info{demo.conexao(), plano};
};
