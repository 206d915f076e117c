#pragma once

#include <cstring>
#include <optional>

#include <QFile>
#include <QString>

// An Access (Jet 4) file mapped read-only, seen as its 4 KB pages. Every page number and row
// offset read from the file is checked here before it is followed.
class JetFile {
public:
    static constexpr int kPageSize = 4096;

    // Throws QelmError when the file is missing, cut short, of another Jet version or encoded.
    explicit JetFile(const QString &path);

    const QString &path() const { return m_path; }
    quint32 pageCount() const { return m_pageCount; }
    // The page, or nullptr when the number lies beyond the file.
    const uchar *page(quint32 number) const
    {
        return number < m_pageCount ? m_data + static_cast<qint64>(number) * kPageSize : nullptr;
    }

    // One entry of a data page's row table: where the row lies on the page and what its flags say.
    struct RowSlot {
        int start = 0;
        int end = 0; // one past the last byte
        bool deleted = false;
        bool overflow = false; // the row holds only a pointer to where it really lives
        // Inside the page and after the row table; a deleted row's place is never read, so only
        // a row that is read is held to this.
        bool consistent = false;
    };
    // Rows on a data page, 0 when the page is no data page.
    static int rowCount(const uchar *page);
    // The row's place on its page; nullopt when the page has no such row.
    static std::optional<RowSlot> rowSlot(const uchar *page, int row);

private:
    QString m_path;
    QFile m_file;
    const uchar *m_data = nullptr;
    quint32 m_pageCount = 0;
};

namespace jet {

// Little-endian reads at byte offsets; callers check the bounds.
template <typename T> T read(const uchar *at)
{
    T value;
    std::memcpy(&value, at, sizeof(T)); // little-endian on every platform we build for
    return value;
}

inline quint32 read24(const uchar *at) { return at[0] | (at[1] << 8) | (static_cast<quint32>(at[2]) << 16); }

// A pointer to a row: page number in the high three bytes, row number in the low one.
struct RowPointer {
    quint32 page = 0;
    int row = 0;
    static RowPointer from(quint32 raw) { return {raw >> 8, static_cast<int>(raw & 0xff)}; }
};

} // namespace jet
