#pragma once

#include "CliCommand.h"

// import-establishments FILE [--errors-report F.pdf]: the establishment import from a fixed-width
// file; exit 1 when lines were refused.
class ImportEstablishmentsCommand : public CliCommand {
public:
    using CliCommand::CliCommand;
    int run() override;
};
