/*
 * Maps error messages from SQLite or the system to Portuguese text about a full or failing disk,
 * by case-insensitive substring search. text recognizes failures that are worded as such.
 * writeFailure tries text first. For a write that failed with no useful reason, it then asks the
 * volume holding the file how much space is left.
 */
#include "DiskFailure.h"

#include <algorithm>

#include <QFileInfo>
#include <QStorageInfo>

namespace {

bool containsAny(const QString &message, std::initializer_list<QLatin1String> parts)
{
    return std::any_of(parts.begin(), parts.end(), [&message](QLatin1String part) {
        return message.contains(part, Qt::CaseInsensitive);
    });
}

const QString DiscoCheio = QStringLiteral("O disco está cheio: não há espaço livre para gravar os dados. "
                                          "Libere espaço no disco e repita a operação.");

// Under this much free space a write that failed without a reason was cut short by the disk.
constexpr qint64 QuaseCheio = 1024 * 1024;

} // namespace

std::optional<QString> DiskFailure::text(const QString &message)
{
    // SQLite's SQLITE_FULL, and the system's texts for ENOSPC, EDQUOT, EFBIG and ERROR_DISK_FULL.
    if (containsAny(message,
                    {QLatin1String("database or disk is full"), QLatin1String("No space left on device"),
                     QLatin1String("Disk quota exceeded"), QLatin1String("File too large"),
                     QLatin1String("not enough space on the disk")}))
        return DiscoCheio;
    if (containsAny(message, {QLatin1String("disk I/O error"), QLatin1String("Input/output error")}))
        return QStringLiteral(
            "Houve um erro de leitura ou gravação no disco. Verifique o disco e repita a operação.");
    return std::nullopt;
}

QString DiskFailure::writeFailure(const QString &path, const QString &message)
{
    if (const std::optional<QString> disco = text(message))
        return *disco;
    const QStorageInfo disco(QFileInfo(path).absolutePath());
    const bool semMotivo = message.isEmpty() ||
                           message.contains(QLatin1String("Unknown error"), Qt::CaseInsensitive) ||
                           message.contains(QLatin1String("Failure to write block"), Qt::CaseInsensitive);
    // isValid guards against a path whose volume cannot be found; with under 1 MiB free, say 512
    // KiB, an empty message becomes the full-disk text.
    if (semMotivo && disco.isValid() && disco.bytesAvailable() < QuaseCheio)
        return DiscoCheio;
    // Any other message passes through unchanged.
    return message;
}
