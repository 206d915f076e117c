#pragma once

#include <string>

#include <QtGlobal>

class JetFile;

// A memo or OLE value. The row holds a 12-byte header: the length and, in the top two bits,
// where the bytes are: right after the header, in one row of a long-value page, or in a chain of
// such rows, each starting with a pointer to the next.
class JetLongValue {
public:
    static constexpr int kHeaderSize = 12;

    // The value's bytes into out; false when the header, the rows it points to and the length
    // it declares do not agree.
    static bool read(const JetFile &file, const uchar *field, int size, std::string &out);
};
