/*
 * Turns an Access file into catalog entries, table descriptions and typed row values. The
 * constructor reads the catalog table through JetTableDefinition and forEachRecord, and keeps
 * every table object as a CatalogEntry. table() and readRows() look an entry up by name and build
 * a fresh JetTableDefinition from its page. forEachRecord walks the usage map's data pages,
 * follows overflow rows and lets JetRecord split each row into fields. readRows converts those
 * fields into the cells of one reused JetRow. Any inconsistency is thrown as a QelmError with the
 * damaged-file or damaged-table text rather than returned as values.
 */
#include "JetReader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <QDate>
#include <QFileInfo>

#include "JetFile.h"
#include "JetLongValue.h"
#include "JetRecord.h"
#include "JetTableDefinition.h"
#include "JetText.h"
#include "QelmError.h"

namespace {

// The catalog's definition is read from this page, and the constructor first demands that this
// page can be fetched.
constexpr quint32 kCatalogPage = 2;
// Listed by tableNames even when its flags mark it as a system table; the name is compared
// case-insensitively.
const char *const kMarkerTable = "MSYSACCESSDATA";
// Catalog object type of a table, compared with the low seven bits of the Type field.
constexpr int kTableObject = 1;
// A table whose Flags share any bit with this mask is left out of tableNames, unless it is the
// marker table.
constexpr quint32 kSystemObjectFlags = 0x80000002;
// Only the low 24 bits of a catalog Id are used as the table's definition page.
constexpr quint32 kObjectPageMask = 0x00ffffff;
// Caps the overflow chain followed for one row, so a chain that loops back ends in an error
// instead of running forever.
constexpr int kMaxOverflowHops = 16;
constexpr int kDateTextSize = 32; // room for "yyyy-MM-dd HH:mm:ss" and any out-of-range year

ColumnType columnType(const JetColumnDefinition &column)
{
    switch (static_cast<JetType>(column.type)) {
    // A text column declared as 510 bytes reports a length of 255 characters.
    case JetType::Text: return {ColumnKind::Text, column.length / 2}; // stored as UTF-16: bytes / 2
    case JetType::Memo: return {ColumnKind::Memo, 0};
    case JetType::Long: return {ColumnKind::Long, 0};
    case JetType::Integer: return {ColumnKind::Integer, 0};
    case JetType::Byte: return {ColumnKind::Byte, 0};
    case JetType::Double: return {ColumnKind::Double, 0};
    case JetType::Single: return {ColumnKind::Single, 0};
    case JetType::Currency: return {ColumnKind::Currency, 0};
    case JetType::DateTime: return {ColumnKind::DateTime, 0};
    case JetType::Boolean: return {ColumnKind::Boolean, 0};
    case JetType::Guid: return {ColumnKind::Guid, 0};
    case JetType::Numeric: return {ColumnKind::Numeric, 0};
    case JetType::Binary:
    case JetType::Ole: return {ColumnKind::Binary, 0};
    }
    // Reached for any type code outside the enum, since the switch returns for each known one.
    // readRows calls this up front, so such a column fails before any row is read.
    throw QelmError(QStringLiteral("A coluna %1 tem um tipo de dado que não pode ser convertido.").arg(column.name));
}

// Bytes a fixed-length value of the type takes; 0 for the variable-length types.
int fixedSize(JetType type)
{
    // readRows compares these sizes with each column's declared length, so every fixed value it
    // reads later spans exactly the bytes its type needs. Returning 0 exempts Text, Memo, Binary,
    // Ole and Boolean from that check.
    switch (type) {
    case JetType::Byte: return 1;
    case JetType::Integer: return 2;
    case JetType::Long:
    case JetType::Single: return 4;
    case JetType::Currency:
    case JetType::Double:
    case JetType::DateTime: return 8;
    case JetType::Guid: return 16;
    case JetType::Numeric: return 17;
    default: return 0;
    }
}

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}": the first three groups are stored little-endian.
void writeGuid(const uchar *bytes, std::string &out)
{
    // The 38 characters plus the terminator fit in 40 bytes. The last two groups are printed in
    // stored byte order.
    char text[40];
    std::snprintf(text, sizeof text, "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}", bytes[3],
                  bytes[2], bytes[1], bytes[0], bytes[5], bytes[4], bytes[7], bytes[6], bytes[8], bytes[9], bytes[10],
                  bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    out.assign(text, 38);
}

// A scaled decimal: a sign byte, then a 128-bit magnitude as four little-endian 32-bit words,
// the most significant first.
double numericValue(const uchar *bytes, int scale)
{
    // The four words form one 128-bit number, most significant first, so the long division below
    // runs from words[0] down.
    quint32 words[4];
    for (int i = 0; i < 4; ++i)
        words[i] = jet::read<quint32>(bytes + 1 + 4 * i);
    std::string digits;
    // Each pass divides the whole 128-bit number by 10 in place and prepends the remainder, so
    // digits ends most significant first. A zero magnitude leaves digits empty.
    while (words[0] || words[1] || words[2] || words[3]) {
        quint64 remainder = 0;
        for (quint32 &word : words) {
            // The remainder is below 10, so shifting it into the upper half next to a 32-bit word
            // cannot overflow 64 bits.
            const quint64 current = (remainder << 32) | word;
            word = static_cast<quint32>(current / 10);
            remainder = current % 10;
        }
        digits.insert(digits.begin(), static_cast<char>('0' + remainder));
    }
    scale = std::clamp(scale, 0, 38);
    // Pads with zeros so that at least one digit precedes the point. Magnitude 5 at scale 3 gives
    // "5", padded to "0005", then "0.005"; zero at scale 0 becomes "0.".
    if (digits.size() <= static_cast<size_t>(scale))
        digits.insert(0, static_cast<size_t>(scale) + 1 - digits.size(), '0');
    // Magnitude 12345 at scale 2 gives "123.45".
    digits.insert(digits.size() - static_cast<size_t>(scale), 1, '.');
    const double magnitude = std::strtod(digits.c_str(), nullptr);
    // The sign is only the top bit of the first byte; the magnitude itself is never negative.
    return (bytes[0] & 0x80) ? -magnitude : magnitude;
}

} // namespace

