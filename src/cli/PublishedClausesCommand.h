#pragma once

#include "CliCommand.h"

// published-clauses FILE [--import CODE[,CODE...] | --import-all]: lists the published clauses the
// operator may still import, or imports the chosen ones as the dialog does.
class PublishedClausesCommand : public CliCommand {
public:
    using CliCommand::CliCommand;
    int run() override;
};
