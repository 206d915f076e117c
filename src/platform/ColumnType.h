#pragma once

#include <QString>

// The column kinds of the data file and how each is declared in SQLite. The declared type keeps
// the original kind and text width, so code that formats values or widens a column can read it back.
enum class ColumnKind { Text, Memo, Long, Integer, Byte, Double, Single, Currency, DateTime, Boolean, Guid, Binary, Numeric };

struct ColumnType {
    ColumnKind kind = ColumnKind::Text;
    int width = 0; // characters for Text; 0 otherwise

    // "TEXT(60) COLLATE NOCASE", "INTEGER", "CURRENCY", ...
    QString declaration() const;
    // Reads back a declared type as SQLite reports it (PRAGMA table_info); unknown names give Text.
    static ColumnType fromDeclaration(const QString &declared);

    bool isText() const { return kind == ColumnKind::Text || kind == ColumnKind::Memo || kind == ColumnKind::Guid; }
    bool operator==(const ColumnType &) const = default;
};
