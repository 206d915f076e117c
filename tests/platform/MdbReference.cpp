/*
 * Reads an Access file through mdbtools' libmdb and shapes the output with JetReading, so tests
 * can compare it with the program's own reader. The constructor opens the file and its table
 * catalog and keeps the MdbHandle in a private Handle, and the destructor closes it. tableNames
 * filters the catalog, and table builds a JetTable with columns, kinds and primary key. rows binds
 * every column to a buffer and turns each fetched row into one JetReading line, and readAll emits
 * each table's definition text before its rows.
 */
#include "MdbReference.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include <QFile>

#include <mdbtools.h>

#include "platform/QelmError.h"
#include "support/JetReading.h"

namespace {

// Size of every bind buffer and of libmdb's bind limit. rows allocates one buffer per column, so a
// 10-column table takes 10 × 256 KiB for the read.
constexpr size_t kBindSize = 256 * 1024;

ColumnType columnType(const MdbColumn *col)
{
    switch (col->col_type) {
    // The text length is col_size halved, so a col_size of 100 gives 50.
    case MDB_TEXT: return {ColumnKind::Text, col->col_size / 2};
    case MDB_MEMO: return {ColumnKind::Memo, 0};
    case MDB_LONGINT: return {ColumnKind::Long, 0};
    case MDB_INT: return {ColumnKind::Integer, 0};
    case MDB_BYTE: return {ColumnKind::Byte, 0};
    case MDB_DOUBLE: return {ColumnKind::Double, 0};
    case MDB_FLOAT: return {ColumnKind::Single, 0};
    case MDB_MONEY: return {ColumnKind::Currency, 0};
    case MDB_DATETIME: return {ColumnKind::DateTime, 0};
    case MDB_BOOL: return {ColumnKind::Boolean, 0};
    case MDB_REPID: return {ColumnKind::Guid, 0};
    case MDB_NUMERIC: return {ColumnKind::Numeric, 0};
    // Every type not listed, OLE included, is reported as Binary.
    default: return {ColumnKind::Binary, 0};
    }
}

// memcpy reads a value at any offset, aligned or not, in host byte order.
template <typename T> T raw(const unsigned char *buf, int offset)
{
    T value;
    std::memcpy(&value, buf + offset, sizeof(T));
    return value;
}

// Frees the table definition whenever a TablePtr goes out of scope, including when openTable
// throws after reading it.
struct TableDefDeleter {
    void operator()(MdbTableDef *table) const { mdb_free_tabledef(table); }
};
using TablePtr = std::unique_ptr<MdbTableDef, TableDefDeleter>;

} // namespace

struct MdbReference::Handle {
    MdbHandle *mdb = nullptr;
};

MdbReference::MdbReference(const QString &path) : m_handle(new Handle)
{
    // QFile::encodeName turns the path into the local 8-bit form the C API takes.
    m_handle->mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (!m_handle->mdb || !mdb_read_catalog(m_handle->mdb, MDB_TABLE)) {
        // The constructor throws here, so the destructor never runs, and the Handle has to be
        // deleted by hand.
        delete m_handle;
        throw QelmError(QStringLiteral("libmdb cannot read %1").arg(path));
    }
    // The bind limit matches the buffers rows allocates. Booleans come out as digits so rows can
    // test for '1'.
    mdb_set_bind_size(m_handle->mdb, kBindSize);
    mdb_set_boolean_fmt_numbers(m_handle->mdb);
}

MdbReference::~MdbReference()
{
    mdb_close(m_handle->mdb);
    delete m_handle;
}

QStringList MdbReference::tableNames() const
{
    QStringList names;
    MdbHandle *mdb = m_handle->mdb;
    for (unsigned int i = 0; i < mdb->num_catalog; ++i) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
        const QString name = QString::fromUtf8(entry->object_name);
        // Keeps user tables plus MSysAccessData, whose name is matched without regard to case.
        if (entry->object_type == MDB_TABLE
            && (mdb_is_user_table(entry) || name.compare(QLatin1String("MSYSACCESSDATA"), Qt::CaseInsensitive) == 0))
            names << name;
    }
    return names;
}

static TablePtr openTable(MdbHandle *mdb, const QString &name)
{
    QByteArray utf8 = name.toUtf8();
    TablePtr table(mdb_read_table_by_name(mdb, utf8.data(), MDB_TABLE));
    // A table lacking a usage map is refused like one libmdb cannot read.
    if (!table || !mdb_read_columns(table.get()) || !table->usage_map)
        throw QelmError(QStringLiteral("libmdb cannot read table %1").arg(name));
    return table;
}