// JetFile opens the file before any check; the first check only asks whether the catalog's page
// can be fetched.
JetReader::JetReader(const QString &path) : m_file(std::make_unique<JetFile>(path))
{
    // A file cut short before the catalog's definition is no Access file one can read at all;
    // damage inside the catalog is damage to the whole file.
    if (!m_file->page(kCatalogPage))
        throw QelmError(QStringLiteral("Não foi possível ler o arquivo Access %1.").arg(QFileInfo(path).fileName()));
    // Any QelmError from reading the catalog, including the damaged-table text, is replaced by the
    // damaged-file text, since without a catalog no table can be found.
    try {
        readCatalog();
    } catch (const QelmError &) {
        throw QelmError(damagedFileText(path));
    }
}

void JetReader::readCatalog()
{
    const QString catalogName = QStringLiteral("MSysObjects");
    const JetTableDefinition catalog(*m_file, kCatalogPage, catalogName);
    // Finds a catalog column by exact, case-sensitive name. It returns -1 when the column is
    // absent, so the check below rejects the file.
    auto position = [&catalog](const char *column) {
        const auto &columns = catalog.columns();
        for (int i = 0; i < columns.size(); ++i)
            if (columns[i].name == QLatin1String(column))
                return i;
        return -1;
    };
    const int id = position("Id"), name = position("Name"), type = position("Type"), flags = position("Flags");
    if (id < 0 || name < 0 || type < 0 || flags < 0)
        throw QelmError(damagedFileText(m_file->path()));
    // Rows lacking a 4-byte Id, a name or a 2-byte Type are skipped silently rather than treated
    // as damage. A Flags field of any other size counts as 0.
    forEachRecord(catalog, catalogName, [&](const JetRecord &record) {
        const auto &idField = record.field(id);
        const auto &nameField = record.field(name);
        const auto &typeField = record.field(type);
        const auto &flagsField = record.field(flags);
        if (!idField.present || idField.size != 4 || !nameField.present || !typeField.present || typeField.size != 2)
            return;
        bool ok = false;
        CatalogEntry entry;
        // A name that JetText cannot convert is damage to the catalog, which the constructor turns
        // into the damaged-file text.
        entry.name = JetText::toString(nameField.data, nameField.size, &ok);
        if (!ok)
            throw QelmError(damagedTableText(catalogName, m_file->path()));
        entry.page = jet::read<quint32>(idField.data) & kObjectPageMask;
        const quint32 objectFlags = flagsField.present && flagsField.size == 4 ? jet::read<quint32>(flagsField.data) : 0;
        // A Type of 0x8001 masks to 1 and so counts as a table.
        const bool table = (jet::read<quint16>(typeField.data) & 0x7f) == kTableObject;
        // Tables enter m_catalog even when not listed, so table() and readRows() can still open
        // them by name. The listed flag only decides what tableNames shows.
        entry.listed = table
                       && (!(objectFlags & kSystemObjectFlags)
                           || entry.name.compare(QLatin1String(kMarkerTable), Qt::CaseInsensitive) == 0);
        if (table)
            m_catalog.append(entry);
    });
}

