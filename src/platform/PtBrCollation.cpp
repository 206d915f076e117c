#include "PtBrCollation.h"

#include <QCollator>
#include <QLocale>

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

// SQLite hands the texts as UTF-16 in the machine's byte order, with their sizes in bytes.
int compareForSqlite(void *collator, int sizeA, const void *a, int sizeB, const void *b)
{
    return compareWith(*static_cast<const QCollator *>(collator),
                       QStringView(static_cast<const char16_t *>(a), sizeA / 2),
                       QStringView(static_cast<const char16_t *>(b), sizeB / 2));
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
        sqlite3_create_collation_v2(db, name, SQLITE_UTF16, collator, compareForSqlite, destroyCollator);
    if (result != SQLITE_OK) {
        delete collator; // unlike its other calls, SQLite does not release it on failure
        throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(db)));
    }
}

void PtBrCollation::registerOn(const QSqlDatabase &db)
{
    registerOn(SqliteHandle::of(db));
}
