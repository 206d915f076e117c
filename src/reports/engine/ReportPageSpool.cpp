/*
 * Stores pages serialised with ReportFile in a temporary file, recording each page's start offset.
 * Pages are read back by index through a small cache ordered by last use. The style and image
 * tables filled while writing are passed to the reader, so a page is read back with the tables the
 * spool built as it wrote.
 */
#include "reports/engine/ReportPageSpool.h"

#include "platform/QelmError.h"
#include "reports/engine/ReportFile.h"
#include "reports/engine/ReportPageSink.h"

namespace {

// The page shown, those on either side and a few more the user went back to.
constexpr qsizetype CachedPages = 6;

[[noreturn]] void fail()
{
    throw QelmError(QStringLiteral("Não foi possível gravar o arquivo temporário do relatório."));
}

} // namespace

ReportPageSpool::ReportPageSpool(const QString &title, ReportDocument::Orientation orientation)
    : m_title(title), m_orientation(orientation)
{
    if (!m_file.open())
        throw QelmError(QStringLiteral("Não foi possível criar um arquivo temporário para o relatório."));
    m_stream.setDevice(&m_file);
    m_stream.setVersion(ReportFile::StreamVersion);
}

ReportPageSpool::ReportPageSpool(const ReportDocument &document)
    : ReportPageSpool(document.title(), document.orientation())
{
    for (const ReportPage &page : document.pages())
        append(page);
}

void ReportPageSpool::append(const ReportPage &page)
{
    // Reading moves the file position, so an append first seeks back to the end; the end before
    // writing becomes the page's offset.
    const qint64 end = m_file.size();
    if (m_file.pos() != end && !m_file.seek(end))
        fail();
    ReportFile::writePage(m_stream, page, m_styles, m_images);
    if (m_stream.status() != QDataStream::Ok)
        fail();
    m_offsets.append(end);
}

const ReportPage &ReportPageSpool::page(qsizetype index)
{
    for (qsizetype i = 0; i < m_cache.size(); ++i) {
        if (m_cache.at(i).index == index) {
            // A cache hit moves to the front, keeping the list in order of last use.
            m_cache.move(i, 0);
            return m_cache.first().page;
        }
    }
    // Flushing first makes bytes still buffered from earlier appends reach the file before it is
    // read.
    if (!m_file.flush() || !m_file.seek(m_offsets.at(index)))
        fail();
    ReportPage read = ReportFile::readPage(m_file, m_file.fileName(), m_styles.values(), m_images.values());
    // When six pages are cached, the least recently read one, at the back, is dropped.
    if (m_cache.size() == CachedPages)
        m_cache.removeLast();
    m_cache.prepend({index, std::move(read)});
    // The reference points into m_cache, so it stays valid only until the next call to page()
    // changes the cache.
    return m_cache.first().page;
}

void ReportPageSpool::writeTo(ReportPageSink &sink)
{
    for (qsizetype i = 0; i < pageCount(); ++i)
        sink.addPage(page(i));
    sink.finish();
}

ReportDocument ReportPageSpool::document()
{
    ReportDocument document(m_title, m_orientation);
    for (qsizetype i = 0; i < pageCount(); ++i)
        document.appendPage(page(i));
    return document;
}
