/*
 * Decodes Jet 4 text bytes into UTF-8. appendUtf8 walks the bytes and reads one-byte or two-byte
 * little-endian units according to the compressed-run state. It feeds each unit to a lambda that
 * pairs surrogates before appendCodePoint encodes them. A high surrogate is held until the next
 * unit decides whether it is completed or replaced by U+FFFD. toString wraps appendUtf8 for
 * QString callers and reports through ok whether the byte count fit.
 */
#include "JetText.h"

namespace {

// Encodes by range: one byte below 0x80, two below 0x800, three below 0x10000, else four; U+00E9
// gives C3 A9. addUnit never passes it a lone surrogate, since it replaces those with U+FFFD.
void appendCodePoint(char32_t c, std::string &out)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xc0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xe0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    } else {
        out.push_back(static_cast<char>(0xf0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    }
}

bool isHighSurrogate(char32_t unit) { return unit >= 0xd800 && unit < 0xdc00; }
bool isLowSurrogate(char32_t unit) { return unit >= 0xdc00 && unit < 0xe000; }

} // namespace

bool JetText::appendUtf8(const uchar *bytes, int size, std::string &out)
{
    const bool compressed = size >= 2 && bytes[0] == 0xff && bytes[1] == 0xfe;
    int i = compressed ? 2 : 0;
    bool oneByte = compressed;
    char32_t pendingHigh = 0; // a high surrogate waiting for its low half
    auto addUnit = [&](char32_t unit) {
        if (pendingHigh && isLowSurrogate(unit)) {
            // Example: D83D then DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            appendCodePoint(0x10000 + ((pendingHigh - 0xd800) << 10) + (unit - 0xdc00), out);
            pendingHigh = 0;
            return;
        }
        // A held high surrogate followed by anything but a low one is written as U+FFFD before
        // this unit is handled.
        if (pendingHigh)
            appendCodePoint(0xfffd, out);
        pendingHigh = 0;
        if (isHighSurrogate(unit))
            pendingHigh = unit;
        else
            appendCodePoint(isLowSurrogate(unit) ? 0xfffd : unit, out);
    };
    while (i < size) {
        // In compressed text a 00 byte is never a character; it only flips between one-byte and
        // two-byte units.
        if (compressed && bytes[i] == 0) {
            oneByte = !oneByte;
            ++i;
        } else if (oneByte) {
            addUnit(bytes[i++]);
        } else if (i + 1 < size) {
            addUnit(bytes[i] | (bytes[i + 1] << 8));
            i += 2;
        } else {
            // A single byte left in two-byte mode is half a unit, so the text is refused; out
            // keeps what was decoded before it.
            return false;
        }
    }
    // A high surrogate as the very last unit has no partner.
    if (pendingHigh)
        appendCodePoint(0xfffd, out);
    return true;
}

QString JetText::toString(const uchar *bytes, int size, bool *ok)
{
    std::string utf8;
    *ok = appendUtf8(bytes, size, utf8);
    return QString::fromStdString(utf8);
}
