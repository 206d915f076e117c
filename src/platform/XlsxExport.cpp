/*
 * Builds an .xlsx workbook with libxlsxwriter in a temporary file beside the target and moves it
 * over the target in save(). The constructor checks the folder, clears stale sibling temporary
 * files and creates the workbook with a bold title format and a dd/mm/yyyy date format. addSheet()
 * writes one row of titles, then each data row one row lower, and picks each cell's type from its
 * value. save() must come last: it closes the workbook, and no sheet can be added afterwards.
 */
#include "XlsxExport.h"

#include <cmath>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <xlsxwriter.h>

#include "DiskFailure.h"
#include "FileOps.h"
#include "PtBr.h"
#include "QelmError.h"

namespace {

constexpr int SheetNameLength = 30;

// Replaces every character of forbidden, and every control character, by "_".
QString replaced(QString text, QStringView forbidden)
{
    for (QChar &c : text) {
        // Control characters are replaced as well, so a tab or a newline in a title becomes "_".
        if (forbidden.contains(c) || c.category() == QChar::Other_Control)
            c = u'_';
    }
    return text;
}

// Throws for a cell the library refused; row and column count from zero, the message from one.
void check(lxw_error error, int row, int column)
{
    if (error == LXW_NO_ERROR)
        return;
    QString reason;
    switch (error) {
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
        reason = QStringLiteral("o texto passa de 32.767 caracteres");
        break;
    case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE:
        reason = QStringLiteral("a planilha comporta até 1.048.576 linhas e 16.384 colunas");
        break;
    default:
        reason = QString::fromUtf8(lxw_strerror(error));
    }
    // A refusal at row 0, column 2 reads as linha 1, coluna 3.
    throw QelmError(QStringLiteral("Não foi possível escrever a linha %1, coluna %2 da planilha: %3.")
                        .arg(row + 1)
                        .arg(column + 1)
                        .arg(reason));
}

} // namespace

XlsxExport::XlsxExport(const QString &path) : m_path(path), m_tempPath(FileOps::siblingTempName(path))
{
    FileOps::requireWritableFolderOf(path);
    if (QFileInfo(path).isDir())
        throw QelmError(
            QStringLiteral("Não foi possível criar a planilha %1: o caminho é uma pasta, não um arquivo.")
                .arg(QDir::toNativeSeparators(path)));
    FileOps::removeSiblingTemps(path);
    // Everything is written to the temporary path, so a failed export leaves an existing file at
    // path untouched.
    m_workbook = workbook_new(QFile::encodeName(m_tempPath).constData());
    if (!m_workbook)
        throw QelmError(QStringLiteral("Não foi possível criar a planilha %1.").arg(QDir::toNativeSeparators(path)));
    m_titleFormat = workbook_add_format(m_workbook);
    format_set_bold(m_titleFormat);
    m_dateFormat = workbook_add_format(m_workbook);
    format_set_num_format(m_dateFormat, "dd/mm/yyyy");
}

XlsxExport::~XlsxExport()
{
    // Nothing reaches the disk before workbook_close, so an unsaved workbook only needs freeing.
    if (m_workbook)
        lxw_workbook_free(m_workbook);
}

void XlsxExport::addSheet(const QString &title, const QStringList &columnTitles, const QList<QVariantList> &rows,
                          const QStringList &numberFormats)
{
    Q_ASSERT(m_workbook);
    const QString name = sheetName(title);
    lxw_worksheet *sheet = workbook_add_worksheet(m_workbook, name.toUtf8().constData());
    if (!sheet)
        throw QelmError(QStringLiteral("Não foi possível criar a folha \"%1\" na planilha.").arg(name));
    for (int column = 0; column < columnTitles.size(); ++column)
        check(worksheet_write_string(sheet, 0, lxw_col_t(column), columnTitles[column].toUtf8().constData(),
                                     m_titleFormat),
              0, column);
    // Each column takes its format from numberFormats by position. A column beyond that list, or
    // one with an empty code, gets nullptr and keeps the default format.
    QList<lxw_format *> formats;
    for (const QString &code : numberFormats)
        formats << numberFormat(code);
    for (int row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < rows[row].size(); ++column)
            writeCell(sheet, row + 1, column, rows[row][column], formats.value(column));
    }
}

