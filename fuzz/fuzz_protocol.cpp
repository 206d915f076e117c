// The protocol file the transmission program leaves behind, read and checked as before recording.
#include <cstdint>

#include <QByteArray>

#include "platform/ProtocoloJrt.h"
#include "platform/QelmError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const ProtocoloJrt protocolo = ProtocoloJrt::le(bytes, QStringLiteral("protocolo.xml"),
                                                        QStringLiteral("123455"), QStringLiteral("a.QEL"));
        (void)protocolo.numero.size();
    } catch (const QelmError &) {
    }
    return 0;
}
