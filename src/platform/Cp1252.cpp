/*
 * Converts between Unicode and Windows-1252, one byte per character in each direction. Only the
 * range from 0x80 to 0x9F needs the table. Every other byte maps to the Unicode character with the
 * same number, for example é, U+00E9, to byte 0xE9.
 */
#include "Cp1252.h"

#include <array>

namespace {

// The characters of bytes 0x80 to 0x9F; 0 where the code page defines none. Every other byte is
// the Unicode character of the same number.
constexpr std::array<char16_t, 32> Faixa80{0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                           0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                           0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                           0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Characters outside Latin-1 are found by a linear search of the 32 table entries. Anything not
// found gives '?'.
char byteDe(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (std::size_t i = 0; i < Faixa80.size(); ++i) {
        if (Faixa80[i] == c)
            return char(0x80 + i);
    }
    return '?';
}

// True for UTF-8 continuation bytes, 10xxxxxx.
bool continuacao(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

QByteArray Cp1252::encode(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Only the high surrogate is encoded, and it gives '?' because surrogates are in no range
        // above. Skipping the low half is what keeps one byte per character.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        bytes.append(byteDe(c.unicode()));
    }
    return bytes;
}

// Appends directly to bytes without clearing it, so it can build onto a record already started.
void Cp1252::appendUtf8(QByteArray &bytes, std::string_view utf8)
{
    std::size_t i = 0;
    while (i < utf8.size()) {
        const std::size_t ascii = i;
        // Runs of ASCII are copied in one append.
        while (i < utf8.size() && static_cast<unsigned char>(utf8[i]) < 0x80)
            ++i;
        bytes.append(utf8.data() + ascii, qsizetype(i - ascii));
        if (i == utf8.size())
            break;

        const auto inicial = static_cast<unsigned char>(utf8[i]);
        // The lead byte sets how many continuation bytes follow. Stray continuation bytes and
        // bytes from 0xF8 up count as 0, which marks them malformed.
        const std::size_t seguintes = inicial >= 0xF8   ? 0
                                      : inicial >= 0xF0 ? 3
                                      : inicial >= 0xE0 ? 2
                                      : inicial >= 0xC0 ? 1
                                                        : 0;
        // Masks the lead byte's payload: 0x1F for two-byte sequences, 0x0F for three and 0x07 for
        // four.
        char32_t codigo = inicial & (0x3F >> seguintes);
        std::size_t fim = i + 1;
        // Stops at the first byte that is not a continuation, so a cut-off sequence does not
        // swallow the next character.
        while (fim < i + 1 + seguintes && fim < utf8.size() && continuacao(utf8[fim])) {
            codigo = (codigo << 6) | (static_cast<unsigned char>(utf8[fim]) & 0x3F);
            ++fim;
        }
        // A sequence that is short or stray gives exactly one '?', and i resumes at the byte that
        // ended it.
        const bool completo = seguintes > 0 && fim == i + 1 + seguintes;
        bytes.append(completo ? byteDe(codigo) : '?');
        i = fim;
    }
}

QString Cp1252::decode(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char b : bytes) {
        const auto byte = static_cast<unsigned char>(b);
        // The five bytes with a zero table entry read as U+FFFD.
        if (byte >= 0x80 && byte < 0xA0)
            text.append(Faixa80[byte - 0x80] != 0 ? QChar(Faixa80[byte - 0x80])
                                                  : QChar::ReplacementCharacter);
        else
            text.append(QChar(byte));
    }
    return text;
}
