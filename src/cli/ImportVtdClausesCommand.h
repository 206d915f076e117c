#pragma once

#include "CliCommand.h"

// import-vtd-clauses VTD.mdb: the clauses copied from the older system's database, as the import
// window copies them.
class ImportVtdClausesCommand : public CliCommand {
public:
    using CliCommand::CliCommand;
    int run() override;
};
