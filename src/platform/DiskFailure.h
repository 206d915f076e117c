#pragma once

#include <optional>

#include <QString>

// A full or failing disk, as SQLite or the system words it, in words the user can act on.
namespace DiskFailure {

// nullopt for a message that is about something else.
std::optional<QString> text(const QString &message);

} // namespace DiskFailure
