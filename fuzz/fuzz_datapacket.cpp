// The data-packet reader on any bytes: a packet, or a QelmError for what is none.
#include <cstdint>

#include <QByteArray>

#include "platform/DataPacket.h"
#include "platform/QelmError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray xml = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const DataPacket packet = DataPacket::fromXml(xml);
        if (!packet.fields().isEmpty())
            (void)packet.findRow(packet.fields().first().name, QStringLiteral("Qelm"), Qt::CaseInsensitive);
    } catch (const QelmError &) {
    }
    return 0;
}
