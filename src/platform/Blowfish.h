#pragma once

#include <QByteArray>

// Blowfish in ECB mode, the cipher the transmission program expects for its parameter file.
class Blowfish {
public:
    // data must be whole 8-byte blocks; key 4 to 56 bytes. Throws QelmError otherwise.
    static QByteArray cifraEcb(const QByteArray &data, const QByteArray &key);
    static QByteArray decifraEcb(const QByteArray &data, const QByteArray &key);

    static constexpr int blockSize = 8;
};
