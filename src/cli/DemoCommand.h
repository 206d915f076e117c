#pragma once

#include "CliCommand.h"

// demo DIR [--large]: lays out a ready data folder, the sample operator or a large synthetic one.
class DemoCommand : public CliCommand {
public:
    using CliCommand::CliCommand;
    int run() override;
};
