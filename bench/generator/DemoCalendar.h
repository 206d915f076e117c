#pragma once

#include <QDate>
#include <QString>

// Dates of the generated data as whole days counted from 1995-01-01, the earliest date it uses,
// so that ranges and orderings are plain integer arithmetic.
class DemoCalendar {
public:
    static int day(int year, int month, int dayOfMonth);
    static QDate date(int day);
    // "yyyy-MM-dd 00:00:00", as the data file stores dates; the texts are made once and shared.
    static const QString &text(int day);
    static QString text(int day, int secondOfDay);
};
