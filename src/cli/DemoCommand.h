#pragma once

#include "CliCommand.h"

// demo DIR [--large] [--self-managed]: lays out a ready data folder, the sample operator or a large
// synthetic one; --self-managed makes the operator a self-managed one ("Autogestão").
class DemoCommand : public CliCommand {
public:
    using CliCommand::CliCommand;
    int run() override;
};
