/*
 * Reads an Access long value from the field stored in its row, following the field's header to
 * where the bytes live. The top two bits of the header choose the place: the row itself, one row
 * on a long-value page, or a chain of such rows, each starting with the pointer to the next.
 * longValueRow resolves each pointer through JetFile's checked page and slot access. read refuses
 * any stored size that does not match the length the header gives.
 */
#include "JetLongValue.h"

#include <cstring>

#include "JetFile.h"

namespace {

constexpr quint32 kLengthMask = 0x3fffffff;
constexpr quint32 kInRow = 0x80000000;
constexpr quint32 kOnePage = 0x40000000;
constexpr quint32 kWhereMask = 0xc0000000;
constexpr int kNextPointerSize = 4;

// A row of a long-value page: a data page marked "LVAL" where a table's pointer would be.
bool longValueRow(const JetFile &file, quint32 rawPointer, const uchar *&bytes, int &size)
{
    const jet::RowPointer pointer = jet::RowPointer::from(rawPointer);
    const uchar *page = file.page(pointer.page);
    // A page whose bytes 4 to 7 are not "LVAL" is refused, so a pointer into an ordinary table
    // page is not taken as value data.
    if (!page || JetFile::rowCount(page) == 0 || std::memcmp(page + 4, "LVAL", 4) != 0)
        return false;
    const auto slot = JetFile::rowSlot(page, pointer.row);
    if (!slot || slot->deleted || !slot->consistent)
        return false;
    bytes = page + slot->start;
    size = slot->end - slot->start;
    return true;
}

} // namespace

bool JetLongValue::read(const JetFile &file, const uchar *field, int size, std::string &out)
{
    // Cleared first; on a false return out may still hold part of a chain.
    out.clear();
    if (size < kHeaderSize)
        return false;
    const quint32 header = jet::read<quint32>(field);
    const size_t length = header & kLengthMask;
    const quint32 pointer = jet::read<quint32>(field + 4);
    const uchar *bytes = nullptr;
    int stored = 0;
    switch (header & kWhereMask) {
    case kInRow:
        // The bytes in the row must fill the rest of the field exactly.
        if (static_cast<size_t>(size - kHeaderSize) != length)
            return false;
        out.assign(reinterpret_cast<const char *>(field + kHeaderSize), length);
        return true;
    case kOnePage:
        if (!longValueRow(file, pointer, bytes, stored) || static_cast<size_t>(stored) != length)
            return false;
        out.assign(reinterpret_cast<const char *>(bytes), length);
        return true;
    case 0:
        // Every link holds at least one byte of the value, so a chain longer than that loops.
        for (quint32 next = pointer, links = 0; out.size() < length; next = jet::read<quint32>(bytes), ++links) {
            // links > length bounds the walk: a 10-byte value needs at most 10 links, so an 11th
            // means the pointers loop; the size check stops a chain that would overshoot length.
            if (links > length || !longValueRow(file, next, bytes, stored) || stored <= kNextPointerSize
                || out.size() + (stored - kNextPointerSize) > length)
                return false;
            out.append(reinterpret_cast<const char *>(bytes + kNextPointerSize), stored - kNextPointerSize);
        }
        // Reached only when out holds exactly length bytes, since any overshoot returned false
        // above.
        return true;
    default:
        // Both placement bits set is not a placement this reader knows.
        return false;
    }
}
