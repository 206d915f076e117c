/*
 * Binds a generated day as its calendar text, or NULL when negative.
 */
#include "DemoValue.h"

#include "DemoCalendar.h"

QVariant DemoValue::day(int value)
{
    return value < 0 ? QVariant() : QVariant(DemoCalendar::text(value));
}
