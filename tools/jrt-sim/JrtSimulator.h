#pragma once

#include <optional>

#include <QByteArray>
#include <QString>
#include <QStringList>

// Receives one submission the way the regulator's transmission program does, without a network:
// it deciphers the parameter file, checks the values and the file, keeps a copy of the file in
// "Recebidos/" and writes the protocol XML into "Protocolos/" under the name the sender chose.
class JrtSimulator {
public:
    enum Saida {
        Enviado = 9,
        FalhaGravacao = 1, // the copy or the protocol could not be written
        SenhaIncorreta = 2,
        CrcDivergente = 3,
        ParametrosInvalidos = 4, // undecipherable file, wrong field count, bad operator, name or CRC text
        ArquivoAusente = 5,
    };

    struct Configuracao {
        QString pasta;             // where Recebidos/ and Protocolos/ live
        QString senha;             // the operator's transmission password
        QByteArray chave;          // the parameter file's key
        bool semProtocolo = false; // end well but leave no protocol, as a faulty install would
        QString protocoloPronto;   // a file whose bytes become the protocol, as a faulty JRT would leave
    };

    explicit JrtSimulator(Configuracao configuracao);
    Saida recebe(const QString &arquivoParametros) const;

private:
    std::optional<QStringList> leValores(const QString &arquivoParametros) const;
    QString proximoProtocolo() const;
    bool gravaProtocolo(const QStringList &valores, const QString &protocolo) const;

    Configuracao m_configuracao;
};
