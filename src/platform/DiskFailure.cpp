#include "DiskFailure.h"

#include <algorithm>

namespace {

bool containsAny(const QString &message, std::initializer_list<QLatin1String> parts)
{
    return std::any_of(parts.begin(), parts.end(), [&message](QLatin1String part) {
        return message.contains(part, Qt::CaseInsensitive);
    });
}

} // namespace

std::optional<QString> DiskFailure::text(const QString &message)
{
    // SQLite's SQLITE_FULL, and the system's texts for ENOSPC, EDQUOT, EFBIG and ERROR_DISK_FULL.
    if (containsAny(message,
                    {QLatin1String("database or disk is full"), QLatin1String("No space left on device"),
                     QLatin1String("Disk quota exceeded"), QLatin1String("File too large"),
                     QLatin1String("not enough space on the disk")}))
        return QStringLiteral("O disco está cheio: não há espaço livre para gravar os dados. "
                              "Libere espaço no disco e repita a operação.");
    if (containsAny(message, {QLatin1String("disk I/O error"), QLatin1String("Input/output error")}))
        return QStringLiteral(
            "Houve um erro de leitura ou gravação no disco. Verifique o disco e repita a operação.");
    return std::nullopt;
}
