/*
 * Encrypts or decrypts a byte array with Blowfish in ECB mode through OpenSSL's low-level calls.
 * Both public functions share one routine that checks the sizes and then transforms each 8-byte
 * block on its own with the key schedule. Equal input blocks give equal output blocks.
 */
#include "Blowfish.h"

// The BF_* calls are deprecated in OpenSSL 3 but remain the plain way to run this legacy cipher
// without loading the legacy provider.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/blowfish.h>

#include "QelmError.h"

namespace {

QByteArray run(const QByteArray &data, const QByteArray &key, int direction)
{
    // Checked before any work. For example, 20 bytes leaves 20 % 8 = 4 and throws, while empty
    // data passes and gives an empty result.
    if (data.size() % Blowfish::blockSize != 0)
        throw QelmError(QStringLiteral("Dados de tamanho inválido para a cifra Blowfish."));
    if (key.size() < 4 || key.size() > 56)
        throw QelmError(QStringLiteral("Chave de tamanho inválido para a cifra Blowfish."));

    BF_KEY schedule;
    // The whole key is used, at its actual length.
    BF_set_key(&schedule, int(key.size()), reinterpret_cast<const unsigned char *>(key.constData()));
    // The result has the same size as the input, since ECB adds no padding.
    QByteArray result(data.size(), Qt::Uninitialized);
    for (qsizetype at = 0; at < data.size(); at += Blowfish::blockSize)
        BF_ecb_encrypt(reinterpret_cast<const unsigned char *>(data.constData() + at),
                       reinterpret_cast<unsigned char *>(result.data() + at), &schedule, direction);
    return result;
}

} // namespace

QByteArray Blowfish::cifraEcb(const QByteArray &data, const QByteArray &key)
{
    return run(data, key, BF_ENCRYPT);
}

QByteArray Blowfish::decifraEcb(const QByteArray &data, const QByteArray &key)
{
    return run(data, key, BF_DECRYPT);
}
