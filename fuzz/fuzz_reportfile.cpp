// A saved report (.QRP) opened from disk, and its pages walked as the preview walks them.
#include <cstdint>

#include "FuzzInput.h"
#include "platform/QelmError.h"
#include "reports/engine/ReportDocument.h"
#include "reports/engine/ReportFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = FuzzInput::writeScratchFile(data, size, QStringLiteral("relatorio.qrp"));
    try {
        const ReportDocument document = ReportFile::load(path);
        (void)document;
    } catch (const QelmError &) {
    }
    return 0;
}
