#pragma once

#include <QString>
#include <QVariant>

// The rows a report prints, read one at a time so a large query never sits in memory whole.
class ReportRowSource {
public:
    virtual ~ReportRowSource() = default;

    // Moves to the first row, then to each following one; false once past the last.
    virtual bool next() = 0;
    // A field of the current row by name; an invalid QVariant before the first row, past the
    // last, or for an unknown name. A NULL database value is a null QVariant.
    virtual QVariant value(const QString &field) const = 0;
};
