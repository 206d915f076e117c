#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

struct lxw_workbook;
struct lxw_format;
struct lxw_worksheet;

// A new .xlsx spreadsheet file. The workbook is written beside the target under a temporary name
// and takes the target's name only when save() succeeds; a workbook never saved leaves no file.
class XlsxExport {
public:
    // Throws QelmError when the workbook cannot be started, such as when the target's folder is
    // missing or marked read-only.
    explicit XlsxExport(const QString &path);
    ~XlsxExport();
    XlsxExport(const XlsxExport &) = delete;
    XlsxExport &operator=(const XlsxExport &) = delete;

    // Adds a sheet named sheetName(title): the column titles in bold on the first line, then one
    // line per row. Texts become texts; integers and decimals numbers; a QDate, a QDateTime and a
    // text "yyyy-MM-dd HH:mm:ss" dates shown dd/mm/yyyy (as text before 1900, which the
    // spreadsheet cannot count); a NULL value or a NaN an empty cell. The numbers of a column show
    // in the spreadsheet number format at its index in numberFormats ("#,##0.00"); an empty or
    // missing entry leaves them unformatted. Throws QelmError when a value does not fit (such as
    // a text over 32767 characters) or the sheet cannot be added.
    void addSheet(const QString &title, const QStringList &columnTitles, const QList<QVariantList> &rows,
                  const QStringList &numberFormats = {});

    // Writes the file and gives it its final name, replacing any file of that name; throws
    // QelmError on failure, leaving no file behind. Nothing may be added afterwards.
    void save();

    // The first 30 characters of title with the characters a sheet name may not hold
    // ([ ] : * ? / \, and ' at either end) replaced by "_"; "Plan1" for an empty title.
    static QString sheetName(const QString &title);

private:
    void writeCell(lxw_worksheet *sheet, int row, int column, const QVariant &value, lxw_format *numberFormat);
    lxw_format *numberFormat(const QString &code);
    void writeDate(lxw_worksheet *sheet, int row, int column, const QDate &date, const QTime &time);

    QString m_path;
    QString m_tempPath;
    lxw_workbook *m_workbook = nullptr;
    lxw_format *m_titleFormat = nullptr;
    lxw_format *m_dateFormat = nullptr;
    QHash<QString, lxw_format *> m_numberFormats;
};