JetReader::~JetReader() = default;

QString JetReader::damagedFileText(const QString &path)
{
    return QStringLiteral("O arquivo %1 não é um banco de dados Access válido ou está danificado.")
        .arg(QFileInfo(path).fileName());
}

QString JetReader::damagedTableText(const QString &table, const QString &path)
{
    return QStringLiteral("A tabela %1 do arquivo %2 está danificada.").arg(table, QFileInfo(path).fileName());
}

// The fraction is the time of day also for negative days. Written without QDateTime, which would
// consult the time zone for every value.
void JetReader::writeDate(double value, std::string &out)
{
    // Day zero of the Jet date scale; static, so it is built once.
    static const QDate epoch(1899, 12, 30);
    // Truncation toward zero keeps the day on the value's side of the epoch. -1.25 gives day -1
    // and a fraction of 0.25, which is 06:00 on 1899-12-29.
    double days = std::trunc(value);
    qint64 seconds = std::llround(std::fabs(value - days) * 86400.0);
    // Rounding can reach a full day: 0.9999999 rounds to 86400 seconds and becomes 1899-12-31
    // 00:00:00.
    if (seconds >= 86400) {
        seconds -= 86400;
        days += 1; // midnight of the next day, also for negative days (whose time counts forward)
    }
    const QDate date = epoch.addDays(static_cast<qint64>(days));
    const int secs = static_cast<int>(seconds);
    char text[kDateTextSize + 1];
    // snprintf returns the length it wanted, or a negative value on error. The clamp keeps assign
    // inside the buffer and gives empty text on error.
    const int length = std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", date.year(), date.month(),
                                     date.day(), secs / 3600, secs / 60 % 60, secs % 60);
    out.assign(text, static_cast<size_t>(std::clamp(length, 0, kDateTextSize)));
}

// Keeps catalog order and includes only entries marked listed.
QStringList JetReader::tableNames() const
{
    QStringList names;
    for (const auto &entry : m_catalog)
        if (entry.listed)
            names << entry.name;
    return names;
}

