#pragma once

#include "CliCommand.h"

// check [--plan SEQ_PLANO] [--json]: the submission window's first check, or the check of one
// registration from one plan, with its error list.
class CheckCommand : public CliCommand {
public:
    using CliCommand::CliCommand;
    int run() override;
};
