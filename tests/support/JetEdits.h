#pragma once

#include <QString>

// Changes to a copy of an Access file that Access itself makes: a row deleted, a row moved to
// another place on its page with an overflow pointer left behind. Each works on the first data
// page of the named table that allows it and answers false when there is none.
namespace JetEdits {

// Flags the page's first live row deleted and lowers the table's row count to match.
bool deleteRow(const QString &path, const QString &table);
// Copies the page's first live row into the page's free space as a row of its own (flagged
// deleted, as Access flags rows that live elsewhere) and leaves at the old place a pointer to it.
bool moveRowToOverflow(const QString &path, const QString &table);

} // namespace JetEdits
