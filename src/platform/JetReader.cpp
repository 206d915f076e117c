#include "JetReader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <QDate>
#include <QFile>
#include <QFileInfo>

#include <mdbtools.h>

#include "QelmError.h"

namespace {

constexpr size_t kBindSize = 256 * 1024; // enough for the longest memo in UTF-8
constexpr int kJetPageSize = 4096;
const char *const kMarkerTable = "MSYSACCESSDATA";

struct TableDefDeleter {
    void operator()(MdbTableDef *table) const { mdb_free_tabledef(table); }
};
using TablePtr = std::unique_ptr<MdbTableDef, TableDefDeleter>;

ColumnType columnType(const MdbColumn *col)
{
    switch (col->col_type) {
    case MDB_TEXT: return {ColumnKind::Text, col->col_size / 2}; // stored as UCS-2: bytes / 2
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
    case MDB_BINARY:
    case MDB_OLE: return {ColumnKind::Binary, 0};
    default:
        throw QelmError(QStringLiteral("A coluna %1 tem um tipo de dado que não pode ser convertido.")
                            .arg(QString::fromUtf8(col->name)));
    }
}

template <typename T> T readRaw(const unsigned char *buf, int offset)
{
    T value;
    std::memcpy(&value, buf + offset, sizeof(T)); // little-endian on every platform we build for
    return value;
}

constexpr int kDateTextSize = 32; // room for "yyyy-MM-dd HH:mm:ss" and any out-of-range year

// Jet dates are days since 1899-12-30; the fraction is the time of day, also for negative days.
// Written into out (kDateTextSize + 1 bytes) without QDateTime, which would consult the time zone
// for every value.
std::string_view writeJetDate(double value, char *out)
{
    static const QDate epoch(1899, 12, 30);
    double days = std::trunc(value);
    qint64 seconds = std::llround(std::fabs(value - days) * 86400.0);
    if (seconds >= 86400) {
        seconds -= 86400;
        days += 1; // midnight of the next day, also for negative days (whose time counts forward)
    }
    const QDate date = epoch.addDays(static_cast<qint64>(days));
    const int secs = static_cast<int>(seconds);
    const int length = std::snprintf(out, kDateTextSize + 1, "%04d-%02d-%02d %02d:%02d:%02d", date.year(),
                                     date.month(), date.day(), secs / 3600, secs / 60 % 60, secs % 60);
    return std::string_view(out, static_cast<size_t>(std::clamp(length, 0, kDateTextSize)));
}

// A long value (OLE, memo) starts with a 12-byte header: its length in the low three bytes, then
// a flag byte, then where its data lives (in the row, on one page, or on a chain of pages).
constexpr int kLongValueHeaderSize = 12;
constexpr quint32 kLongValueLengthMask = 0x00ffffff;

QString damagedTable(const QString &table, const QString &path)
{
    return QStringLiteral("A tabela %1 do arquivo %2 está danificada.").arg(table, QFileInfo(path).fileName());
}

// Jet 3 (Access 97) stores text in a code page and in 2 KB pages; refused by name rather than read
// wrongly. The version byte sits at a fixed place in the header page of every Jet and ACE file.
void refuseJet3(const QString &path)
{
    constexpr int kVersionOffset = 0x14;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return; // the size check that follows names the failure
    const QByteArray head = file.read(kVersionOffset + 1);
    if (head.size() > kVersionOffset && head.mid(4, 16) == QByteArrayLiteral("Standard Jet DB\0")
        && head.at(kVersionOffset) == MDB_VER_JET3)
        throw QelmError(QStringLiteral("O arquivo %1 foi gravado pelo Access 97: versão do Access não suportada. "
                                       "Abra-o no Access 2000 ou posterior e salve-o nesse formato.")
                            .arg(QFileInfo(path).fileName()));
}

} // namespace

struct JetReader::Handle {
    MdbHandle *mdb = nullptr;
    ~Handle()
    {
        if (mdb)
            mdb_close(mdb);
    }
};

JetReader::JetReader(const QString &path) : m_handle(std::make_unique<Handle>()), m_path(path)
{
    refuseJet3(path);
    const QFileInfo info(path);
    // libmdb trusts page numbers it reads; a file cut short would make it read past the end.
    if (!info.isFile() || info.size() < 2 * kJetPageSize || info.size() % kJetPageSize != 0)
        throw QelmError(damagedFileText(path));
    m_handle->mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (!m_handle->mdb || !mdb_read_catalog(m_handle->mdb, MDB_TABLE))
        throw QelmError(QStringLiteral("Não foi possível ler o arquivo Access %1.").arg(QFileInfo(path).fileName()));
    mdb_set_bind_size(m_handle->mdb, kBindSize);
    mdb_set_boolean_fmt_numbers(m_handle->mdb);
    checkCatalog();
}

