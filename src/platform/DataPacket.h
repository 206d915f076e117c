#pragma once

#include <optional>

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

class QIODevice;

// A client-dataset XML data packet (<DATAPACKET>): field definitions and rows of text values.
// Values stay as written in the packet (dates as yyyymmdd, numbers with a full stop); the
// caller converts the columns it uses.
class DataPacket {
public:
    struct Field {
        QString name;
        QString type;  // "string", "i4", "r8", "date", "dateTime", ...
        int width = 0; // strings only; 0 when not given
        bool operator==(const Field &) const = default;
    };
    // Field name to value. A field missing from the row is NULL, which is not the empty string.
    using Row = QHash<QString, QString>;

    DataPacket() = default;
    explicit DataPacket(QList<Field> fields);

    const QList<Field> &fields() const { return m_fields; }
    const QList<Row> &rows() const { return m_rows; }
    void appendRow(Row row);

    // The first row whose field holds value; a NULL never matches.
    std::optional<Row> findRow(const QString &field, const QString &value,
                               Qt::CaseSensitivity sensitivity = Qt::CaseSensitive) const;

    // These throw QelmError when the input is not a complete data packet.
    static DataPacket fromXml(const QByteArray &xml);
    static DataPacket read(QIODevice &device);
    static DataPacket readFile(const QString &path);

    QByteArray toXml() const;
    // Replaces the file only once the whole packet is written.
    void writeFile(const QString &path) const;

private:
    QList<Field> m_fields;
    QList<Row> m_rows;
};
