// The Access reader on damaged files: every table's definition and rows, as the conversion reads
// them. A QelmError is the expected answer to damage; anything else is a finding.
#include <cstdint>

#include "FuzzInput.h"
#include "platform/JetReader.h"
#include "platform/QelmError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = FuzzInput::writeScratchFile(data, size, QStringLiteral("dados.mdb"));
    try {
        const JetReader reader(path);
        for (const QString &name : reader.tableNames()) {
            (void)reader.table(name);
            reader.readRows(name, [](const JetRow &) {});
        }
    } catch (const QelmError &) {
    }
    return 0;
}