JetReader::~JetReader() = default;

QString JetReader::damagedFileText(const QString &path)
{
    return QStringLiteral("O arquivo %1 não é um banco de dados Access válido ou está danificado.")
        .arg(QFileInfo(path).fileName());
}

QStringList JetReader::tableNames() const
{
    QStringList names;
    MdbHandle *mdb = m_handle->mdb;
    for (unsigned int i = 0; i < mdb->num_catalog; ++i) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type != MDB_TABLE)
            continue;
        const QString name = QString::fromUtf8(entry->object_name);
        if (mdb_is_user_table(entry) || name.compare(QLatin1String(kMarkerTable), Qt::CaseInsensitive) == 0)
            names << name;
    }
    return names;
}

namespace {

TablePtr openTable(MdbHandle *mdb, const QString &name, const QString &path)
{
    QByteArray utf8 = name.toUtf8();
    TablePtr table(mdb_read_table_by_name(mdb, utf8.data(), MDB_TABLE));
    if (!table || !mdb_read_columns(table.get()))
        throw QelmError(QStringLiteral("Não foi possível ler a tabela %1 do arquivo %2.")
                            .arg(name, QFileInfo(path).fileName()));
    // Every table has a map of its data pages; libmdb would follow a missing one into a null pointer.
    if (!table->usage_map || table->map_sz == 0)
        throw QelmError(damagedTable(name, path));
    return table;
}

// A file cut short at a page boundary still opens and reads; the table's own row count tells.
void checkRowCount(const TablePtr &def, qint64 rowsRead, const QString &path)
{
    if (rowsRead != def->num_rows)
        throw QelmError(QStringLiteral("A tabela %1 do arquivo %2 está danificada (%3 de %4 registros legíveis).")
                            .arg(QString::fromUtf8(def->name), QFileInfo(path).fileName())
                            .arg(rowsRead)
                            .arg(def->num_rows));
}

// The whole of one long binary value, byte for byte, into value. libmdb hands it over in chunks
// through the column's bound buffer; a chain of pages that runs past the declared length (or
// loops) is damage, not data.
std::string_view readLongBinary(MdbHandle *mdb, MdbColumn *col, std::vector<char> &bound, std::string &value,
                                const char *table, const QString &path)
{
    char header[kLongValueHeaderSize];
    std::memcpy(header, bound.data(), sizeof header);
    const quint32 declared = readRaw<quint32>(reinterpret_cast<const unsigned char *>(header), 0) & kLongValueLengthMask;
    value.clear();
    size_t chunk = mdb_ole_read(mdb, col, header, bound.size());
    while (chunk > 0) {
        if (value.size() + chunk > declared)
            break;
        value.append(bound.data(), chunk);
        chunk = mdb_ole_read_next(mdb, col, header);
    }
    if (value.size() != declared)
        throw QelmError(damagedTable(QString::fromUtf8(table), path));
    return value;
}

} // namespace

void JetReader::checkCatalog() const
{
    TablePtr catalog = openTable(m_handle->mdb, QStringLiteral("MSysObjects"), m_path);
    mdb_rewind_table(catalog.get());
    qint64 rows = 0;
    while (mdb_fetch_row(catalog.get()))
        ++rows;
    checkRowCount(catalog, rows, m_path);
}

JetTable JetReader::table(const QString &name) const
{
    TablePtr def = openTable(m_handle->mdb, name, m_path);
    JetTable result;
    result.name = QString::fromUtf8(def->name);
    result.rowCount = def->num_rows;
    for (unsigned int i = 0; i < def->num_cols; ++i) {
        auto *col = static_cast<MdbColumn *>(g_ptr_array_index(def->columns, i));
        result.columns.append({QString::fromUtf8(col->name), columnType(col)});
    }
    // libmdb allocates one entry per index the definition claims, before reading any of them:
    // a damaged count would have it allocate without end. Access allows 32 per table.
    constexpr unsigned int kIndexLimit = 256;
    if (def->num_idxs > kIndexLimit || def->num_real_idxs > kIndexLimit)
        throw QelmError(damagedTable(name, m_path));
    mdb_read_indices(def.get());
    for (unsigned int i = 0; i < def->num_idxs; ++i) {
        auto *index = static_cast<MdbIndex *>(g_ptr_array_index(def->indices, i));
        if (index->index_type != 1)
            continue;
        for (unsigned int k = 0; k < index->num_keys; ++k) {
            const int colNum = index->key_col_num[k] - 1;
            if (colNum >= 0 && colNum < static_cast<int>(def->num_cols))
                result.primaryKey << result.columns.at(colNum).name;
        }
    }
    return result;
}

