// The published-clauses file reader on any bytes: a packet with the code column and only
// Windows-1252 text, or a QelmError for anything else.
#include <cstdint>

#include "FuzzInput.h"
#include "clauses/DispositivosPublicados.h"
#include "platform/QelmError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = FuzzInput::writeScratchFile(data, size, DispositivosPublicados::nomeArquivo);
    try {
        (void)DispositivosPublicados::LeArquivo(path);
    } catch (const QelmError &) {
    }
    return 0;
}
