#pragma once

#include "CliCommand.h"

// report --list | report NAME [options] --format pdf|html|txt|csv|qrp --out FILE
class ReportCommand : public CliCommand {
public:
    using CliCommand::CliCommand;
    int run() override;

private:
    int list() const;
};