JetTable MdbReference::table(const QString &name) const
{
    TablePtr def = openTable(m_handle->mdb, name);
    JetTable result;
    result.name = QString::fromUtf8(def->name);
    result.rowCount = def->num_rows;
    for (unsigned int i = 0; i < def->num_cols; ++i) {
        auto *col = static_cast<MdbColumn *>(g_ptr_array_index(def->columns, i));
        result.columns.append({QString::fromUtf8(col->name), columnType(col)});
    }
    mdb_read_indices(def.get());
    for (unsigned int i = 0; i < def->num_idxs; ++i) {
        auto *index = static_cast<MdbIndex *>(g_ptr_array_index(def->indices, i));
        // Only indexes of type 1 are taken as the primary key here; every other index type is
        // skipped.
        if (index->index_type != 1)
            continue;
        for (unsigned int k = 0; k < index->num_keys; ++k) {
            // Key column numbers are 1-based, so 1 maps to the first column. A number outside the
            // column range is dropped.
            const int colNum = index->key_col_num[k] - 1;
            if (colNum >= 0 && colNum < static_cast<int>(def->num_cols))
                result.primaryKey << result.columns.at(colNum).name;
        }
    }
    return result;
}

QList<QByteArray> MdbReference::rows(const QString &name) const
{
    MdbHandle *mdb = m_handle->mdb;
    TablePtr def = openTable(mdb, name);
    const int count = static_cast<int>(def->num_cols);
    // Zero-filled, so a bound text value that fills the buffer up to its length still has a
    // terminator for strtod.
    std::vector<std::vector<char>> buffers(count, std::vector<char>(kBindSize, '\0'));
    std::vector<int> lengths(count, 0);
    for (int i = 0; i < count; ++i)
        mdb_bind_column(def.get(), i + 1, buffers[i].data(), &lengths[i]);
    QList<QByteArray> rows;
    mdb_rewind_table(def.get());
    while (mdb_fetch_row(def.get())) {
        QByteArray text;
        for (int i = 0; i < count; ++i) {
            auto *col = static_cast<MdbColumn *>(g_ptr_array_index(def->columns, i));
            // Fixed-width values are read straight from the current page at cur_value_start rather
            // than from the bound text.
            const unsigned char *page = mdb->pg_buf;
            const int at = col->cur_value_start;
            using S = JetRow::Storage;
            // Booleans are handled before the length test, so they are never Null. Any bound text
            // other than "1" gives 0.
            if (col->col_type == MDB_BOOL) {
                JetReading::appendCell(text, S::Integer, buffers[i][0] == '1' ? 1 : 0, 0, {});
                continue;
            }
            // For every other type, a zero length means the cell is Null.
            if (col->cur_value_len == 0) {
                JetReading::appendCell(text, S::Null, 0, 0, {});
                continue;
            }
            switch (col->col_type) {
            case MDB_TEXT:
            case MDB_MEMO:
            case MDB_REPID: JetReading::appendCell(text, S::Text, 0, 0, std::string_view(buffers[i].data(), lengths[i])); break;
            case MDB_NUMERIC: JetReading::appendCell(text, S::Real, 0, std::strtod(buffers[i].data(), nullptr), {}); break;
            case MDB_LONGINT: JetReading::appendCell(text, S::Integer, raw<qint32>(page, at), 0, {}); break;
            case MDB_INT: JetReading::appendCell(text, S::Integer, raw<qint16>(page, at), 0, {}); break;
            case MDB_BYTE: JetReading::appendCell(text, S::Integer, page[at], 0, {}); break;
            case MDB_DOUBLE: JetReading::appendCell(text, S::Real, 0, raw<double>(page, at), {}); break;
            case MDB_FLOAT: JetReading::appendCell(text, S::Real, 0, raw<float>(page, at), {}); break;
            // Money is a 64-bit count of ten-thousandths, so 123456 becomes 12.3456.
            case MDB_MONEY: JetReading::appendCell(text, S::Real, 0, static_cast<double>(raw<qint64>(page, at)) / 10000.0, {}); break;
            case MDB_DATETIME: {
                std::string date;
                JetReader::writeDate(raw<double>(page, at), date);
                JetReading::appendCell(text, S::Text, 0, 0, date);
                break;
            }
            case MDB_OLE: {
                char header[12];
                std::memcpy(header, buffers[i].data(), sizeof header);
                // The declared length is the low 30 bits of the header's first four bytes.
                const quint32 declared = raw<quint32>(reinterpret_cast<const unsigned char *>(header), 0) & 0x3fffffff;
                std::string value;
                size_t chunk = mdb_ole_read(mdb, col, header, buffers[i].size());
                // Chunks are appended while the total stays within the declared length. The loop
                // ends on an empty chunk or on one that would overrun it.
                while (chunk > 0 && value.size() + chunk <= declared) {
                    value.append(buffers[i].data(), chunk);
                    chunk = mdb_ole_read_next(mdb, col, header);
                }
                // Only a value whose collected length equals the declared length is kept; anything
                // shorter or cut off is written as "<unread>".
                JetReading::appendCell(text, S::Blob, 0, 0, value.size() == declared ? value : std::string("<unread>"));
                break;
            }
            default:
                // Any other type is copied as the raw page bytes of cur_value_len.
                JetReading::appendCell(text, S::Blob, 0, 0,
                               std::string_view(reinterpret_cast<const char *>(page + at), col->cur_value_len));
            }
        }
        rows.append(text);
    }
    return rows;
}

QList<QByteArray> MdbReference::readAll() const
{
    QList<QByteArray> lines;
    for (const QString &name : tableNames()) {
        lines << JetReading::definitionText(table(name));
        lines << rows(name);
    }
    return lines;
}
