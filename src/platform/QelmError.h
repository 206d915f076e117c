#pragma once

#include <stdexcept>

#include <QString>

// An error whose text is meant for the user (Portuguese), or, for database failures,
// the driver's own message that the caller translates.
class QelmError : public std::runtime_error {
public:
    explicit QelmError(const QString &text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString &text() const { return m_text; }

private:
    QString m_text;
};

// A failure reported by the database driver; text() is the driver's message as it came.
class DatabaseError : public QelmError {
public:
    using QelmError::QelmError;
};
