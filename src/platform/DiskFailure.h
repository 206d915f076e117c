#pragma once

#include <optional>

#include <QString>

// A full or failing disk, as SQLite or the system words it, in words the user can act on.
namespace DiskFailure {

// nullopt for a message that is about something else.
std::optional<QString> text(const QString &message);
// Why writing path failed, for a message that names the file. The system may word a write that a
// full disk cut short as nothing at all ("Unknown error"): then the space left on path's disk
// tells. Else the system's own words.
QString writeFailure(const QString &path, const QString &message);

} // namespace DiskFailure
