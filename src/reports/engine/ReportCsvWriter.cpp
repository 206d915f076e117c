#include "reports/engine/ReportCsvWriter.h"

#include <QIODevice>

#include "reports/engine/ReportDocument.h"
#include "reports/engine/ReportOutputFile.h"

namespace {

QString quoted(const QString &field)
{
    static const QString needsQuotes = QStringLiteral(",\"\r\n");
    for (const QChar c : field) {
        if (needsQuotes.contains(c))
            return u'"' + QString(field).replace(u'"', QStringLiteral("\"\"")) + u'"';
    }
    return field;
}

} // namespace

void ReportCsvWriter::write(const ReportDocument &document, const QString &path)
{
    ReportOutputFile::write(path, [&](QIODevice &device) { write(document, device); });
}

void ReportCsvWriter::write(const ReportDocument &document, QIODevice &device)
{
    ReportCsvWriter writer(device);
    for (const ReportPage &page : document.pages())
        writer.addPage(page);
    writer.finish();
}

ReportCsvWriter::ReportCsvWriter(QIODevice &device) : m_device(device)
{
    m_device.write("\xEF\xBB\xBF");
}

void ReportCsvWriter::addPage(const ReportPage &page)
{
    QString text;
    for (const QStringList &row : page.rows()) {
        QStringList fields;
        for (const QString &field : row)
            fields.append(quoted(field));
        text += fields.join(u',') + QStringLiteral("\r\n");
    }
    m_device.write(text.toUtf8());
}
