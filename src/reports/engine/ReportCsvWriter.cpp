#include "reports/engine/ReportCsvWriter.h"

#include <algorithm>

#include <QIODevice>
#include <QRegularExpression>

#include "reports/engine/ReportDocument.h"
#include "reports/engine/ReportOutputFile.h"

namespace {

// Digits alone that the preview never prints for a quantity: it groups thousands ("1.234"), so
// four digits or more in a row, or a leading zero, are a code.
bool isDigitCode(const QString &field)
{
    if (field.size() < 2 || (field.size() < 4 && !field.startsWith(u'0')))
        return false;
    for (const QChar c : field)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// A text a spreadsheet would run as a formula ("=...", "+...", "@...", "-..." other than a negative
// number): a name typed or imported so must print as typed, never compute.
bool readsAsFormula(const QString &field)
{
    static const QRegularExpression number(QStringLiteral("^-\\d{1,3}(\\.\\d{3})*(,\\d+)?$"));
    return !field.isEmpty() && QStringLiteral("=+-@").contains(field.front()) && !number.match(field).hasMatch();
}

QString csvField(const QString &field)
{
    QString text = field;
    if (isDigitCode(field) || readsAsFormula(field))
        text = QStringLiteral("=\"") + QString(field).replace(u'"', QStringLiteral("\"\"")) + u'"';
    static const QString needsQuotes = QStringLiteral(";\"\r\n");
    const bool quoted = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return needsQuotes.contains(c); });
    return quoted ? u'"' + text.replace(u'"', QStringLiteral("\"\"")) + u'"' : text;
}

QString csvLine(const QStringList &fields)
{
    QStringList written;
    written.reserve(fields.size());
    for (const QString &field : fields)
        written.append(csvField(field));
    return written.join(u';') + QStringLiteral("\r\n");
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
    if (m_firstPage && !page.columnCaptions().isEmpty())
        text += csvLine(page.columnCaptions());
    m_firstPage = false;
    for (const QStringList &row : page.rows())
        text += csvLine(row);
    m_device.write(text.toUtf8());
}
