#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The protocol the transmission program leaves for a file it sent, read and checked before
// anything is recorded from it: a protocol that cannot be trusted must change nothing.
struct ProtocoloJrt {
    // The width of the columns that keep it (NR_PROTOCOLO_REGISTRO, NR_PROTOCOLO_REENVIO).
    static constexpr int LarguraNumero = 30;

    QString numero;
    QDateTime dataHora;

    // conteudo: the file's bytes; origem names the file in messages. operadora and arquivo are
    // what the protocol must name when it names them (arquivo empty: any file). Throws
    // QelmError saying what is wrong.
    static ProtocoloJrt le(const QByteArray &conteudo, const QString &origem, const QString &operadora,
                           const QString &arquivo);
    static ProtocoloJrt leArquivo(const QString &caminho, const QString &operadora, const QString &arquivo);
};
