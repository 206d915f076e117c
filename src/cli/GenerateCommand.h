#pragma once

#include "CliCommand.h"

// generate (--plans NR[,NR...] | --all) [--now "dd/mm/yyyy hh:mm:ss"]: the submission window's send
// run for the chosen registrations, writing the submission file.
class GenerateCommand : public CliCommand {
public:
    using CliCommand::CliCommand;
    int run() override;
};
