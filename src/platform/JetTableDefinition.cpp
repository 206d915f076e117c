/*
 * Parses a table's definition from its chain of definition pages and collects the data pages its
 * usage map names. definitionBytes joins the chain into one buffer. A Cursor then walks it in
 * stored order through bounds-checked takes: column entries, column names, index column lists,
 * then logical indexes. Columns are sorted by number only after their names are assigned, and
 * primary-key columns are mapped to positions in that sorted list. Every inconsistency throws
 * QelmError with the damaged-table text built in the constructor.
 */
#include "JetTableDefinition.h"

#include <algorithm>

#include "JetFile.h"
#include "JetReader.h"
#include "JetText.h"
#include "QelmError.h"

namespace {

constexpr int kDefinitionPage = 0x02;
constexpr int kNextPageOffset = 4;
constexpr int kPageHeaderSize = 8; // of every page after the first of a chain
constexpr int kRowCountOffset = 16;
constexpr int kVariableCountOffset = 43;
constexpr int kColumnCountOffset = 45;
constexpr int kIndexCountOffset = 47;
constexpr int kRealIndexCountOffset = 51;
constexpr int kUsageMapOffset = 55;
constexpr int kRealIndexesOffset = 63;
constexpr int kRealIndexSize = 12;
constexpr int kColumnSize = 25;
constexpr int kRealIndexColumnsSize = 52;
constexpr int kIndexColumnSlots = 10;
constexpr int kIndexSize = 28;
constexpr int kPrimaryKeyIndex = 1;
// Marks an unused slot in an index's list of columns.
constexpr quint16 kNoColumn = 0xffff;
// Access allows 255 columns and 32 indexes per table; a count far beyond is damage, and would
// otherwise have the reader walk a long way through bytes that mean nothing.
constexpr int kColumnLimit = 4096;
constexpr int kIndexLimit = 256;

constexpr int kUsageMapInline = 0;
constexpr int kUsageMapPages = 1;
constexpr int kUsageMapPage = 0x05;
constexpr int kUsageMapPageHeader = 4;
// Each map page's bitmap, after its header, covers this many consecutive pages.
constexpr quint32 kPagesPerMapPage = (JetFile::kPageSize - kUsageMapPageHeader) * 8;

// Reads forward through the definition's bytes; running past their end is damage.
class Cursor {
public:
    // Keeps references to bytes and damaged, so a cursor must not outlive them.
    Cursor(const QByteArray &bytes, int at, const QString &damaged) : m_bytes(bytes), m_at(at), m_damaged(damaged) {}

    const uchar *take(int size)
    {
        // Negative sizes are rejected too; on success the cursor advances past the returned bytes.
        if (size < 0 || m_at + size > m_bytes.size())
            throw QelmError(m_damaged);
        const auto *at = reinterpret_cast<const uchar *>(m_bytes.constData()) + m_at;
        m_at += size;
        return at;
    }
    template <typename T> T next() { return jet::read<T>(take(sizeof(T))); }
    QString name()
    {
        // A name is a 2-byte byte count followed by that many bytes of text.
        const int size = next<quint16>();
        bool ok = false;
        QString text = JetText::toString(take(size), size, &ok);
        if (!ok)
            throw QelmError(m_damaged);
        return text;
    }

private:
    const QByteArray &m_bytes;
    int m_at;
    const QString &m_damaged;
};

// The definition's pages joined: the first whole, the rest without their headers.
QByteArray definitionBytes(const JetFile &file, quint32 first, const QString &damaged)
{
    QByteArray bytes;
    quint32 number = first;
    // A next pointer of 0 ends the chain. Counting pages against the file's page count stops a
    // chain that loops.
    for (quint32 pages = 0; number != 0; ++pages) {
        const uchar *page = file.page(number);
        if (!page || page[0] != kDefinitionPage || pages >= file.pageCount())
            throw QelmError(damaged);
        // The first page keeps its header, so the header offsets above index straight into bytes.
        const int skip = pages == 0 ? 0 : kPageHeaderSize;
        bytes.append(reinterpret_cast<const char *>(page) + skip, JetFile::kPageSize - skip);
        number = jet::read<quint32>(page + kNextPageOffset);
    }
    return bytes;
}

} // namespace

