/*
 * Opens an Access file, checks its header and maps the whole file read-only, then reads the row
 * tables of its data pages. The constructor refuses, in order: unreadable files, Jet 3 files by
 * name, anything not Jet 4 or not a whole number of 4 KB pages, and files whose database key is
 * nonzero. That key is recovered from the RC4-scrambled part of the header. rowCount and rowSlot
 * work on single pages and check each offset against the page.
 */
#include "JetFile.h"

#include <array>

#include <QFileInfo>

#include "JetReader.h"
#include "QelmError.h"

namespace {

constexpr int kVersionOffset = 0x14;
constexpr char kJetVersion3 = 0;
constexpr char kJetVersion4 = 1;
constexpr int kDataPage = 0x01;
constexpr int kRowCountOffset = 12;
constexpr int kRowTableOffset = 14;
constexpr quint16 kRowOffsetMask = 0x1fff;
constexpr quint16 kDeletedFlag = 0x8000;
constexpr quint16 kOverflowFlag = 0x4000;

// Part of the header page is scrambled with RC4 under a fixed key; the database key that tells
// whether every page is encoded sits inside that part.
constexpr int kScrambledStart = 0x18;
constexpr int kDatabaseKeyOffset = 0x3e;

quint32 databaseKey(const uchar *header)
{
    const std::array<uchar, 4> key{0xc7, 0xda, 0x39, 0x6b};
    std::array<uchar, 256> state;
    for (int i = 0; i < 256; ++i)
        state[i] = static_cast<uchar>(i);
    // The RC4 key schedule over the fixed four-byte key.
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + state[i] + key[i % key.size()]) & 0xff;
        std::swap(state[i], state[j]);
    }
    // Only bytes from the start of the scrambled part to the end of the four-byte key are
    // decrypted, since the keystream must run through every byte before the key to reach it.
    std::array<uchar, kDatabaseKeyOffset + 4 - kScrambledStart> plain;
    for (int n = 0, i = 0, j = 0; n < static_cast<int>(plain.size()); ++n) {
        i = (i + 1) & 0xff;
        j = (j + state[i]) & 0xff;
        std::swap(state[i], state[j]);
        plain[n] = header[kScrambledStart + n] ^ state[(state[i] + state[j]) & 0xff];
    }
    return jet::read<quint32>(plain.data() + kDatabaseKeyOffset - kScrambledStart);
}

QString fileName(const QString &path) { return QFileInfo(path).fileName(); }

} // namespace

JetFile::JetFile(const QString &path) : m_path(path), m_file(path)
{
    const qint64 size = QFileInfo(path).size();
    if (!QFileInfo(path).isFile() || !m_file.open(QIODevice::ReadOnly))
        throw QelmError(QStringLiteral("Não foi possível ler o arquivo Access %1.").arg(fileName(path)));
    const QByteArray head = m_file.read(kVersionOffset + 1);
    // The signature fills bytes 4 to 19 and ends in a NUL, so the literal's embedded terminator is
    // compared as well.
    const bool jet = head.size() > kVersionOffset && head.mid(4, 16) == QByteArrayLiteral("Standard Jet DB\0");
    // Jet 3 (Access 97) stores text in a code page and in 2 KB pages: refused by name rather than read wrongly.
    if (jet && head.at(kVersionOffset) == kJetVersion3)
        throw QelmError(QStringLiteral("O arquivo %1 foi gravado pelo Access 97: versão do Access não suportada. "
                                       "Abra-o no Access 2000 ou posterior e salve-o nesse formato.")
                            .arg(fileName(path)));
    // At least two pages are required and the size must be a multiple of 4096, so page() hands out
    // only whole pages: a file of 8192 bytes has pages 0 and 1.
    if (!jet || head.at(kVersionOffset) != kJetVersion4 || size < 2 * kPageSize || size % kPageSize != 0)
        throw QelmError(JetReader::damagedFileText(path));
    m_data = m_file.map(0, size);
    if (!m_data)
        throw QelmError(QStringLiteral("Não foi possível ler o arquivo Access %1.").arg(fileName(path)));
    m_pageCount = static_cast<quint32>(size / kPageSize);
    // The scrambled region lies within the first page, which the size check above guarantees is
    // mapped.
    if (databaseKey(m_data) != 0)
        throw QelmError(QStringLiteral("O arquivo %1 está codificado. Abra-o no Access, decodifique-o "
                                       "(Ferramentas, Segurança, Codificar/decodificar banco de dados) e tente de novo.")
                            .arg(fileName(path)));
}

int JetFile::rowCount(const uchar *page)
{
    // Any page type but data reports no rows, so rowSlot gives nullopt for it.
    if (page[0] != kDataPage)
        return 0;
    return jet::read<quint16>(page + kRowCountOffset);
}

std::optional<JetFile::RowSlot> JetFile::rowSlot(const uchar *page, int row)
{
    const int count = rowCount(page);
    const int tableEnd = kRowTableOffset + 2 * count;
    // A tableEnd past the page means the row count cannot be right, and then no slot is given
    // rather than reading beyond the page.
    if (row < 0 || row >= count || tableEnd > kPageSize)
        return std::nullopt;
    const quint16 raw = jet::read<quint16>(page + kRowTableOffset + 2 * row);
    RowSlot slot;
    // The low 13 bits hold the offset, enough for any position in a 4096-byte page; the top two
    // bits are the flags.
    slot.start = raw & kRowOffsetMask;
    // Rows fill the page from its end: each ends where the one before it starts.
    slot.end = row == 0 ? kPageSize : jet::read<quint16>(page + kRowTableOffset + 2 * (row - 1)) & kRowOffsetMask;
    slot.deleted = raw & kDeletedFlag;
    slot.overflow = raw & kOverflowFlag;
    // Only recorded here, not enforced: a deleted row with a bad place does not make the rest of
    // the page unreadable.
    slot.consistent = slot.start >= tableEnd && slot.end <= kPageSize && slot.start <= slot.end;
    return slot;
}
