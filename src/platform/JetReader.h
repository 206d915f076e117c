#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QList>
#include <QString>
#include <QStringList>

#include "ColumnType.h"

class JetFile;
class JetRecord;
class JetTableDefinition;

struct JetColumn {
    QString name;
    ColumnType type;
};

struct JetTable {
    QString name;
    QList<JetColumn> columns;
    QStringList primaryKey;
    qint64 rowCount = 0;
};

// One fetched row, in the form the data file stores it: texts as UTF-8, dates as
// "yyyy-MM-dd HH:mm:ss" text, currency as a real rounded to four decimals. Valid only inside
// the callback that receives it.
class JetRow {
public:
    enum class Storage { Null, Integer, Real, Text, Blob };

    int size() const { return static_cast<int>(m_cells.size()); }
    Storage storage(int column) const { return m_cells[column].storage; }
    qint64 integer(int column) const { return m_cells[column].integer; }
    double real(int column) const { return m_cells[column].real; }
    std::string_view bytes(int column) const { return m_cells[column].bytes; }

private:
    friend class JetReader;
    struct Cell {
        Storage storage = Storage::Null;
        qint64 integer = 0;
        double real = 0;
        std::string_view bytes;
    };
    std::vector<Cell> m_cells;
};

// Read-only access to an Access (Jet 4) file: the catalog, table definitions and rows. Damage
// found on the way is refused with the damaged-table text rather than read as values.
class JetReader {
public:
    // Throws QelmError when the file is no Jet 4 file or its catalog is damaged.
    explicit JetReader(const QString &path);
    ~JetReader();
    JetReader(const JetReader &) = delete;
    JetReader &operator=(const JetReader &) = delete;

    // The text for a file that is damaged or no Access file at all.
    static QString damagedFileText(const QString &path);
    // The text for a table whose definition or rows are damaged.
    static QString damagedTableText(const QString &table, const QString &path);
    // A Jet date (days since 1899-12-30, the fraction the time of day) as "yyyy-MM-dd HH:mm:ss".
    static void writeDate(double days, std::string &out);

    // The user tables, plus the marker table found by name even when the file flags it as a system table.
    QStringList tableNames() const;
    JetTable table(const QString &name) const;
    // Calls onRow once per row, in file order, with the values in column order.
    void readRows(const QString &name, const std::function<void(const JetRow &)> &onRow) const;

private:
    struct CatalogEntry {
        QString name;
        quint32 page = 0;
        bool listed = false; // a user table, or the marker table
    };
    void readCatalog();
    const CatalogEntry &entry(const QString &name) const;
    // Every live row of the table, in file order, split into its fields; rows stored elsewhere
    // (overflow rows) are followed to where they live.
    void forEachRecord(const JetTableDefinition &definition, const QString &name,
                       const std::function<void(const JetRecord &)> &onRecord) const;

    std::unique_ptr<JetFile> m_file;
    QList<CatalogEntry> m_catalog;
};