JetTableDefinition::JetTableDefinition(const JetFile &file, quint32 page, const QString &tableName)
    : m_page(page), m_damaged(JetReader::damagedTableText(tableName, file.path()))
{
    const QByteArray bytes = definitionBytes(file, page, m_damaged);
    const auto *head = reinterpret_cast<const uchar *>(bytes.constData());
    m_rowCount = jet::read<quint32>(head + kRowCountOffset);
    m_variableColumnCount = jet::read<quint16>(head + kVariableCountOffset);
    const int columnCount = jet::read<quint16>(head + kColumnCountOffset);
    const quint32 indexCount = jet::read<quint32>(head + kIndexCountOffset);
    const quint32 realIndexCount = jet::read<quint32>(head + kRealIndexCountOffset);
    // Checked before any of these counts drives a loop or the cursor's start position.
    if (columnCount > kColumnLimit || indexCount > kIndexLimit || realIndexCount > kIndexLimit)
        throw QelmError(m_damaged);

    // Column entries begin after the header's real-index entries, 12 bytes each.
    Cursor cursor(bytes, kRealIndexesOffset + kRealIndexSize * static_cast<int>(realIndexCount), m_damaged);
    for (int i = 0; i < columnCount; ++i) {
        const uchar *at = cursor.take(kColumnSize);
        JetColumnDefinition column;
        column.type = at[0];
        column.number = jet::read<quint16>(at + 5);
        column.varIndex = jet::read<quint16>(at + 7);
        column.precision = at[11];
        column.scale = at[12];
        column.fixedLength = at[15] & 0x01;
        column.fixedOffset = jet::read<quint16>(at + 21);
        column.length = jet::read<quint16>(at + 23);
        m_columns.append(column);
    }
    // Names follow all column entries in the same order, so they must be assigned before the sort.
    for (auto &column : m_columns)
        column.name = cursor.name();

    std::vector<std::vector<int>> realIndexColumns(realIndexCount);
    for (auto &keyColumns : realIndexColumns) {
        const uchar *at = cursor.take(kRealIndexColumnsSize);
        for (int slot = 0; slot < kIndexColumnSlots; ++slot) {
            // Ten 3-byte slots start at byte 4, and each begins with a column number.
            const quint16 number = jet::read<quint16>(at + 4 + 3 * slot);
            if (number != kNoColumn)
                keyColumns.push_back(number);
        }
    }
    // Stable, so columns with equal numbers keep their stored order. The primaryKey positions
    // below refer to this sorted list.
    std::stable_sort(m_columns.begin(), m_columns.end(),
                     [](const auto &a, const auto &b) { return a.number < b.number; });
    for (quint32 i = 0; i < indexCount; ++i) {
        const uchar *at = cursor.take(kIndexSize);
        const quint32 realIndex = jet::read<quint32>(at + 8);
        // A logical index counts as the primary key only when byte 23 equals 1 and its real index
        // exists. Column numbers not found among the columns are dropped.
        if (at[23] != kPrimaryKeyIndex || realIndex >= realIndexCount)
            continue;
        for (const int number : realIndexColumns[realIndex]) {
            const auto column = std::find_if(m_columns.cbegin(), m_columns.cend(),
                                             [number](const auto &c) { return c.number == number; });
            if (column != m_columns.cend())
                m_primaryKey.append(static_cast<int>(column - m_columns.cbegin()));
        }
    }
    readUsageMap(file, jet::read<quint32>(head + kUsageMapOffset));
}

void JetTableDefinition::readUsageMap(const JetFile &file, quint32 rawPointer)
{
    const jet::RowPointer pointer = jet::RowPointer::from(rawPointer);
    const uchar *page = file.page(pointer.page);
    const auto slot = page ? JetFile::rowSlot(page, pointer.row) : std::nullopt;
    if (!slot || slot->deleted || !slot->consistent || slot->end - slot->start < 1)
        throw QelmError(m_damaged);
    const uchar *map = page + slot->start;
    const int size = slot->end - slot->start;
    // Every page the map names must exist in the file.
    auto add = [this, &file](quint32 number) {
        if (number >= file.pageCount())
            throw QelmError(m_damaged);
        m_dataPages.push_back(number);
    };
    auto addBits = [&add](const uchar *bits, int bytes, quint32 firstPage) {
        // Bit b of byte i names page firstPage + 8i + b, and the inner loop stops once no higher
        // bit is set. With firstPage 100 and byte 1 equal to 0x05, pages 108 and 110 are added.
        for (int i = 0; i < bytes; ++i)
            for (int bit = 0; bits[i] >> bit; ++bit)
                if (bits[i] & (1 << bit))
                    add(firstPage + static_cast<quint32>(i) * 8 + static_cast<quint32>(bit));
    };
    // Inline map: byte 0 is the type, bytes 1 to 4 give the first page covered, and the bitmap
    // follows.
    if (map[0] == kUsageMapInline && size >= 5) {
        addBits(map + 5, size - 5, jet::read<quint32>(map + 1));
    } else if (map[0] == kUsageMapPages) {
        // Type 1 lists 4-byte map page numbers after the type byte. Entry i covers pages starting
        // at i times kPagesPerMapPage, and a zero entry covers none.
        for (int i = 0; 1 + 4 * (i + 1) <= size; ++i) {
            const quint32 mapPageNumber = jet::read<quint32>(map + 1 + 4 * i);
            if (mapPageNumber == 0)
                continue;
            const uchar *mapPage = file.page(mapPageNumber);
            if (!mapPage || mapPage[0] != kUsageMapPage)
                throw QelmError(m_damaged);
            addBits(mapPage + kUsageMapPageHeader, JetFile::kPageSize - kUsageMapPageHeader,
                    static_cast<quint32>(i) * kPagesPerMapPage);
        }
    } else {
        // Any other map type, or an inline map shorter than 5 bytes, is damage.
        throw QelmError(m_damaged);
    }
}
