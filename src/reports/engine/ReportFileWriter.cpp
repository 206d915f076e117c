/*
 * Buffers each page in a temporary stream as it arrives, while the style and image tables grow
 * with it. finish() then writes the header and both completed tables to the real device, and
 * copies the buffered pages after them in the order ReportFile::load reads.
 */
#include "reports/engine/ReportFileWriter.h"

#include "platform/QelmError.h"
#include "reports/engine/ReportFile.h"

namespace {

QDataStream &operator<<(QDataStream &out, const ReportTextStyle &style)
{
    // The field order must match readStyle: family, size as a double, bold, italic, alignment as a
    // quint32, wrap, colour, background.
    return out << style.fontFamily << double(style.pointSize) << style.bold << style.italic
               << quint32(style.alignment.toInt()) << style.wordWrap << style.colour << style.background;
}

} // namespace

ReportFileWriter::ReportFileWriter(QIODevice &device, const QString &title,
                                   ReportDocument::Orientation orientation)
    : m_device(device), m_title(title), m_orientation(orientation)
{
    if (!m_pages.open())
        throw QelmError(QStringLiteral("Não foi possível criar um arquivo temporário para o relatório."));
    m_pageStream.setDevice(&m_pages);
    m_pageStream.setVersion(ReportFile::StreamVersion);
}

void ReportFileWriter::addPage(const ReportPage &page)
{
    ReportFile::writePage(m_pageStream, page, m_styles, m_images);
    ++m_pageCount;
}

void ReportFileWriter::finish()
{
    QDataStream out(&m_device);
    // qstrlen leaves out the terminating zero and writeRawData adds no length prefix, so the file
    // starts with the bare magic bytes that load compares.
    out.writeRawData(ReportFile::Magic, int(qstrlen(ReportFile::Magic)));
    out << ReportFile::FormatVersion;
    out.setVersion(ReportFile::StreamVersion);
    out << m_title << quint8(m_orientation);
    out << quint32(m_styles.values().size());
    for (const ReportTextStyle &style : m_styles.values())
        out << style;
    out << quint32(m_images.values().size());
    for (const QByteArray &png : m_images.values())
        out << png;
    out << m_pageCount;

    // A failed write to the temporary file shows only in the page stream's status, so it is
    // checked before copying. The copy runs in 1 MiB chunks.
    if (m_pageStream.status() != QDataStream::Ok || !m_pages.seek(0))
        throw QelmError(QStringLiteral("Não foi possível gravar o arquivo temporário do relatório."));
    while (!m_pages.atEnd())
        m_device.write(m_pages.read(1 << 20));
}
