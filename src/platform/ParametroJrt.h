#pragma once

#include <optional>

#include <QByteArray>

// The enciphered text of a transmission parameter file: the text zero-padded to whole cipher
// blocks, Blowfish ECB, then each byte as two capitals, "A" + low nibble before "A" + high nibble.
class ParametroJrt {
public:
    static QByteArray codifica(const QByteArray &texto, const QByteArray &chave);
    // The text again, padding removed; nothing when the letters are not such a text.
    static std::optional<QByteArray> decodifica(const QByteArray &letras, const QByteArray &chave);
};