// The first case-insensitive match wins; an unknown name throws instead of returning.
const JetReader::CatalogEntry &JetReader::entry(const QString &name) const
{
    for (const auto &entry : m_catalog)
        if (entry.name.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    throw QelmError(QStringLiteral("Não foi possível ler a tabela %1 do arquivo %2.")
                        .arg(name, QFileInfo(m_file->path()).fileName()));
}

// Builds a new definition on every call, so each call rereads the table's pages. rowCount is the
// count stored in the definition, not a count of rows read.
JetTable JetReader::table(const QString &name) const
{
    const CatalogEntry &found = entry(name);
    const JetTableDefinition definition(*m_file, found.page, found.name);
    JetTable result;
    result.name = found.name;
    result.rowCount = definition.rowCount();
    for (const auto &column : definition.columns())
        result.columns.append({column.name, columnType(column)});
    // primaryKey holds positions in the definition's sorted columns, which line up with
    // result.columns because both follow the same order.
    for (const int position : definition.primaryKey())
        result.primaryKey << result.columns.at(position).name;
    return result;
}

void JetReader::forEachRecord(const JetTableDefinition &definition, const QString &name,
                              const std::function<void(const JetRecord &)> &onRecord) const
{
    // Built once, so every throw below shares one message.
    const QString damaged = damagedTableText(name, m_file->path());
    // A page counts as the table's only when it exists, holds at least one row and names the
    // table's definition page in bytes 4 to 7. Both data pages and overflow targets must pass this
    // test.
    auto ownPage = [&](const uchar *page) {
        return page && JetFile::rowCount(page) > 0 && jet::read<quint32>(page + 4) == definition.page();
    };
    // One record is reused for every row, so the JetRecord passed to onRecord is valid only during
    // that call.
    JetRecord record;
    qint64 rowsRead = 0;
    for (const quint32 number : definition.dataPages()) {
        const uchar *page = m_file->page(number);
        if (!ownPage(page))
            continue; // pages the map names that hold no rows of this table
        const int count = JetFile::rowCount(page);
        for (int row = 0; row < count; ++row) {
            auto slot = JetFile::rowSlot(page, row);
            // A slot that cannot be read on a page this table owns is damage, not a row to skip.
            if (!slot)
                throw QelmError(damaged);
            if (slot->deleted)
                continue;
            const uchar *rowPage = page;
            // An overflow slot holds a 4-byte row pointer at its start. Each hop must land on a
            // page of the same table, and the hops are counted.
            for (int hops = 0; slot->overflow; ++hops) {
                if (!slot->consistent || slot->end - slot->start < 4 || hops == kMaxOverflowHops)
                    throw QelmError(damaged);
                const auto pointer = jet::RowPointer::from(jet::read<quint32>(rowPage + slot->start));
                rowPage = m_file->page(pointer.page);
                slot = ownPage(rowPage) ? JetFile::rowSlot(rowPage, pointer.row) : std::nullopt;
                if (!slot)
                    throw QelmError(damaged);
            }
            // Checked after the chain, so the slot validated and split is the final one, where the
            // row's bytes are.
            if (!slot->consistent || !record.split(rowPage + slot->start, slot->end - slot->start, definition))
                throw QelmError(damaged);
            ++rowsRead;
            onRecord(record);
        }
    }
    // A page lost or cut away leaves every row on it unread; the table's own count tells.
    if (rowsRead != definition.rowCount())
        throw QelmError(QStringLiteral("A tabela %1 do arquivo %2 está danificada (%3 de %4 registros legíveis).")
                            .arg(name, QFileInfo(m_file->path()).fileName())
                            .arg(rowsRead)
                            .arg(definition.rowCount()));
}

// Checks every column first, then fills one JetRow per record. Each cell's bytes view points into
// texts or into the page, so a row is valid only until onRow returns.
void JetReader::readRows(const QString &name, const std::function<void(const JetRow &)> &onRow) const
{
    const CatalogEntry &found = entry(name);
    const JetTableDefinition definition(*m_file, found.page, found.name);
    const QString damaged = damagedTableText(found.name, m_file->path());
    const auto &columns = definition.columns();
    const int count = static_cast<int>(columns.size());
    // Per-column scratch: texts[i] owns the bytes that cell i views, and the next record
    // overwrites it.
    std::vector<JetType> types(count);
    std::vector<std::string> texts(count);
    // Memo bytes before conversion to UTF-8. It is shared by all Memo columns, since each converts
    // it at once.
    std::string longValue;
    for (int i = 0; i < count; ++i) {
        (void)columnType(columns[i]); // refuses a type it cannot convert before any row
        types[i] = static_cast<JetType>(columns[i].type);
        const int size = fixedSize(types[i]);
        // A fixed type whose stored length differs from its size, or which is not flagged as
        // fixed, is refused before any row.
        if (size > 0 && (!columns[i].fixedLength || columns[i].length != size))
            throw QelmError(damaged);
    }

    JetRow row;
    // Sized once; every cell is reassigned on each record, because each branch below sets its
    // storage.
    row.m_cells.resize(count);
    forEachRecord(definition, found.name, [&](const JetRecord &record) {
        for (int i = 0; i < count; ++i) {
            const JetRecord::Field &field = record.field(i);
            JetRow::Cell &cell = row.m_cells[i];
            auto setInteger = [&cell](qint64 value) {
                cell.storage = JetRow::Storage::Integer;
                cell.integer = value;
            };
            auto setReal = [&cell](double value) {
                cell.storage = JetRow::Storage::Real;
                cell.real = value;
            };
            auto setText = [&cell](const std::string &text) {
                cell.storage = JetRow::Storage::Text;
                cell.bytes = text;
            };
            // A Boolean's value is its null-mask bit, so the cell holds 1 or 0 and is never Null.
            if (types[i] == JetType::Boolean) {
                setInteger(field.present ? 1 : 0);
                continue;
            }
            // A zero-length value of any other type becomes Null, so an empty text is not told
            // apart from a missing one.
            if (!field.present || field.size == 0) {
                cell.storage = JetRow::Storage::Null;
                continue;
            }
            const uchar *at = field.data;
            switch (types[i]) {
            case JetType::Text:
                texts[i].clear();
                // appendUtf8 adds to the string, hence the clear before it; bytes it cannot
                // convert are damage.
                if (!JetText::appendUtf8(at, field.size, texts[i]))
                    throw QelmError(damaged);
                setText(texts[i]);
                break;
            case JetType::Memo:
                texts[i].clear();
                // The field holds only the long-value header. The value itself is collected into
                // longValue, then converted from Jet text to UTF-8.
                if (!JetLongValue::read(*m_file, at, field.size, longValue)
                    || !JetText::appendUtf8(reinterpret_cast<const uchar *>(longValue.data()),
                                            static_cast<int>(longValue.size()), texts[i]))
                    throw QelmError(damaged);
                setText(texts[i]);
                break;
            case JetType::Ole:
                // OLE bytes are read straight into the column's scratch string and passed on
                // unconverted.
                if (!JetLongValue::read(*m_file, at, field.size, texts[i]))
                    throw QelmError(damaged);
                cell.storage = JetRow::Storage::Blob;
                cell.bytes = texts[i];
                break;
            case JetType::Binary:
                cell.storage = JetRow::Storage::Blob;
                // Viewed in place, so the cell points into the page bytes held by JetFile.
                cell.bytes = std::string_view(reinterpret_cast<const char *>(at), static_cast<size_t>(field.size));
                break;
            case JetType::Guid:
                writeGuid(at, texts[i]);
                setText(texts[i]);
                break;
            case JetType::DateTime:
                // Stored as a double of days since 1899-12-30; writeDate renders it as text.
                writeDate(jet::read<double>(at), texts[i]);
                setText(texts[i]);
                break;
            // Long and Integer are sign-extended from 32 and 16 bits, while Byte is taken as
            // unsigned.
            case JetType::Long: setInteger(jet::read<qint32>(at)); break;
            case JetType::Integer: setInteger(jet::read<qint16>(at)); break;
            case JetType::Byte: setInteger(at[0]); break;
            case JetType::Double: setReal(jet::read<double>(at)); break;
            case JetType::Single: setReal(jet::read<float>(at)); break;
            // Currency is a 64-bit count of ten-thousandths: 123456 becomes 12.3456.
            case JetType::Currency: setReal(static_cast<double>(jet::read<qint64>(at)) / 10000.0); break;
            // Uses the column's scale from the definition; precision is not consulted.
            case JetType::Numeric: setReal(numericValue(at, columns[i].scale)); break;
            case JetType::Boolean: break;
            }
        }
        onRow(row);
    });
}
