// The protocol file the transmission program leaves behind, read as after a transmission.
#include <cstdint>

#include "FuzzInput.h"
#include "platform/QelmError.h"
#include "platform/TJrt.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = FuzzInput::writeScratchFile(data, size, QStringLiteral("protocolo.xml"));
    TJrt jrt;
    try {
        jrt.LeProtocolo(path);
    } catch (const QelmError &) {
        return 0;
    }
    (void)jrt.Campo(QStringLiteral("protocoloTX")).size();
    return 0;
}