lxw_format *XlsxExport::numberFormat(const QString &code)
{
    if (code.isEmpty())
        return nullptr;
    // Formats are cached per code for the whole workbook, so a code used by several columns or
    // sheets adds only one format.
    lxw_format *&format = m_numberFormats[code];
    if (!format) {
        format = workbook_add_format(m_workbook);
        format_set_num_format(format, code.toUtf8().constData());
    }
    return format;
}

void XlsxExport::writeCell(lxw_worksheet *sheet, int row, int column, const QVariant &value,
                           lxw_format *numberFormat)
{
    if (value.isNull())
        return;
    const auto r = lxw_row_t(row);
    const auto c = lxw_col_t(column);
    switch (value.typeId()) {
    case QMetaType::QDate:
        writeDate(sheet, row, column, value.toDate(), QTime(0, 0));
        return;
    case QMetaType::QDateTime: {
        const QDateTime dateTime = value.toDateTime();
        writeDate(sheet, row, column, dateTime.date(), dateTime.time());
        return;
    }
    case QMetaType::Bool:
        check(worksheet_write_boolean(sheet, r, c, value.toBool(), nullptr), row, column);
        return;
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double: {
        // Every numeric type is written as a double. NaN and infinities are skipped, which leaves
        // the cell empty.
        const double number = value.toDouble();
        if (std::isfinite(number))
            check(worksheet_write_number(sheet, r, c, number, numberFormat), row, column);
        return;
    }
    default:
        break;
    }
    const QString text = value.toString();
    // Text of the exact shape yyyy-mm-dd hh:mm:ss becomes a date cell. Other text, or a match that
    // does not parse, is written as a plain string.
    static const QRegularExpression dbDateTime(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"));
    if (dbDateTime.match(text).hasMatch()) {
        // Read as UTC, so that its date and time are the wall-clock values of the text.
        const QDateTime dateTime = PtBr::fromDbText(text);
        if (dateTime.isValid()) {
            writeDate(sheet, row, column, dateTime.date(), dateTime.time());
            return;
        }
    }
    check(worksheet_write_string(sheet, r, c, text.toUtf8().constData(), nullptr), row, column);
}

void XlsxExport::writeDate(lxw_worksheet *sheet, int row, int column, const QDate &date, const QTime &time)
{
    if (!date.isValid())
        return;
    const auto r = lxw_row_t(row);
    const auto c = lxw_col_t(column);
    // A year outside 1900 to 9999 is written as the formatted date text, without the time.
    if (date.year() < 1900 || date.year() > 9999) {
        check(worksheet_write_string(sheet, r, c, PtBr::formatDate(date).toUtf8().constData(), nullptr), row, column);
        return;
    }
    // Milliseconds become a fraction of a second: 12 s and 500 ms give 12.5.
    lxw_datetime value{date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second() + time.msec() / 1000.0};
    check(worksheet_write_datetime(sheet, r, c, &value, m_dateFormat), row, column);
}

void XlsxExport::save()
{
    Q_ASSERT(m_workbook);
    const lxw_error error = workbook_close(m_workbook);
    // workbook_close frees the workbook whatever its result, so the pointer is cleared to keep the
    // destructor from freeing it again.
    m_workbook = nullptr;
    if (error != LXW_NO_ERROR) {
        QFile::remove(m_tempPath);
        const QString causa = DiskFailure::writeFailure(m_path, QString());
        throw QelmError(
            QStringLiteral("Não foi possível gravar a planilha %1.").arg(QDir::toNativeSeparators(m_path)) +
            (causa.isEmpty() ? QString() : QLatin1Char(' ') + causa));
    }
    try {
        // If the replace fails, the temporary file is removed and the error is passed on.
        FileOps::replace(m_tempPath, m_path);
    } catch (const QelmError &) {
        QFile::remove(m_tempPath);
        throw;
    }
}

QString XlsxExport::sheetName(const QString &title)
{
    QString name = replaced(title.left(SheetNameLength), u"[]:*?/\\");
    // Cutting at 30 units can split a surrogate pair. Dropping the lone high surrogate keeps the
    // name valid UTF-16, 29 units long.
    if (name.size() == SheetNameLength && name.back().isHighSurrogate())
        name.chop(1);
    if (name.isEmpty())
        return QStringLiteral("Plan1");
    // Only a leading or trailing apostrophe becomes "_"; apostrophes inside the name are kept.
    if (name.front() == u'\'')
        name.front() = u'_';
    if (name.back() == u'\'')
        name.back() = u'_';
    return name;
}
