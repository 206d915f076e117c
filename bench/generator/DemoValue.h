#pragma once

#include <QString>
#include <QVariant>

// The generated values as they are bound: an unset code (0), day (-1), flag ('\0') or text
// (empty) becomes NULL, as the data file never holds an empty text.
class DemoValue {
public:
    static QVariant code(int value) { return value == 0 ? QVariant() : QVariant(value); }
    static QVariant day(int value);
    static QVariant flag(char value) { return value == 0 ? QVariant() : QVariant(QString(QChar(value))); }
    static QVariant text(const QString &value) { return value.isEmpty() ? QVariant() : QVariant(value); }
};
