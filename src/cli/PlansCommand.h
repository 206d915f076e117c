#pragma once

#include "CliCommand.h"

// plans [--unsent | --sent | --all] [--json]: the plan maintenance list (or only its unsent or
// sent rows, or every row of TB_PLANOS) with number, name, situation, consistency and send status.
class PlansCommand : public CliCommand {
public:
    using CliCommand::CliCommand;
    int run() override;
};
