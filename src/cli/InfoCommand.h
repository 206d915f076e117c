#pragma once

#include "CliCommand.h"

// info [--json]: the start-up checks without windows, then the operator and the size of its data.
class InfoCommand : public CliCommand {
public:
    using CliCommand::CliCommand;
    int run() override;
};
