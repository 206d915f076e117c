/*
 * Wraps a QSaveFile so an export is written whole or not at all. Any failure to open or commit
 * becomes a QelmError naming the file with native separators.
 */
#include "reports/engine/ReportOutputFile.h"

#include <QDir>

#include "platform/QelmError.h"

ReportOutputFile::ReportOutputFile(const QString &path) : m_file(path), m_path(path)
{
    if (!m_file.open(QIODevice::WriteOnly))
        fail();
}

void ReportOutputFile::write(const QString &path, const std::function<void(QIODevice &)> &writer)
{
    // If writer throws, the file is destroyed without commit, so QSaveFile discards the partial
    // output and the old file stays.
    ReportOutputFile file(path);
    writer(file.m_file);
    file.commit();
}

void ReportOutputFile::commit()
{
    if (!m_file.commit())
        fail();
}

void ReportOutputFile::fail() const
{
    throw QelmError(QStringLiteral("Não foi possível gravar o arquivo \"%1\".\r"
                                   "Verifique se a pasta existe e se há permissão para gravar nela.")
                        .arg(QDir::toNativeSeparators(m_path)));
}
