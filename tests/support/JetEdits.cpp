/*
 * Edits raw Access page bytes in memory to reproduce a deleted row or an overflow row.
 * definitionPage finds the table's definition page through the catalog rows. editFirstRow walks
 * the data pages that name that page and offers their live rows to a lambda. The file is written
 * back only when a lambda succeeds.
 */
#include "JetEdits.h"

#include <cstring>
#include <functional>

#include <QFile>

namespace JetEdits {

namespace {

constexpr int kPageSize = 4096;
constexpr int kRowTable = 14;
constexpr quint16 kOffsetMask = 0x1fff;
constexpr quint16 kDeleted = 0x8000;
constexpr quint16 kOverflow = 0x4000;
constexpr qsizetype kCatalogDefinition = 2 * kPageSize;

quint16 u16(const QByteArray &bytes, qsizetype at)
{
    quint16 value;
    std::memcpy(&value, bytes.constData() + at, sizeof value);
    return value;
}

quint32 u32(const QByteArray &bytes, qsizetype at)
{
    quint32 value;
    std::memcpy(&value, bytes.constData() + at, sizeof value);
    return value;
}

template <typename T> void put(QByteArray &bytes, qsizetype at, T value) { std::memcpy(bytes.data() + at, &value, sizeof value); }

// The table's definition page: the catalog row that holds its name (in UTF-16, as the catalog
// stores names) starts with the table's id, whose low three bytes are that page.
quint32 definitionPage(const QByteArray &bytes, const QString &table)
{
    const QByteArray name(reinterpret_cast<const char *>(table.utf16()), table.size() * 2);
    for (qsizetype page = kPageSize; page + kPageSize <= bytes.size(); page += kPageSize) {
        // Only pages whose first byte is 0x01 and whose field at offset 4 names page 2 are
        // searched for the name.
        if (bytes[page] != 0x01 || qsizetype(u32(bytes, page + 4)) * kPageSize != kCatalogDefinition)
            continue;
        const int rows = u16(bytes, page + 12);
        for (int row = 0; row < rows; ++row) {
            const int start = u16(bytes, page + kRowTable + 2 * row) & kOffsetMask;
            // Rows fill the page from its end downward, so a row ends where the one before it
            // starts: row 0 starting at 4000 spans 96 bytes to the page end.
            const int end = row == 0 ? kPageSize : u16(bytes, page + kRowTable + 2 * (row - 1)) & kOffsetMask;
            if (QByteArrayView(bytes.constData() + page + start, end - start).contains(name))
                return u32(bytes, page + start + 2) & 0x00ffffff;
        }
    }
    return 0;
}

// Calls edit with the file's bytes, the start of the table's first data page whose first live
// row it accepts, and that row's number; writes the file back when edit says so.
bool editFirstRow(const QString &path, const QString &table, const std::function<bool(QByteArray &, qsizetype, int)> &edit)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = file.readAll();
    const quint32 definition = definitionPage(bytes, table);
    for (qsizetype page = kPageSize; definition != 0 && page + kPageSize <= bytes.size(); page += kPageSize) {
        if (bytes[page] != 0x01 || u32(bytes, page + 4) != definition)
            continue;
        const int rows = u16(bytes, page + 12);
        for (int row = 0; row < rows; ++row) {
            // Rows already flagged deleted or left as pointers are never offered to edit.
            if (u16(bytes, page + kRowTable + 2 * row) & (kDeleted | kOverflow))
                continue;
            // A refusal leaves this page as it was and moves the search on to the table's next
            // page.
            if (!edit(bytes, page, row))
                break;
            file.seek(0);
            return file.write(bytes) == bytes.size();
        }
    }
    return false;
}

} // namespace

bool deleteRow(const QString &path, const QString &table)
{
    return editFirstRow(path, table, [](QByteArray &bytes, qsizetype page, int row) {
        const qsizetype slot = page + kRowTable + 2 * row;
        put<quint16>(bytes, slot, u16(bytes, slot) | kDeleted);
        // The row count lies 16 bytes into the table's definition page, whose number the data page
        // holds at offset 4.
        const qsizetype count = qsizetype(u32(bytes, page + 4)) * kPageSize + 16;
        put<quint32>(bytes, count, u32(bytes, count) - 1);
        return true;
    });
}

bool moveRowToOverflow(const QString &path, const QString &table)
{
    return editFirstRow(path, table, [](QByteArray &bytes, qsizetype page, int row) {
        const int rows = u16(bytes, page + 12);
        const int start = u16(bytes, page + kRowTable + 2 * row) & kOffsetMask;
        const int end = row == 0 ? kPageSize : u16(bytes, page + kRowTable + 2 * (row - 1)) & kOffsetMask;
        const int lowest = u16(bytes, page + kRowTable + 2 * (rows - 1)) & kOffsetMask;
        const int size = end - start;
        const int newStart = lowest - size;
        // The old place must hold the 4-byte pointer, and the copy must stay above the row table
        // once it gains a slot: with 3 rows and the lowest row at 3800, a 100-byte row moves to
        // 3700, well above 22.
        if (size < 4 || newStart < kRowTable + 2 * (rows + 1))
            return false;
        std::memmove(bytes.data() + page + newStart, bytes.constData() + page + start, size_t(size));
        put<quint16>(bytes, page + kRowTable + 2 * rows, quint16(newStart | kDeleted));
        put<quint16>(bytes, page + 12, quint16(rows + 1));
        put<quint16>(bytes, page + kRowTable + 2 * row, quint16(start | kOverflow));
        const quint32 pageNumber = quint32(page / kPageSize);
        // The pointer holds this page's number shifted left one byte, joined with the new row's
        // number, which is the old row count: page 5 with 3 rows gives 0x503.
        put<quint32>(bytes, page + start, (pageNumber << 8) | quint32(rows));
        return true;
    });
}

} // namespace JetEdits
