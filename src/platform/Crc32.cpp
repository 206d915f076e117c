/*
 * Computes the file's CRC-32 with zlib by reading it in 64 KiB chunks and returns it as eight
 * uppercase hexadecimal digits.
 */
#include "Crc32.h"

#include <QFile>

#include <zlib.h>

#include "QelmError.h"

QString Crc32::hexDoArquivo(const QString &caminho)
{
    const auto falhaLeitura = [&caminho] {
        return QelmError(QStringLiteral("Não foi possível ler o arquivo \"%1\".").arg(caminho));
    };
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw falhaLeitura();

    // This is zlib's starting value. An empty file never enters the loop and gives "00000000".
    uLong crc = crc32(0L, Z_NULL, 0);
    while (!arquivo.atEnd()) {
        const QByteArray bloco = arquivo.read(1 << 16);
        // Short of the end, an empty read can only be a failure.
        if (bloco.isEmpty())
            throw falhaLeitura();
        crc = crc32(crc, reinterpret_cast<const Bytef *>(bloco.constData()), uInt(bloco.size()));
    }
    // Zero-padded to eight digits, so 0x1A2B gives "00001A2B".
    return QStringLiteral("%1").arg(qulonglong(crc), 8, 16, QLatin1Char('0')).toUpper();
}
