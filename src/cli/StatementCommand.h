#pragma once

#include "CliCommand.h"

// statement [--json | --xlsx FILE]: the payment statement's summary, the plans grid, the fees paid
// and the balance for new submissions; --xlsx writes every list of the statement to a workbook.
class StatementCommand : public CliCommand {
public:
    using CliCommand::CliCommand;
    int run() override;
};
