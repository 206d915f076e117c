#pragma once

#include "CliCommand.h"
#include "submission/ExecucaoEnvio.h"

struct CliEnvio;

// generate (--plans NR[,NR...] | --all) [--now "dd/mm/yyyy hh:mm:ss"]: the submission window's send
// run for the chosen registrations, writing the submission file.
class GenerateCommand : public CliCommand {
public:
    using CliCommand::CliCommand;
    int run() override;

protected:
    virtual QString uso() const
    {
        return QStringLiteral("uso: qelm-cli [--data-dir PASTA] generate (--plans NR[,NR...] | --all) [--now "
                              "\"dd/mm/aaaa hh:mm:ss\"]");
    }
    // What follows a send run that wrote the file; answers the exit code.
    virtual int aposGerar(CliEnvio &envio, const ExecucaoEnvio::Resultado &resultado);
};
