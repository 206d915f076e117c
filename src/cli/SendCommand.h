#pragma once

#include "GenerateCommand.h"

// send (--plans NR[,NR...] | --all) (--password-file F | --password-stdin) [--now ...]: the
// generate run followed by the transmission and the recording of the protocol.
class SendCommand : public GenerateCommand {
public:
    using GenerateCommand::GenerateCommand;
    int run() override;

protected:
    QString uso() const override;
    int aposGerar(CliEnvio &envio, const ExecucaoEnvio::Resultado &resultado) override;

private:
    QString m_senha;
};
