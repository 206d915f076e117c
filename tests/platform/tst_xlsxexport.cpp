/*
 * Writes small workbooks through XlsxExport and checks them by reading them back with python3, or
 * by what stays on disk. The embedded script unzips the workbook and prints each sheet name, then
 * each first-sheet cell's reference, type, value and number format, with shared texts resolved.
 * values uses it to check how each kind of QVariant lands in cell B2 and that only the workbook
 * remains in the folder. sheetName checks the title clean-up on its own, failure checks the error
 * text and the folder's entries for each bad target, and the last test checks which stale
 * temporary files of the same name are removed.
 */
#include <cmath>

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "platform/QelmError.h"
#include "platform/XlsxExport.h"

// Lists a workbook as lines: "sheet|name" per sheet, then "cell|type|value|number format" for
// every cell of the first sheet, with shared texts resolved.
static const char *const ReadWorkbook = R"(
import sys, zipfile, xml.etree.ElementTree as E
sys.stdout.reconfigure(encoding='utf-8')
n = '{http://schemas.openxmlformats.org/spreadsheetml/2006/main}'
z = zipfile.ZipFile(sys.argv[1])
for s in E.fromstring(z.read('xl/workbook.xml')).iter(n + 'sheet'):
    print('sheet|' + s.get('name'))
ss = []
if 'xl/sharedStrings.xml' in z.namelist():
    ss = [''.join(t.text or '' for t in si.iter(n + 't')) for si in E.fromstring(z.read('xl/sharedStrings.xml')).iter(n + 'si')]
st = E.fromstring(z.read('xl/styles.xml'))
fm = {f.get('numFmtId'): f.get('formatCode') for f in st.iter(n + 'numFmt')}
xf = [fm.get(x.get('numFmtId'), '') for x in st.find(n + 'cellXfs')]
for c in E.fromstring(z.read('xl/worksheets/sheet1.xml')).iter(n + 'c'):
    v = c.find(n + 'v')
    v = v.text if v is not None else ''
    if c.get('t') == 's':
        v = ss[int(v)]
    print('|'.join([c.get('r'), c.get('t') or 'n', v, xf[int(c.get('s') or 0)]]))
)";

class TestXlsxExport : public QObject {
    Q_OBJECT

private slots:
    void values_data();
    void values();
    void sheetName_data();
    void sheetName();
    void failure_data();
    void failure();
    void leftoversOfAKilledRunGo();

private:
    static QStringList readBack(const QString &path);
};

QStringList TestXlsxExport::readBack(const QString &path)
{
    // Without python3 the result is an empty list, and values skips before it gets here.
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        return {};
    QProcess process;
    process.start(python, {QStringLiteral("-c"), QString::fromUtf8(ReadWorkbook), path});
    // On a timeout after 30 s or a non-zero exit, the script's error output becomes the single
    // line, so a failed read shows in the QCOMPARE diff rather than as an empty list.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {QString::fromUtf8(process.readAllStandardError())};
    return QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

void TestXlsxExport::values_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("cell");

    // A date is a day serial with a dd/mm/yyyy format: 45366 is the serial this row expects for
    // 15/03/2024, and 10:30 adds 10.5 / 24 = 0.4375 of a day. So the time shows only in the value
    // while the format stays the same.
    const QString date = QStringLiteral("B2|n|45366|dd/mm/yyyy");
    const QString dateTime = QStringLiteral("B2|n|45366.4375|dd/mm/yyyy");
    QTest::newRow("text") << QVariant(QStringLiteral("Ação")) << QStringLiteral("B2|s|Ação|");
    QTest::newRow("integer") << QVariant(42) << QStringLiteral("B2|n|42|");
    QTest::newRow("large integer") << QVariant(qlonglong(1234567890123)) << QStringLiteral("B2|n|1234567890123|");
    QTest::newRow("decimal") << QVariant(1234.5) << QStringLiteral("B2|n|1234.5|");
    QTest::newRow("boolean") << QVariant(true) << QStringLiteral("B2|b|1|");
    QTest::newRow("date") << QVariant(QDate(2024, 3, 15)) << date;
    QTest::newRow("date and time") << QVariant(QDateTime(QDate(2024, 3, 15), QTime(10, 30))) << dateTime;
    // A database-style text "yyyy-MM-dd hh:mm:ss" becomes the same date-time cell as the QDateTime
    // row, while a day that does not exist, or a date text without its time part, stays a shared
    // text.
    QTest::newRow("database date text") << QVariant(QStringLiteral("2024-03-15 10:30:00")) << dateTime;
    QTest::newRow("no such day stays text")
        << QVariant(QStringLiteral("2024-02-30 00:00:00")) << QStringLiteral("B2|s|2024-02-30 00:00:00|");
    QTest::newRow("date text without time stays text")
        << QVariant(QStringLiteral("2024-03-15")) << QStringLiteral("B2|s|2024-03-15|");
    // A date before 1900 is expected as its dd/mm/yyyy text, not as a number.
    QTest::newRow("date before 1900 as text")
        << QVariant(QDate(1899, 12, 31)) << QStringLiteral("B2|s|31/12/1899|");
    // A null QVariant and a NaN write no cell at all, so the expected list ends at A2.
    QTest::newRow("null") << QVariant(QMetaType::fromType<QString>()) << QString();
    QTest::newRow("not a number") << QVariant(std::nan("")) << QString();
}

