#pragma once

#include <vector>

#include <QList>
#include <QString>

class JetFile;

// The Jet type codes of the columns this reader knows.
enum class JetType : quint8 {
    Boolean = 0x01,
    Byte = 0x02,
    Integer = 0x03,
    Long = 0x04,
    Currency = 0x05,
    Single = 0x06,
    Double = 0x07,
    DateTime = 0x08,
    Binary = 0x09,
    Text = 0x0a,
    Ole = 0x0b,
    Memo = 0x0c,
    Guid = 0x0f,
    Numeric = 0x10,
};

struct JetColumnDefinition {
    QString name;
    quint8 type = 0; // a JetType, or a code this reader does not know
    int number = 0; // the column's bit in a row's null mask
    int varIndex = 0; // its entry in a row's table of variable-length values
    int fixedOffset = 0; // where its value starts among a row's fixed-length values
    int length = 0; // bytes of a fixed-length value; the declared size of a text
    bool fixedLength = false;
    int precision = 0; // of a Numeric
    int scale = 0;
};

// A table's definition page (or chain of pages) and the data pages its usage map assigns it.
// Throws QelmError with the damaged-table text when any part of it is inconsistent.
class JetTableDefinition {
public:
    JetTableDefinition(const JetFile &file, quint32 page, const QString &tableName);

    quint32 page() const { return m_page; }
    qint64 rowCount() const { return m_rowCount; }
    int variableColumnCount() const { return m_variableColumnCount; }
    // In the order of their numbers, the order Access shows them in.
    const QList<JetColumnDefinition> &columns() const { return m_columns; }
    // Positions in columns() of the primary key's columns, in key order.
    const QList<int> &primaryKey() const { return m_primaryKey; }
    // The pages the usage map assigns to the table, in file order.
    const std::vector<quint32> &dataPages() const { return m_dataPages; }

private:
    void readUsageMap(const JetFile &file, quint32 rawPointer);

    quint32 m_page = 0;
    qint64 m_rowCount = 0;
    int m_variableColumnCount = 0;
    QList<JetColumnDefinition> m_columns;
    QList<int> m_primaryKey;
    std::vector<quint32> m_dataPages;
    QString m_damaged;
};
