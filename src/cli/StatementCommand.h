#pragma once

#include "CliCommand.h"

// statement [--json]: the payment statement's summary, the plans grid, the fees paid and the
// balance for new submissions.
class StatementCommand : public CliCommand {
public:
    using CliCommand::CliCommand;
    int run() override;
};
