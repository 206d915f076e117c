/*
 * Converts between calendar dates and day counts from the 1995-01-01 origin, and formats days as
 * the timestamp text the data file stores.
 */
#include "DemoCalendar.h"

#include <QList>

namespace {

const QDate kOrigin(1995, 1, 1);
// Room up to 2011, beyond the latest date the data uses.
constexpr int kCachedDays = 6000;

} // namespace

int DemoCalendar::day(int year, int month, int dayOfMonth)
{
    return int(kOrigin.daysTo(QDate(year, month, dayOfMonth)));
}

QDate DemoCalendar::date(int day)
{
    return kOrigin.addDays(day);
}

const QString &DemoCalendar::text(int day)
{
    // Built once, on the first call. day must lie between 0 and 5999 to have a cached text.
    static const QList<QString> texts = [] {
        QList<QString> all;
        all.reserve(kCachedDays);
        for (int d = 0; d < kCachedDays; ++d)
            all.append(kOrigin.addDays(d).toString(QStringLiteral("yyyy-MM-dd 00:00:00")));
        return all;
    }();
    return texts.at(day);
}

QString DemoCalendar::text(int day, int secondOfDay)
{
    // secondOfDay is added to midnight; for example, 3661 gives 01:01:01.
    return date(day).toString(QStringLiteral("yyyy-MM-dd ")) +
           QTime(0, 0).addSecs(secondOfDay).toString(QStringLiteral("HH:mm:ss"));
}
