#pragma once

#include <QList>
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

// A statement's rows read into memory, keyed by the column names the statement gives. NULL stays a
// null QVariant, never an empty text, so a window can tell "not set" from a blank.
class SqlRows {
public:
    static QList<QVariantMap> read(const QSqlDatabase &db, const QString &sql,
                                   const QVariantList &params = {});
    // The first row, or an empty map when there is none.
    static QVariantMap first(const QSqlDatabase &db, const QString &sql, const QVariantList &params = {});
    // The first column of the first row; a null QVariant when there is no row.
    static QVariant value(const QSqlDatabase &db, const QString &sql, const QVariantList &params = {});
    // Code → description of a reference table.
    static QMap<int, QString> descriptions(const QSqlDatabase &db, const QString &table,
                                           const QString &codeColumn, const QString &descriptionColumn);
};
