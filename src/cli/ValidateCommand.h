#pragma once

#include "CliCommand.h"

// validate FILE.QEL [--json]: the submission file checked as it is on disk, line by line; with
// --data-dir also against that data file. The data directory is empty when none was given.
class ValidateCommand : public CliCommand {
public:
    using CliCommand::CliCommand;
    int run() override;
};
