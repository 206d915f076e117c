#include "PtBrCollation.h"

#include <QCollator>
#include <QLocale>
#include <QStringDecoder>

#include <sqlite3.h>

#include "platform/QelmError.h"
#include "platform/SqliteHandle.h"

namespace {

QCollator ptBrCollator()
{
    QCollator collator(QLocale(QLocale::Portuguese, QLocale::Brazil));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

int compareWith(const QCollator &collator, QStringView a, QStringView b)
{
    const int order = collator.compare(a, b);
    return order != 0 ? order : a.compare(b);
}

// A text SQLite hands over as UTF-8, as UTF-16 for the collator. Letting SQLite convert instead costs
// an allocation per text per comparison, more than the comparison itself.
class Utf16Text {
public:
    Utf16Text(const void *bytes, int size)
    {
        const QByteArrayView utf8(static_cast<const char *>(bytes), size);
        // A byte order mark in the text is a character of it, as SQLite converts it.
        QStringDecoder decoder(QStringConverter::Utf8,
                               QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        if (decoder.requiredSpace(size) <= Capacity) {
            auto *start = reinterpret_cast<QChar *>(m_buffer);
            m_view = QStringView(start, decoder.appendToBuffer(start, utf8));
        } else {
            m_decoded = QString::fromUtf8(utf8);
            m_view = m_decoded;
        }
    }
    Utf16Text(const Utf16Text &) = delete;
    Utf16Text &operator=(const Utf16Text &) = delete;

    QStringView view() const { return m_view; }

private:
    static constexpr int Capacity = 256;
    char16_t m_buffer[Capacity];
    QString m_decoded;
    QStringView m_view;
};

int compareForSqlite(void *collator, int sizeA, const void *a, int sizeB, const void *b)
{
    const Utf16Text textA(a, sizeA);
    const Utf16Text textB(b, sizeB);
    return compareWith(*static_cast<const QCollator *>(collator), textA.view(), textB.view());
}

void destroyCollator(void *collator)
{
    delete static_cast<QCollator *>(collator);
}

} // namespace

int PtBrCollation::compare(QStringView a, QStringView b)
{
    // One collator per thread: QCollator is not safe to share between threads.
    thread_local const QCollator collator = ptBrCollator();
    return compareWith(collator, a, b);
}

void PtBrCollation::registerOn(sqlite3 *db)
{
    // Each connection owns its collator, released by SQLite with the connection.
    auto *collator = new QCollator(ptBrCollator());
    const int result =
        sqlite3_create_collation_v2(db, name, SQLITE_UTF8, collator, compareForSqlite, destroyCollator);
    if (result != SQLITE_OK) {
        delete collator; // unlike its other calls, SQLite does not release it on failure
        throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(db)));
    }
}

void PtBrCollation::registerOn(const QSqlDatabase &db)
{
    registerOn(SqliteHandle::of(db));
}
