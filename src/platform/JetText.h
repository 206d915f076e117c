#pragma once

#include <string>

#include <QString>

// Text as Jet 4 stores it: UTF-16LE, or, when it starts with FF FE, "compressed": runs of one
// byte per character (U+0000 to U+00FF) that a 00 byte switches to and from UTF-16LE.
class JetText {
public:
    // Appends the text to out as UTF-8; false when the bytes cannot be such a text (half a
    // UTF-16 unit at the end). A surrogate without its pair becomes U+FFFD.
    static bool appendUtf8(const uchar *bytes, int size, std::string &out);
    // The same as a QString, for names; ok tells whether the bytes were such a text.
    static QString toString(const uchar *bytes, int size, bool *ok);
};
