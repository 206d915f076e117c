/*
 * Reads and writes the client-dataset XML packet. fromXml walks DATAPACKET, then METADATA for the
 * field list, then ROWDATA for the rows, skipping any element it does not know. Row attributes are
 * kept only for declared fields. toXml writes the same structure back, leaving out missing values
 * so that NULLs survive a round trip. The file functions wrap these with open and error handling.
 */
#include "DataPacket.h"

#include <utility>

#include <QFile>
#include <QSaveFile>
#include <QSet>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "platform/DiskFailure.h"
#include "platform/QelmError.h"

namespace {

QelmError malformed(const QXmlStreamReader &reader)
{
    return QelmError(
        QStringLiteral("O pacote de dados XML está incompleto ou mal formado (linha %1, coluna %2).")
            .arg(reader.lineNumber())
            .arg(reader.columnNumber()));
}

// Packets saved by the older program hold Windows-1252 text and declare no encoding. Latin-1
// agrees with it on every letter Portuguese uses.
void addData(QXmlStreamReader &reader, const QByteArray &xml)
{
    // A byte order mark, or a first '<' in UTF-16, lets the reader pick the encoding itself.
    if (QStringConverter::encodingForData(xml, u'<')) { // a byte order mark or UTF-16
        reader.addData(xml);
        return;
    }
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString text = utf8(xml);
    // For example, a lone byte 0xE9 is invalid UTF-8, so the whole packet is read as Latin-1 and
    // that byte becomes é.
    reader.addData(utf8.hasError() ? QString::fromLatin1(xml) : text);
}

QList<DataPacket::Field> readFields(QXmlStreamReader &reader)
{
    QList<DataPacket::Field> fields;
    while (reader.readNextStartElement()) {
        if (reader.name() != u"FIELD") {
            reader.skipCurrentElement();
            continue;
        }
        const QXmlStreamAttributes attributes = reader.attributes();
        DataPacket::Field field{attributes.value(QLatin1String("attrname")).toString(),
                                attributes.value(QLatin1String("fieldtype")).toString(),
                                attributes.value(QLatin1String("WIDTH")).toInt()};
        // A field with no name could never be matched to row attributes.
        if (field.name.isEmpty())
            throw malformed(reader);
        fields.append(std::move(field));
        // This also moves past the FIELD element itself, so the next iteration reads its sibling.
        reader.skipCurrentElement(); // a nested dataset's own fields
    }
    return fields;
}

// When several FIELDS elements appear, the last one wins.
QList<DataPacket::Field> readMetadata(QXmlStreamReader &reader)
{
    QList<DataPacket::Field> fields;
    while (reader.readNextStartElement()) {
        if (reader.name() == u"FIELDS")
            fields = readFields(reader);
        else
            reader.skipCurrentElement();
    }
    return fields;
}

// Attributes that are no field (RowState and the like) are left out.
QList<DataPacket::Row> readRows(QXmlStreamReader &reader, const QList<DataPacket::Field> &fields)
{
    // Names go into a set so that each attribute is checked in constant time.
    QSet<QString> names;
    for (const DataPacket::Field &field : fields)
        names.insert(field.name);
    QList<DataPacket::Row> rows;
    while (reader.readNextStartElement()) {
        if (reader.name() == u"ROW") {
            DataPacket::Row row;
            for (const QXmlStreamAttribute &attribute : reader.attributes()) {
                const QString name = attribute.name().toString();
                if (names.contains(name))
                    row.insert(name, attribute.value().toString());
            }
            rows.append(std::move(row));
        }
        // Called for ROW and for other elements alike, to move past them.
        reader.skipCurrentElement();
    }
    return rows;
}

} // namespace

// The rows start empty and are filled with appendRow.
DataPacket::DataPacket(QList<Field> fields) : m_fields(std::move(fields))
{
}

void DataPacket::appendRow(Row row)
{
    m_rows.append(std::move(row));
}

