#pragma once

#include "CliCommand.h"

// convert SRC DEST: an Access file into a new SQLite data file.
class ConvertCommand : public CliCommand {
public:
    using CliCommand::CliCommand;
    int run() override;
};
