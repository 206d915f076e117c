/*
 * Converts a parameter text to and from its letter form. codifica pads the text to whole cipher
 * blocks, enciphers it with Blowfish ECB and spells each byte as two letters from A to P.
 * decodifica checks and reverses each step. Trailing zero bytes of the original text do not
 * survive a round trip, because padding removal strips them all.
 */
#include "ParametroJrt.h"

#include "Blowfish.h"

QByteArray ParametroJrt::codifica(const QByteArray &texto, const QByteArray &chave)
{
    QByteArray blocos = texto;
    const qsizetype resto = blocos.size() % Blowfish::blockSize;
    // A text that already fills whole blocks gets no padding, and an empty text stays empty.
    if (resto != 0)
        blocos.append(Blowfish::blockSize - resto, '\0');

    const QByteArray cifrado = Blowfish::cifraEcb(blocos, chave);
    QByteArray letras;
    letras.reserve(cifrado.size() * 2);
    for (const char byte : cifrado) {
        const auto valor = static_cast<unsigned char>(byte);
        letras.append(char('A' + (valor & 0x0F)));
        letras.append(char('A' + (valor >> 4)));
    }
    return letras;
}

std::optional<QByteArray> ParametroJrt::decodifica(const QByteArray &letras, const QByteArray &chave)
{
    // Only whole blocks, at two letters per byte, can have come from codifica; other lengths are
    // refused before any decoding.
    if (letras.size() % (2 * Blowfish::blockSize) != 0)
        return std::nullopt;

    QByteArray cifrado;
    cifrado.reserve(letras.size() / 2);
    for (qsizetype at = 0; at < letras.size(); at += 2) {
        const int baixo = letras.at(at) - 'A';
        const int alto = letras.at(at + 1) - 'A';
        if (baixo < 0 || baixo > 15 || alto < 0 || alto > 15)
            return std::nullopt;
        // The first letter of each pair is the low nibble: "BA" gives 0x01.
        cifrado.append(char(alto << 4 | baixo));
    }

    QByteArray texto = Blowfish::decifraEcb(cifrado, chave);
    while (texto.endsWith('\0'))
        texto.chop(1);
    return texto;
}
