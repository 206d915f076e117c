#pragma once

#include "CliCommand.h"

// release --plans NR[,NR...]: the release for rectification of those sent registrations.
class ReleaseCommand : public CliCommand {
public:
    using CliCommand::CliCommand;
    int run() override;
};