std::optional<DataPacket::Row> DataPacket::findRow(const QString &field, const QString &value,
                                                   Qt::CaseSensitivity sensitivity) const
{
    for (const Row &row : m_rows) {
        const auto found = row.constFind(field);
        // A row without the field is skipped, so a NULL never matches, while an empty value still
        // matches "". The row is returned as a copy.
        if (found != row.constEnd() && found->compare(value, sensitivity) == 0)
            return row;
    }
    return std::nullopt;
}

DataPacket DataPacket::fromXml(const QByteArray &xml)
{
    QXmlStreamReader reader;
    // Any encoding choice happens before parsing starts.
    addData(reader, xml);
    if (!reader.readNextStartElement())
        throw malformed(reader);
    if (reader.name() != u"DATAPACKET")
        throw QelmError(QStringLiteral("O documento não é um pacote de dados XML (DATAPACKET)."));

    DataPacket packet;
    while (reader.readNextStartElement()) {
        if (reader.name() == u"METADATA")
            packet.m_fields = readMetadata(reader);
        else if (reader.name() == u"ROWDATA")
            packet.m_rows = readRows(reader, packet.m_fields);
        else
            reader.skipCurrentElement();
    }
    // Parsing errors end the loop quietly, so they are only reported here.
    if (reader.hasError())
        throw malformed(reader);
    return packet;
}

DataPacket DataPacket::read(QIODevice &device)
{
    return fromXml(device.readAll());
}

DataPacket DataPacket::readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw QelmError(QStringLiteral("Não foi possível abrir o arquivo \"%1\".").arg(path));
    try {
        return read(file);
    } catch (const QelmError &error) {
        // Adds the path to the message from the parser.
        throw QelmError(QStringLiteral("Arquivo \"%1\": %2").arg(path, error.text()));
    }
}

QByteArray DataPacket::toXml() const
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    // QXmlStreamWriter writes UTF-8, so the packet declares no encoding.
    writer.writeStartDocument(QStringLiteral("1.0"), true);
    writer.writeStartElement(QStringLiteral("DATAPACKET"));
    writer.writeAttribute(QStringLiteral("Version"), QStringLiteral("2.0"));

    writer.writeStartElement(QStringLiteral("METADATA"));
    writer.writeStartElement(QStringLiteral("FIELDS"));
    for (const Field &field : m_fields) {
        writer.writeEmptyElement(QStringLiteral("FIELD"));
        writer.writeAttribute(QStringLiteral("attrname"), field.name);
        writer.writeAttribute(QStringLiteral("fieldtype"), field.type);
        // WIDTH is written only when greater than 0, which matches the reader's default of 0.
        if (field.width > 0)
            writer.writeAttribute(QStringLiteral("WIDTH"), QString::number(field.width));
    }
    writer.writeEndElement();
    writer.writeEmptyElement(QStringLiteral("PARAMS"));
    writer.writeEndElement();

    writer.writeStartElement(QStringLiteral("ROWDATA"));
    for (const Row &row : m_rows) {
        writer.writeEmptyElement(QStringLiteral("ROW"));
        for (const Field &field : m_fields) {
            // Only declared fields are written. Keys that no field declares are dropped, and
            // missing keys stay missing.
            const auto value = row.constFind(field.name);
            if (value != row.constEnd())
                writer.writeAttribute(field.name, *value);
        }
    }
    // Also closes ROWDATA and DATAPACKET.
    writer.writeEndDocument();
    return xml;
}

void DataPacket::writeFile(const QString &path) const
{
    QSaveFile file(path);
    // The XML is built before the file is opened.
    const QByteArray xml = toXml();
    // A full disk may take only part of the bytes: a short write is a failure too.
    if (!file.open(QIODevice::WriteOnly) || file.write(xml) != xml.size() || !file.commit())
        throw QelmError(QStringLiteral("Não foi possível gravar o arquivo \"%1\". %2")
                            .arg(path, DiskFailure::writeFailure(path, file.errorString())));
}