void JetReader::readRows(const QString &name, const std::function<void(const JetRow &)> &onRow) const
{
    MdbHandle *mdb = m_handle->mdb;
    TablePtr def = openTable(mdb, name, m_path);
    const int count = static_cast<int>(def->num_cols);
    std::vector<MdbColumn *> cols(count);
    std::vector<ColumnType> types(count);
    // Only texts need libmdb's conversion; fixed-size values are read raw from the page.
    std::vector<std::vector<char>> buffers(count);
    std::vector<int> lengths(count, 0);
    std::vector<std::string> longValues(count);
    for (int i = 0; i < count; ++i) {
        cols[i] = static_cast<MdbColumn *>(g_ptr_array_index(def->columns, i));
        types[i] = columnType(cols[i]);
        const ColumnKind kind = types[i].kind;
        if (types[i].isText() || kind == ColumnKind::Boolean || kind == ColumnKind::Numeric
            || cols[i]->col_type == MDB_OLE) {
            buffers[i].assign(kBindSize, '\0');
            mdb_bind_column(def.get(), i + 1, buffers[i].data(), &lengths[i]);
        } else if (kind == ColumnKind::DateTime) {
            buffers[i].assign(kDateTextSize + 1, '\0');
        }
    }

    JetRow row;
    row.m_cells.resize(count);
    mdb_rewind_table(def.get());
    qint64 rowsRead = 0;
    while (mdb_fetch_row(def.get())) {
        ++rowsRead;
        for (int i = 0; i < count; ++i) {
            const MdbColumn *col = cols[i];
            JetRow::Cell &cell = row.m_cells[i];
            const ColumnKind kind = types[i].kind;
            if (col->cur_value_len == 0 && kind != ColumnKind::Boolean) {
                cell.storage = JetRow::Storage::Null;
                continue;
            }
            const unsigned char *page = mdb->pg_buf;
            const int at = col->cur_value_start;
            auto setInteger = [&cell](qint64 value) {
                cell.storage = JetRow::Storage::Integer;
                cell.integer = value;
            };
            auto setReal = [&cell](double value) {
                cell.storage = JetRow::Storage::Real;
                cell.real = value;
            };
            switch (kind) {
            case ColumnKind::Text:
            case ColumnKind::Memo:
            case ColumnKind::Guid:
                cell.storage = JetRow::Storage::Text;
                cell.bytes = std::string_view(buffers[i].data(), lengths[i]);
                break;
            case ColumnKind::Boolean: setInteger(buffers[i][0] == '1' ? 1 : 0); break;
            case ColumnKind::Numeric: setReal(std::strtod(buffers[i].data(), nullptr)); break;
            case ColumnKind::Long: setInteger(readRaw<qint32>(page, at)); break;
            case ColumnKind::Integer: setInteger(readRaw<qint16>(page, at)); break;
            case ColumnKind::Byte: setInteger(page[at]); break;
            case ColumnKind::Double: setReal(readRaw<double>(page, at)); break;
            case ColumnKind::Single: setReal(readRaw<float>(page, at)); break;
            case ColumnKind::Currency: setReal(static_cast<double>(readRaw<qint64>(page, at)) / 10000.0); break;
            case ColumnKind::DateTime:
                cell.storage = JetRow::Storage::Text;
                cell.bytes = writeJetDate(readRaw<double>(page, at), buffers[i].data());
                break;
            case ColumnKind::Binary:
                cell.storage = JetRow::Storage::Blob;
                if (col->col_type == MDB_OLE)
                    cell.bytes = readLongBinary(mdb, cols[i], buffers[i], longValues[i], def->name, m_path);
                else
                    cell.bytes = std::string_view(reinterpret_cast<const char *>(page + at), col->cur_value_len);
                break;
            }
        }
        onRow(row);
    }
    checkRowCount(def, rowsRead, m_path);
}