void TestXlsxExport::values()
{
    QFETCH(QVariant, value);
    QFETCH(QString, cell);
    // Skips rather than fails, since the workbook cannot be read back without python3.
    if (QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty())
        QSKIP("python3 is needed to read the workbook back");

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("saida.xlsx"));
    XlsxExport xlsx(path);
    // The title holds ':' and square brackets, which turn into '_', and is longer than 30
    // characters, so the expected name is "Relatório_ erros _importação_ " with its trailing space
    // as character 30.
    xlsx.addSheet(QStringLiteral("Relatório: erros [importação] do arquivo"), {QStringLiteral("Código"), QStringLiteral("Valor")},
                  {{1, value}});
    xlsx.save();

    // Row 1 holds the column titles as shared texts and A2 the row's key 1, and the value's own
    // cell, when one is written, follows as B2.
    QStringList expected{QStringLiteral("sheet|Relatório_ erros _importação_ "), QStringLiteral("A1|s|Código|"),
                         QStringLiteral("B1|s|Valor|"), QStringLiteral("A2|n|1|")};
    if (!cell.isEmpty())
        expected << cell;
    QCOMPARE(readBack(path), expected);
    // Hidden files are listed too, so any temporary file written before the rename would show up
    // here.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("saida.xlsx")});
}

void TestXlsxExport::sheetName_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("name");

    QTest::newRow("short") << QStringLiteral("Manutenção dos Planos") << QStringLiteral("Manutenção dos Planos");
    // A longer title keeps only its first 30 characters.
    QTest::newRow("cut to 30") << QStringLiteral("Rede do plano 123456789012345678")
                               << QStringLiteral("Rede do plano 1234567890123456");
    QTest::newRow("forbidden characters") << QStringLiteral("a[b]c:d*e?f/g\\h") << QStringLiteral("a_b_c_d_e_f_g_h");
    // Apostrophes inside the name stay, but one at either end becomes '_'.
    QTest::newRow("apostrophes at the ends") << QStringLiteral("'Planos' d'água'") << QStringLiteral("_Planos' d'água_");
    // The cut comes before the ends are checked: character 30 here is an apostrophe, so after the
    // cut it is at the end and turns into '_'.
    QTest::newRow("apostrophe at the cut") << QStringLiteral("12345678901234567890123456789'x")
                                           << QStringLiteral("12345678901234567890123456789_");
    // An empty title gets the default name Plan1.
    QTest::newRow("empty") << QString() << QStringLiteral("Plan1");
}

void TestXlsxExport::sheetName()
{
    QFETCH(QString, title);
    QFETCH(QString, name);
    QCOMPARE(XlsxExport::sheetName(title), name);
}

void TestXlsxExport::failure_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("targetIsFolder");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QString>("cause");

    // Each row gives the target relative to a fresh temporary folder, whether a folder is made at
    // that path first, the value written, the entries expected to stay in the folder, and a piece
    // of the expected error text.
    QTest::newRow("missing folder") << QStringLiteral("nao-existe/saida.xlsx") << false << QVariant(1) << QStringList()
                                    << QStringLiteral("Não é possível gravar na pasta");
    // The folder made in the target's place must be the only entry left, so the export neither
    // removes nor replaces it.
    QTest::newRow("target is a folder") << QStringLiteral("saida.xlsx") << true << QVariant(1)
                                        << QStringList{QStringLiteral("saida.xlsx")}
                                        << QStringLiteral("saida.xlsx: o caminho é uma pasta, não um arquivo.");
    // A 40000-character text makes the row write fail, and the empty expected listing means the
    // partly written file goes too.
    QTest::newRow("text too long") << QStringLiteral("saida.xlsx") << false << QVariant(QString(40000, u'x'))
                                   << QStringList() << QStringLiteral("Não foi possível escrever a linha");
}

void TestXlsxExport::failure()
{
    QFETCH(QString, target);
    QFETCH(bool, targetIsFolder);
    QFETCH(QVariant, value);
    QFETCH(QStringList, left);
    QFETCH(QString, cause);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    if (targetIsFolder)
        QVERIFY(QDir(dir.path()).mkdir(target));
    // Construction, addSheet and save all sit inside the try because the row only requires that
    // some step throws a QelmError; reaching QFAIL means none did.
    try {
        XlsxExport xlsx(dir.filePath(target));
        xlsx.addSheet(QStringLiteral("Erros"), {QStringLiteral("Valor")}, {{value}});
        xlsx.save();
        QFAIL("no error");
    } catch (const QelmError &error) {
        QVERIFY2(error.text().contains(cause), qPrintable(error.text()));
    }
    // Listing all entries, hidden ones included, checks what a failed export leaves behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), left);
}

// What a run killed before its rename leaves beside the workbook goes with the next workbook of
// that name; other names stay.
void TestXlsxExport::leftoversOfAKilledRunGo()
{
    QTemporaryDir dir;
    // The two removed names are the workbook name, ".tmp-" and eight hex digits, and the kept ones
    // differ by base name, by a shorter suffix, or by a further extension.
    const QStringList deixados{QStringLiteral("saida.xlsx.tmp-0a1b2c3d"), QStringLiteral("saida.xlsx.tmp-ffffffff")};
    const QStringList alheios{QStringLiteral("outra.xlsx.tmp-0a1b2c3d"), QStringLiteral("saida.xlsx.tmp-abc"),
                              QStringLiteral("saida.xlsx.tmp-0a1b2c3d.bak")};
    // Empty files are enough, since only their names matter.
    for (const QString &nome : deixados + alheios) {
        QFile arquivo(dir.filePath(nome));
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
    }
    XlsxExport xlsx(dir.filePath(QStringLiteral("saida.xlsx")));
    xlsx.addSheet(QStringLiteral("Erros"), {QStringLiteral("Valor")}, {{1}});
    xlsx.save();
    // Sorted because the listing below is requested in name order.
    QStringList esperados = alheios + QStringList{QStringLiteral("saida.xlsx")};
    esperados.sort();
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), esperados);
}

QTEST_GUILESS_MAIN(TestXlsxExport)
#include "tst_xlsxexport.moc"
