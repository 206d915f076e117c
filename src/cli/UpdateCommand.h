#pragma once

#include "CliCommand.h"

// update PACKAGE.mdb [--json]: the base update with the regulator's package, merging it into a
// current data file or replacing one that is not current, and what it changed.
class UpdateCommand : public CliCommand {
public:
    using CliCommand::CliCommand;
    int run() override;
};
