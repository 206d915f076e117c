#pragma once

#include <QString>

// The standard CRC-32 (zlib, IEEE 802.3) of a whole file, as the regulator checks it.
class Crc32 {
public:
    // Eight capital hexadecimal digits, most significant first. Throws QelmError when the file
    // cannot be read.
    static QString hexDoArquivo(const QString &caminho);
};
