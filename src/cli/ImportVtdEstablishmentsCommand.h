#pragma once

#include "CliCommand.h"

// import-vtd-establishments VTD.mdb: the operator's establishments copied from the older system's
// database, as the import window copies them.
class ImportVtdEstablishmentsCommand : public CliCommand {
public:
    using CliCommand::CliCommand;
    int run() override;
};
