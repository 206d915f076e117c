#pragma once

#include <functional>
#include <memory>

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "ColumnType.h"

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

// Read-only access to an Access (Jet) file through libmdb. Values come out as the data file
// stores them: texts as UTF-8 strings, dates as "yyyy-MM-dd HH:mm:ss", currency rounded to
// four decimals, NULL as a null QVariant.
class JetReader {
public:
    explicit JetReader(const QString &path);
    ~JetReader();
    JetReader(const JetReader &) = delete;
    JetReader &operator=(const JetReader &) = delete;

    // The user tables, plus the marker table found by name even when the file flags it as a system table.
    QStringList tableNames() const;
    JetTable table(const QString &name) const;
    // Calls onRow once per row, in file order, with the values in column order.
    void readRows(const QString &name, const std::function<void(const QVariantList &)> &onRow) const;

private:
    void checkCatalog() const;

    struct Handle;
    std::unique_ptr<Handle> m_handle;
    QString m_path;
};
