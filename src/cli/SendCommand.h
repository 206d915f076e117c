#pragma once

#include "GenerateCommand.h"

// send (--plans NR[,NR...] | --all) (--password-file F | --password-stdin) [--release-pending]
// [--now ...]: the generate run followed by the transmission and the recording of the protocol.
// --release-pending sends plans that still wait for the protocol of an earlier transmission.
class SendCommand : public GenerateCommand {
public:
    using GenerateCommand::GenerateCommand;
    int run() override;

protected:
    QString uso() const override;
    int aposGerar(CliEnvio &envio, const ExecucaoEnvio::Resultado &resultado) override;

private:
    QString m_senha;
    bool m_liberaPendentes = false;
};
