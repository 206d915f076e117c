#pragma once

#include <initializer_list>

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

class QSqlDatabase;

// One prepared INSERT into a table, executed once per row with the values bound in column order.
class TableInserter {
public:
    TableInserter(const QSqlDatabase &db, const QString &table, const QStringList &columns);

    void insert(std::initializer_list<QVariant> values);
    void insert(const QVariantList &values);
    int rows() const { return m_rows; }

private:
    void run(const QVariant *values, qsizetype count);

    QSqlQuery m_query;
    int m_rows = 0;
};
