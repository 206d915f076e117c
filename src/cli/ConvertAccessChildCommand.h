#pragma once

#include "CliCommand.h"

// convert-access-child ORIGEM DESTINO (not listed in the usage): the Access reading of a
// conversion, run by AccessConversionProcess in a process of its own. Answers on standard output
// in that class's line format.
class ConvertAccessChildCommand : public CliCommand {
public:
    using CliCommand::CliCommand;
    int run() override;
};
