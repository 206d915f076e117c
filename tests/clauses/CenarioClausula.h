#pragma once

#include "clauses/TdmClausula.h"
#include "data/modules/TDMReqInfo.h"
#include "data/modules/TdmLookup.h"
#include "support/DemoCopy.h"

// The demo data (operator 123455, eight clauses) with the modules the clause code needs.
struct CenarioClausula {
    DemoCopy demo;
    TDMReqInfo reqInfo{demo.conexao()};
    TdmLookup lookup{demo.conexao()};
    TdmClausula clausula{demo.conexao(), reqInfo.Operadora(), lookup};
};
