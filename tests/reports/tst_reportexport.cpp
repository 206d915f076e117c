/*
 * Tests the report engine's exports. A report definition with page header, column header, shaded
 * detail and summary bands is produced from in-memory rows into a paged ReportDocument. That
 * document is then written as text, CSV, HTML, PDF and the saved .qrp format, painted onto images
 * and spooled to a temporary file. The anonymous-namespace helpers build the sample document,
 * capture a writer's output in a memory buffer, and hand-build .qrp byte streams so the loader can
 * be fed old, damaged and truncated files. Tests that need external PDF or browser tools look them
 * up on the PATH and skip when they are absent, and every file written goes into the shared
 * temporary directory m_dir.
 */
#include <QBuffer>
#include <QDataStream>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "platform/QelmError.h"
#include "reports/engine/MemoryRowSource.h"
#include "reports/engine/ReportCsvWriter.h"
#include "reports/engine/ReportDefinition.h"
#include "reports/engine/ReportFields.h"
#include "reports/engine/ReportFile.h"
#include "reports/engine/ReportHtmlWriter.h"
#include "reports/engine/ReportOutputFile.h"
#include "reports/engine/ReportPagePainter.h"
#include "reports/engine/ReportPageSpool.h"
#include "reports/engine/ReportPdfWriter.h"
#include "reports/engine/ReportProducer.h"
#include "reports/engine/ReportTextWriter.h"

namespace {

// Fixed print time passed to the producer so printed-date fields are the same on every run; the
// text golden copy shows it as "05/03/2024".
const QDateTime PrintedAt(QDate(2024, 3, 5), QTime(14, 7, 9));

QByteArray logoPng()
{
    // A solid dark-blue 8×4 image, encoded to PNG bytes in memory; the pixel tests look for this
    // colour where the logo sits in the page corner.
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// A landscape establishment list with every kind of primitive, shaded rows and a summary.
ReportDocument establishments(int rowCount = 3)
{
    const ReportTextStyle bold = ReportTextStyle().withBold();
    ReportDefinition report;
    report.title = QStringLiteral("Relação de Estabelecimentos de Saúde");
    report.orientation = ReportDocument::Orientation::Landscape;
    report.pageHeader = ReportBand(12);
    // Item rectangles and band heights are in millimetres, the unit the pixel tests use when they
    // sample pages at given mm positions.
    report.pageHeader.add(ReportItem::image({0, 0, 16, 8}, logoPng()))
        .add(ReportItem::text({0, 0, 277, 6}, report.title,
                              bold.withPointSize(12).withAlignment(Qt::AlignCenter)))
        .add(ReportItem::text({230, 0, 20, 4}, QStringLiteral("Emissão:")))
        .add(ReportItem::field({250, 0, 27, 4}, ReportFields::printedDate()))
        .add(ReportItem::text({230, 4, 20, 4}, QStringLiteral("Página:")))
        .add(ReportItem::field({250, 4, 27, 4}, ReportFields::pageNumber()))
        .add(ReportItem::line({0, 11}, {277, 11}));
    report.columnHeader = ReportBand(6);
    report.columnHeader.add(ReportItem::text({0, 0, 40, 6}, QStringLiteral("CNES"), bold))
        .add(ReportItem::text({40, 0, 120, 6}, QStringLiteral("Nome/Razão Social"), bold))
        .add(ReportItem::text({160, 0, 60, 6}, QStringLiteral("Município"), bold))
        .add(ReportItem::text({240, 0, 37, 6}, QStringLiteral("Valor"), bold.withAlignment(Qt::AlignRight)))
        .add(ReportItem::rectangle({0, 0, 277, 6}));
    report.detail = ReportBand(5);
    // Alternate shading makes the first detail row grey (233, 233, 233, which is #e9e9e9 in the
    // HTML) and leaves the second white, as paintsAtAnyScale and htmlExport check.
    report.detail.shadeAlternateRows()
        .add(ReportItem::field({0, 0, 40, 5}, ReportFields::text("CD_CNES")))
        .add(ReportItem::field({40, 0, 120, 5}, ReportFields::text("RAZAO_SOCIAL")))
        .add(ReportItem::field({160, 0, 60, 5}, ReportFields::text("NM_MUNC")))
        .add(ReportItem::field({240, 0, 37, 5}, ReportFields::number("VL", 2),
                               ReportTextStyle().withAlignment(Qt::AlignRight | Qt::AlignVCenter)));
    report.summary = ReportBand(6);
    report.summary
        .add(ReportItem::text({0, 1, 80, 5},
                              QStringLiteral("Total de estabelecimentos de saúde cadastrados:")))
        .add(ReportItem::field({80, 1, 20, 5}, ReportFields::rowCount()))
        .add(ReportItem::field({240, 1, 37, 5}, ReportFields::sum("VL", 2),
                               ReportTextStyle().withAlignment(Qt::AlignRight)));
    report.summedFields = {"VL"};

    MemoryRowSource rows({"CD_CNES", "RAZAO_SOCIAL", "NM_MUNC", "VL"});
    // Each sample row exercises an escape: a comma and double quotes for CSV quoting, <, > and &
    // for HTML escaping, a null value that leaves an empty cell, and an embedded newline that
    // wraps in the text export and stays quoted in CSV; the leading-zero code is exported as a
    // text formula.
    const QList<QVariantList> sample{
        {"2077485", "Hospital São Lucas, Unidade \"Centro\"", "São Paulo", 1234.5},
        {"0000019", "Clínica <Bem> & Estar", "Niterói", QVariant()},
        {"7654321", "Laboratório Dois\nLinhas", "Ji-Paraná", 0.25}};
    // Rows cycle through the three samples, so row 3 repeats row 0; the larger counts used by the
    // tests force the document onto several pages.
    for (int i = 0; i < rowCount; ++i)
        rows.append(sample.at(i % sample.size()));
    return ReportProducer::produce(report, rows, PrintedAt);
}

// The text export's golden copy, written with "\n" for its CR LF line ends.
QByteArray lines(const char *text)
{
    // Every "\n" becomes CR LF, including the break between "Laboratório Dois" and its
    // continuation line, since the text writer emits that continuation as a line of its own.
    return QByteArray(text).replace("\n", "\r\n");
}

QByteArray written(const std::function<void(QIODevice &)> &write)
{
    // Runs a writer against a QBuffer opened over this array and returns everything it wrote, so
    // exports can be compared byte for byte without touching the disk.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    write(buffer);
    return bytes;
}

QByteArray crafted(quint16 version, const std::function<void(QDataStream &)> &body)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Header: 8 raw magic bytes, then the format version as a quint16, written before setVersion
    // so that only the body is encoded under the Qt 6.4 stream rules.
    out.writeRawData("QELM-QRP", 8);
    out << version;
    out.setVersion(QDataStream::Qt_6_4);
    body(out);
    return bytes;
}

// A file with no styles or images and one page, up to the page's primitive count.
QByteArray onePage(quint32 primitives, const std::function<void(QDataStream &)> &rest = {})
{
    return crafted(ReportFile::FormatVersion, [&](QDataStream &out) {
        // Body layout as these tests use it: title string, orientation byte, style count, image
        // count, page count, then the first page's primitive count; the rest callback appends
        // whatever that page is meant to hold.
        out << QStringLiteral("t") << quint8(0) << quint32(0) << quint32(0) << quint32(1) << primitives;
        if (rest)
            rest(out);
    });
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // On failure QVERIFY returns only from this helper, so the calling test carries on and is
    // still reported as failed.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QString runTool(const QString &tool, const QStringList &arguments)
{
    // Waits for the tool with waitForFinished's default timeout and returns only standard output
    // as UTF-8; exit status and standard error are ignored, so a failing tool shows up as missing
    // text in the callers' checks.
    QProcess process;
    process.start(tool, arguments);
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class TestReportExport : public QObject {
    Q_OBJECT

private slots:
    void textExport();
    void csvExport();
    void csvFields_data();
    void csvFields();
    void columnTitles();
    void htmlExport();
    void htmlWrapsLongTexts();
    void htmlSplitsLongReports();
    void savedReportLoadsEqual();
    void damagedFileIsRefused_data();
    void damagedFileIsRefused();
    void truncatedFileIsRefused();
    void corruptedFileNeverCrashes();
    void unwritablePathIsReported_data();
    void unwritablePathIsReported();
    void paintsAtAnyScale_data();
    void paintsAtAnyScale();
    void pdfHoldsTheText();
    void pdfDrawsShapesAndImages();
    void spoolGivesBackEveryPage();
    void pdfCarriesEveryCharacter_data();
    void pdfCarriesEveryCharacter();

private:
    QByteArray savedBytes();

    // Shared scratch directory for every file the tests write; QTemporaryDir deletes it with its
    // contents when the test object is destroyed.
    QTemporaryDir m_dir;
};

// A small report as saved.
QByteArray TestReportExport::savedBytes()
{
    const QString path = m_dir.filePath("inteiro.qrp");
    // The default three-row sample; the truncation and corruption tests both start from these
    // bytes, and an empty array comes back if the file cannot be reopened.
    ReportFile::save(establishments(), path);
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestReportExport::textExport()
{
    // Millimetre positions map to fixed character columns. A row whose value is null ends right
    // after its last text with no padding, and the embedded newline continues under the name
    // column on a line of its own.
    const QByteArray expected =
        lines("                                                        Relação de Estabelecimentos de Saúde  "
              "                          Emissão:  05/03/2024\n"
              "                                                                                              "
              "                          Página:   1\n"
              "     CNES                Nome/Razão Social                                           "
              "Município                                             Valor\n"
              "     2077485             Hospital São Lucas, Unidade \"Centro\"                        São "
              "Paulo                                          1.234,50\n"
              "     0000019             Clínica <Bem> & Estar                                       Niterói\n"
              "     7654321             Laboratório Dois                                            "
              "Ji-Paraná                                              0,25\n"
              "                         Linhas\n"
              "     Total de estabelecimentos de saúde cadastrados: 3                                        "
              "                                          1.234,75\n");
    QCOMPARE(written([](QIODevice &d) { ReportTextWriter::write(establishments(), d); }), expected);

    // The second page follows a form feed, from its page header on.
    const QByteArray twoPages = written([](QIODevice &d) { ReportTextWriter::write(establishments(60), d); });
    // 60 rows overflow the first page: exactly one form feed, followed by CR LF, separates the two
    // pages.
    QCOMPARE(twoPages.count("\f\r\n"), 1);
    // The + 3 skips the form feed and its CR LF, so the second page is expected to begin with the
    // same first line (title and issue date) as the first page.
    const QByteArray secondPage = twoPages.mid(twoPages.indexOf("\f\r\n") + 3);
    QVERIFY(secondPage.startsWith(expected.left(expected.indexOf("\r\n"))));
    QVERIFY(secondPage.contains("Página:   2"));
}

void TestReportExport::csvExport()
{
    // UTF-8 byte-order mark, then the column captions joined by ';', then one line per detail row;
    // page header and summary are left out. Seven-digit codes are wrapped as ="..." formulas, the
    // null value gives an empty field, and the embedded newline stays a bare "\n" inside quotes.
    const QByteArray expected =
        "\xEF\xBB\xBF"
        "CNES;Nome/Razão Social;Município;Valor\r\n"
        "\"=\"\"2077485\"\"\";\"Hospital São Lucas, Unidade \"\"Centro\"\"\";São Paulo;1.234,50\r\n"
        "\"=\"\"0000019\"\"\";Clínica <Bem> & Estar;Niterói;\r\n"
        "\"=\"\"7654321\"\"\";\"Laboratório Dois\nLinhas\";Ji-Paraná;0,25\r\n";
    QCOMPARE(written([](QIODevice &d) { ReportCsvWriter::write(establishments(), d); }), expected);

    // The titles once, then the rows of every page, in order.
    const ReportDocument document = establishments(90);
    QVERIFY(document.pageCount() > 1);
    const QByteArray many = written([&](QIODevice &d) { ReportCsvWriter::write(document, d); });
    // 91 = one caption line + 90 rows; the embedded newlines are bare "\n" and do not count, and
    // "CNES;" occurring once shows the captions are not repeated per page.
    QCOMPARE(many.count("\r\n"), 91);
    QCOMPARE(many.count("CNES;"), 1);

    // A saved report keeps its titles for a later export.
    const QString path = m_dir.filePath("titulos.qrp");
    ReportFile::save(document, path);
    // Loading the saved file yields identical CSV, so the column captions survive the .qrp round
    // trip.
    QCOMPARE(written([&](QIODevice &d) { ReportCsvWriter::write(ReportFile::load(path), d); }), many);
}

void TestReportExport::csvFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QByteArray>("written");
    // Fields are quoted only when they hold ';', '"' or a line break, and quotes inside are
    // doubled; commas, numbers with Brazilian separators, dates and a formatted CNPJ pass through
    // unchanged.
    QTest::newRow("text") << QStringLiteral("São Paulo") << QByteArray("São Paulo");
    QTest::newRow("separator") << QStringLiteral("a;b") << QByteArray("\"a;b\"");
    QTest::newRow("comma") << QStringLiteral("a, b") << QByteArray("a, b");
    QTest::newRow("quote") << QStringLiteral("o \"x\"") << QByteArray("\"o \"\"x\"\"\"");
    QTest::newRow("line break") << QStringLiteral("a\nb") << QByteArray("\"a\nb\"");
    QTest::newRow("number") << QStringLiteral("1.234,50") << QByteArray("1.234,50");
    QTest::newRow("negative number") << QStringLiteral("-15.000") << QByteArray("-15.000");
    QTest::newRow("small count") << QStringLiteral("125") << QByteArray("125");
    QTest::newRow("one digit") << QStringLiteral("0") << QByteArray("0");
    QTest::newRow("date") << QStringLiteral("10/06/2005") << QByteArray("10/06/2005");
    // Digit runs with a leading zero, and long ones such as the seven-digit code, are wrapped as
    // text formulas, while short counts like "125" and the single "0" stay plain.
    QTest::newRow("leading zero") << QStringLiteral("012") << QByteArray("\"=\"\"012\"\"\"");
    QTest::newRow("CNES") << QStringLiteral("2077485") << QByteArray("\"=\"\"2077485\"\"\"");
    QTest::newRow("CNPJ digits") << QStringLiteral("00123456000190")
                                 << QByteArray("\"=\"\"00123456000190\"\"\"");
    QTest::newRow("formatted CNPJ") << QStringLiteral("12.345.678/0001-90") << QByteArray("12.345.678/0001-90");
    // Values starting with '=', '+' or '@', and "-2+3", which does not read as a number, are also
    // wrapped; "-15.000" stays plain as a number.
    QTest::newRow("formula") << QStringLiteral("=1+1") << QByteArray("\"=\"\"=1+1\"\"\"");
    QTest::newRow("plus") << QStringLiteral("+55 21 5555") << QByteArray("\"=\"\"+55 21 5555\"\"\"");
    QTest::newRow("at") << QStringLiteral("@SOMA(A1)") << QByteArray("\"=\"\"@SOMA(A1)\"\"\"");
    QTest::newRow("dash text") << QStringLiteral("-2+3") << QByteArray("\"=\"\"-2+3\"\"\"");
    // Trace: =\"a\";b becomes the formula ="=""a"";b" with its quotes doubled once; that contains
    // quotes and ';', so the whole field is quoted and every quote doubled again.
    QTest::newRow("formula with quotes") << QStringLiteral("=\"a\";b")
                                         << QByteArray("\"=\"\"=\"\"\"\"a\"\"\"\";b\"\"\"");
}

void TestReportExport::csvFields()
{
    QFETCH(QString, field);
    QFETCH(QByteArray, written);
    ReportPage page;
    // A single page with one row and no captions, so the output is just the byte-order mark, the
    // field and CR LF, with no title line.
    page.addRow({field});
    ReportDocument document;
    document.appendPage(page);
    QCOMPARE(::written([&](QIODevice &d) { ReportCsvWriter::write(document, d); }),
             "\xEF\xBB\xBF" + written + "\r\n");
}

void TestReportExport::columnTitles()
{
    // Two-line titles join; a field under no title, or across several, has an empty one; the fields
    // of a second detail line follow.
    ReportDefinition report;
    report.columnHeader = ReportBand(4);
    report.columnHeader.add(ReportItem::text({0, 0, 30, 4}, QStringLiteral("Data")))
        .add(ReportItem::text({30, 0, 40, 4}, QStringLiteral("Início")))
        .add(ReportItem::rectangle({0, 0, 190, 8}));
    report.columnHeader.addLine(4).add(ReportItem::text({30, 0, 40, 4}, QStringLiteral("Vínculo ")));
    report.detail = ReportBand(5);
    report.detail.add(ReportItem::field({30, 0, 40, 5}, ReportFields::text("B")))
        .add(ReportItem::text({70, 0, 10, 5}, QStringLiteral("fixo")))
        .add(ReportItem::field({0, 0, 30, 5}, ReportFields::text("A")))
        .add(ReportItem::field({100, 0, 30, 5}, ReportFields::text("C")));
    report.detail.addLine(5).add(ReportItem::field({0, 0, 190, 5}, ReportFields::text("D")));
    // Captions follow the detail fields in position order, not the order they were added: A at 0
    // mm gets "Data", B at 30 mm gets "Início Vínculo", C at 100 mm lies under no title and D on
    // the second line spans all titles, so both are empty; the fixed "fixo" text adds no column.
    QCOMPARE(report.columnCaptions(),
             (QStringList{QStringLiteral("Data"), QStringLiteral("Início Vínculo"), QString(), QString()}));

    // No titles at all: no title row.
    report.columnHeader = ReportBand();
    QVERIFY(report.columnCaptions().isEmpty());
}

void TestReportExport::htmlExport()
{
    const ReportDocument document = establishments(60);
    const QString html =
        QString::fromUtf8(written([&](QIODevice &d) { ReportHtmlWriter::write(document, d); }));
    // One page div per document page, sized 297×210 mm for the landscape orientation.
    QCOMPARE(html.count(QStringLiteral("<div class=\"page\" style=\"width:297.00mm;height:210.00mm\">")),
             document.pageCount());
    QVERIFY(html.contains(QStringLiteral("<title>Relação de Estabelecimentos de Saúde</title>")));
    QVERIFY(html.contains(QStringLiteral(">Clínica &lt;Bem&gt; &amp; Estar</div>")));
    QVERIFY(html.contains(QStringLiteral("fill=\"#e9e9e9\"")));
    // The logo once, used on every page.
    QCOMPARE(html.count(QStringLiteral("href=\"data:image/png;base64,")), 1);
    // The PNG is embedded once as a data URL, and each page references it through one <use> of the
    // id i0.
    QCOMPARE(html.count(QStringLiteral("<use href=\"#i0\"")), document.pageCount());
}

void TestReportExport::htmlWrapsLongTexts()
{
    // Renders the exported HTML to PDF in a headless browser and reads the text back to check that
    // stretched items wrap instead of being clipped.
    const QString chromium = QStandardPaths::findExecutable("chromium");
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (chromium.isEmpty() || pdftotext.isEmpty())
        QSKIP("chromium and pdftotext (poppler-utils) are not installed");
    // A clause of a plan and a column title too long for one line, as the preview wraps them.
    const QString clause = QStringLiteral(
        "Início: a operadora garante a cobertura dos procedimentos listados no rol vigente, inclusive os de "
        "alta complexidade, observados os prazos máximos de atendimento e a rede credenciada do plano, sem "
        "limite de consultas ou internações, nos termos do contrato e da legislação aplicável. Fim.");
    ReportDefinition report;
    report.title = QStringLiteral("Instrumento Jurídico");
    report.columnHeader = ReportBand(4);
    report.columnHeader.add(
        ReportItem::text({0, 0, 30, 4}, QStringLiteral("Classificação do Estabelecimento")).stretch());
    report.detail = ReportBand(5);
    report.detail.add(ReportItem::field({0, 0, 120, 5}, ReportFields::text("TX")).stretch());
    MemoryRowSource rows({"TX"});
    rows.append({clause});
    const QString path = m_dir.filePath("clausula.htm");
    ReportHtmlWriter::write(ReportProducer::produce(report, rows, PrintedAt), path);

    const QString pdf = m_dir.filePath("clausula.pdf");
    // QProcess::execute blocks until the browser exits, so the PDF is complete before pdftotext
    // reads it.
    QProcess::execute(chromium, {"--headless", "--no-sandbox", "--disable-gpu", "--no-pdf-header-footer",
                                 "--print-to-pdf=" + pdf, QUrl::fromLocalFile(path).toString()});
    const QStringList lines = runTool(pdftotext, {"-layout", pdf, "-"}).split(u'\n');
    const auto lineOf = [&](const QString &word) {
        // Returns the index of the first output line containing the word, or -1 when it is absent.
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (lines.at(i).contains(word))
                return i;
        return qsizetype(-1);
    };
    // Every word prints, the last ones on lines of their own below the first.
    QVERIFY2(lineOf(QStringLiteral("Início:")) >= 0, qPrintable(lines.join(u'\n')));
    // More than one line apart means the 120 mm field spans at least three lines; the 30 mm
    // caption must put "Estabelecimento" below "Classificação".
    QVERIFY2(lineOf(QStringLiteral("Fim.")) > lineOf(QStringLiteral("Início:")) + 1, qPrintable(lines.join(u'\n')));
    QVERIFY2(lineOf(QStringLiteral("Estabelecimento")) > lineOf(QStringLiteral("Classificação")),
             qPrintable(lines.join(u'\n')));
}

void TestReportExport::htmlSplitsLongReports()
{
    const ReportDocument document = establishments(400);
    const QString path = m_dir.filePath("longo.htm");
    // Byte budget per HTML file; the writer starts a new part once a part grows past it, keeping
    // pages whole.
    constexpr qint64 PartBytes = 40 * 1024;
    ReportOutputFile file(path);
    // Drives the writer page by page, then calls finish and commit in that order, as a caller
    // streaming pages from the spool would.
    ReportHtmlWriter writer(file.device(), path, document.title(), document.orientation(), PartBytes);
    for (const ReportPage &page : document.pages())
        writer.addPage(page);
    writer.finish();
    file.commit();

    QStringList parts;
    // Part 1 is the file at path itself, as the "Anterior" link from the second part shows;
    // reading stops at the first part number with no file.
    for (int part = 1; QFile::exists(ReportHtmlWriter::partPath(path, part)); ++part) {
        QFile read(ReportHtmlWriter::partPath(path, part));
        QVERIFY(read.open(QIODevice::ReadOnly));
        parts.append(QString::fromUtf8(read.readAll()));
    }
    QVERIFY2(parts.size() > 2, qPrintable(QString::number(parts.size())));
    QCOMPARE(ReportHtmlWriter::partPath(path, 3), m_dir.filePath("longo-3.htm"));
    int pages = 0;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &part = parts.at(i);
        const int pagesHere = int(part.count(QStringLiteral("<div class=\"page\"")));
        QVERIFY(pagesHere > 0);
        pages += pagesHere;
        // Whole pages of about the size asked for, each file standing alone: its styles and its
        // logo, and its links to the others.
        QVERIFY(part.toUtf8().size() < PartBytes + 2 * part.toUtf8().size() / pagesHere);
        QVERIFY(part.contains(QStringLiteral(".s0 {")));
        QCOMPARE(part.count(QStringLiteral("href=\"data:image/png;base64,")), 1);
        QVERIFY(part.endsWith(QStringLiteral("</html>\n")));
        // A "Próxima" link only on parts other than the last; i + 2 because i counts from 0 and
        // file numbers from 1, so part 0 links to longo-2.htm.
        QCOMPARE(part.contains(QStringLiteral("<a href=\"longo-%1.htm\">Próxima</a>").arg(i + 2)),
                 i + 1 < parts.size());
        // Parts after the first link back to the start and to the part before: the second part's
        // "Anterior" goes to longo.htm, the third's to longo-2.htm.
        if (i > 0) {
            QVERIFY(part.contains(QStringLiteral("<a href=\"longo.htm\">Início</a>")));
            QVERIFY(part.contains(QStringLiteral("<a href=\"%1\">Anterior</a>")
                                      .arg(i == 1 ? QStringLiteral("longo.htm") : QStringLiteral("longo-%1.htm").arg(i))));
        }
    }
    QCOMPARE(pages, document.pageCount());
    QVERIFY(parts.first().startsWith(QStringLiteral("<!DOCTYPE html>")));
}

void TestReportExport::savedReportLoadsEqual()
{
    const ReportDocument document = establishments(120);
    QVERIFY(document.pageCount() > 1);
    const QString path = m_dir.filePath("relatorio.qrp");
    ReportFile::save(document, path);
    const ReportDocument loaded = ReportFile::load(path);
    QCOMPARE(loaded.pageCount(), document.pageCount());
    QCOMPARE(loaded.title(), document.title());
    // 120 rows give several pages, and the loaded document must compare equal as a whole, not just
    // in page count and title.
    QVERIFY(loaded == document);

    // A file of the first version, without column titles, still opens.
    const QString old = m_dir.filePath("antigo.qrp");
    writeFile(old, crafted(1, [](QDataStream &out) {
        // Version-1 body: title "t", orientation 0, no styles, no images, one page with no
        // primitives, then one row of one field, "campo"; these files carry no column captions, so
        // the loaded page has none.
        out << QStringLiteral("t") << quint8(0) << quint32(0) << quint32(0) << quint32(1) << quint32(0)
            << quint32(1) << quint32(1) << QStringLiteral("campo");
    }));
    const ReportDocument first = ReportFile::load(old);
    QCOMPARE(first.pages().first().rows(), QList<QStringList>{QStringList{QStringLiteral("campo")}});
    QVERIFY(first.pages().first().columnCaptions().isEmpty());
}

void TestReportExport::damagedFileIsRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    const QString damaged = QStringLiteral("não é um relatório salvo pelo sistema Qelm ou está danificado");
    // Seed 7 makes the random bytes the same on every run.
    QByteArray random(4096, 0);
    QRandomGenerator generator(7);
    for (char &byte : random)
        byte = char(generator.bounded(256));

    QTest::newRow("empty") << QByteArray() << damaged;
    QTest::newRow("random") << random << damaged;
    QTest::newRow("foreign") << QByteArray("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj") << damaged;
    // Only a version above FormatVersion gets its own message; version 0 is reported as damaged.
    QTest::newRow("newer version") << crafted(ReportFile::FormatVersion + 1, [](QDataStream &) {})
                                   << QStringLiteral("foi salvo por uma versão mais nova do sistema Qelm");
    QTest::newRow("version 0") << crafted(0, [](QDataStream &) {}) << damaged;
    // Counts far beyond what the remaining bytes can hold; the loader must refuse them and not
    // allocate or loop on them.
    QTest::newRow("absurd style count")
        << crafted(1, [](QDataStream &out) { out << QString() << quint8(0) << quint32(0xFFFFFFFF); })
        << damaged;
    QTest::newRow("absurd page count") << crafted(1, [](QDataStream &out) {
        out << QString() << quint8(0) << quint32(0) << quint32(0) << quint32(0x10000000);
    }) << damaged;
    QTest::newRow("absurd primitive count") << onePage(0xFFFFFFF0) << damaged;
    // A kind-0 primitive with its four rectangle doubles, followed by a string length prefix of
    // about 2 GiB and no data.
    QTest::newRow("absurd text length") << onePage(1, [](QDataStream &out) {
        out << quint8(0) << 1.0 << 1.0 << 1.0 << 1.0 << quint32(0x7FFFFFFE);
    }) << damaged;
    QTest::newRow("style out of range") << onePage(1, [](QDataStream &out) {
        // Style index 0 while the file declares zero styles.
        out << quint8(0) << 1.0 << 1.0 << 1.0 << 1.0 << QString() << quint32(0);
    }) << damaged;
    QTest::newRow("unknown kind") << onePage(1, [](QDataStream &out) { out << quint8(9); }) << damaged;
    QTest::newRow("endless rectangle")
        << onePage(1, [](QDataStream &out) { out << quint8(2) << 1.0 << 1.0 << qInf() << 1.0; }) << damaged;
    QTest::newRow("giant font") << crafted(1, [](QDataStream &out) {
        // One style named "Arial" with a point size of 1e9.
        out << QString() << quint8(0) << quint32(1) << QStringLiteral("Arial") << 1e9;
    }) << damaged;
    QTest::newRow("bad orientation") << crafted(1, [](QDataStream &out) { out << QString() << quint8(7); })
                                     << damaged;
    QTest::newRow("trailing bytes") << onePage(0, [](QDataStream &out) { out << quint32(0) << quint32(5); })
                                    << damaged;
}

void TestReportExport::damagedFileIsRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const QString path = m_dir.filePath("danificado.qrp");
    writeFile(path, bytes);
    try {
        ReportFile::load(path);
        // Reached only if load returns, which counts as a failure; the error must carry both the
        // expected message and the file's path.
        QFAIL("loaded");
    } catch (const QelmError &error) {
        QVERIFY2(error.text().contains(message), qPrintable(error.text()));
        QVERIFY(error.text().contains(path));
    }
}

void TestReportExport::truncatedFileIsRefused()
{
    const QByteArray whole = savedBytes();
    // Every proper prefix, from 0 bytes up to one byte short of the whole file, must be refused
    // with a QelmError.
    for (qsizetype size = 0; size < whole.size(); ++size) {
        // A new file each time: rewriting one makes the file system flush it on every close.
        const QString path = m_dir.filePath(QStringLiteral("cortado-%1.qrp").arg(size));
        writeFile(path, whole.left(size));
        QVERIFY_THROWS_EXCEPTION(QelmError, ReportFile::load(path));
        QFile::remove(path);
    }
}

void TestReportExport::corruptedFileNeverCrashes()
{
    const QByteArray whole = savedBytes();
    QRandomGenerator generator(11);
    // 300 single-byte changes at random positions with a fixed seed; a draw can leave the byte as
    // it was. Any exception other than QelmError escapes and fails the test.
    for (int i = 0; i < 300; ++i) {
        QByteArray bytes = whole;
        bytes[generator.bounded(int(bytes.size()))] = char(generator.bounded(256));
        const QString path = m_dir.filePath(QStringLiteral("corrompido-%1.qrp").arg(i));
        writeFile(path, bytes);
        // Loading or refusing are both fine; crashing or hanging is not.
        try {
            ReportFile::load(path);
        } catch (const QelmError &) {
        }
        QFile::remove(path);
    }
}

void TestReportExport::unwritablePathIsReported_data()
{
    using Writer = std::function<void(const ReportDocument &, const QString &)>;
    QTest::addColumn<Writer>("write");
    QTest::newRow("pdf") << Writer(
        [](const ReportDocument &d, const QString &p) { ReportPdfWriter::write(d, p); });
    QTest::newRow("html") << Writer(
        [](const ReportDocument &d, const QString &p) { ReportHtmlWriter::write(d, p); });
    QTest::newRow("text") << Writer(
        [](const ReportDocument &d, const QString &p) { ReportTextWriter::write(d, p); });
    QTest::newRow("csv") << Writer(
        [](const ReportDocument &d, const QString &p) { ReportCsvWriter::write(d, p); });
    // The .qrp save takes the same arguments, so the function itself is wrapped in the Writer type
    // with no lambda.
    QTest::newRow("qrp") << Writer(&ReportFile::save);
}

void TestReportExport::unwritablePathIsReported()
{
    using Writer = std::function<void(const ReportDocument &, const QString &)>;
    QFETCH(Writer, write);
    // The directory does not exist, so opening the file fails, and every format must report it
    // with the quoted path at the start of the message.
    const QString path = m_dir.filePath("pasta-inexistente/relatorio");
    try {
        write(establishments(), path);
        QFAIL("written");
    } catch (const QelmError &error) {
        QVERIFY2(
            error.text().startsWith(QStringLiteral("Não foi possível gravar o arquivo \"%1\"").arg(path)),
            qPrintable(error.text()));
    }
}

void TestReportExport::paintsAtAnyScale_data()
{
    QTest::addColumn<qreal>("dotsPerMm");
    // 96 dpi halved is about 1.89 dots per mm, and 600 dpi is about 23.6.
    QTest::newRow("preview at 50%") << 96 / 25.4 / 2;
    QTest::newRow("2 dots a millimetre") << 2.0;
    QTest::newRow("printer") << 600 / 25.4;
}

void TestReportExport::paintsAtAnyScale()
{
    QFETCH(qreal, dotsPerMm);
    const ReportDocument document = establishments();
    // Page size in mm times the dot density: the landscape page at 2 dots per mm becomes a 594×420
    // pixel image.
    const QSizeF size = document.pageSizeMm() * dotsPerMm;
    QImage image(size.toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    ReportPagePainter().paint(painter, document.pages().first(), dotsPerMm);
    painter.end();
    const auto pixel = [&](qreal xMm, qreal yMm) {
        // The mm position is rounded to a whole point before scaling: (45, 30.5) becomes (45, 31),
        // which at 2 dots per mm is pixel (90, 62), inside the first row.
        return image.pixelColor(QPointF(xMm, yMm).toPoint() * dotsPerMm);
    };

    // The first row (28 to 33 mm) is shaded, the second is not; the logo sits in the corner.
    QCOMPARE(pixel(45, 30.5), QColor(233, 233, 233));
    QCOMPARE(pixel(45, 35.5), QColor(Qt::white));
    QCOMPARE(pixel(14, 14), QColor(Qt::darkBlue));
}

void TestReportExport::pdfHoldsTheText()
{
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    const QString pdfinfo = QStandardPaths::findExecutable("pdfinfo");
    if (pdftotext.isEmpty() || pdfinfo.isEmpty())
        QSKIP("pdftotext and pdfinfo (poppler-utils) are not installed");
    const ReportDocument document = establishments(120);
    const QString path = m_dir.filePath("relatorio.pdf");
    QList<int> progress;
    // The callback receives one percentage per page, ending at 100.
    ReportPdfWriter::write(document, path, [&](int percent) { progress.append(percent); });
    QCOMPARE(progress.size(), document.pageCount());
    QCOMPARE(progress.last(), 100);

    const QString text = runTool(pdftotext, {"-layout", path, "-"});
    for (const char *expected :
         {"Relação de Estabelecimentos de Saúde", "Hospital São Lucas", "Clínica <Bem> & Estar",
          "Página:", "1.234,50", "Total de estabelecimentos de saúde cadastrados:"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    const QString info = runTool(pdfinfo, {path});
    const QRegularExpressionMatch pages = QRegularExpression("Pages: +(\\d+)").match(info);
    QCOMPARE(pages.captured(1).toInt(), document.pageCount());
    const QRegularExpressionMatch size =
        QRegularExpression("Page size: +([\\d.]+) x ([\\d.]+) pts").match(info);
    // A page wider than it is tall confirms the landscape orientation reached the PDF.
    QVERIFY2(size.captured(1).toDouble() > size.captured(2).toDouble(), qPrintable(info));
}

void TestReportExport::pdfDrawsShapesAndImages()
{
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    if (pdftoppm.isEmpty())
        QSKIP("pdftoppm (poppler-utils) is not installed");
    const QString path = m_dir.filePath("formas.pdf");
    ReportPdfWriter::write(establishments(), path);
    constexpr qreal DotsPerMm = 10;
    // 254 dpi is exactly 10 dots per mm (254 / 25.4), matching DotsPerMm, so the same mm positions
    // as paintsAtAnyScale can be sampled.
    QProcess::execute(pdftoppm, {"-r", "254", "-singlefile", "-png", path, m_dir.filePath("formas")});
    const QImage image(m_dir.filePath("formas.png"));
    QVERIFY(!image.isNull());
    const auto pixel = [&](qreal xMm, qreal yMm) {
        return image.pixelColor(QPointF(xMm, yMm).toPoint() * DotsPerMm);
    };

    // As on screen (paintsAtAnyScale): the first row shaded, the second not, the logo in the corner.
    QCOMPARE(pixel(45, 30.5), QColor(233, 233, 233));
    QCOMPARE(pixel(45, 35.5), QColor(Qt::white));
    QCOMPARE(pixel(14, 14), QColor(Qt::darkBlue));
}

// The preview's pages come back from the temporary file as laid out, in any order and after
// pages beyond its cache were read.
void TestReportExport::spoolGivesBackEveryPage()
{
    const ReportDocument document = establishments(600);
    // More than 12 pages, so reads reach pages beyond the spool's cache.
    QVERIFY(document.pageCount() > 12);
    ReportPageSpool spool(document.title(), document.orientation());
    for (const ReportPage &page : document.pages())
        spool.append(page);
    QCOMPARE(spool.pageCount(), document.pageCount());
    const qsizetype last = document.pageCount() - 1;
    // Jumps between the ends and back to page 0 after reading far pages, so pages must come back
    // from the file and not only from memory.
    for (const qsizetype index : {last, qsizetype(0), last / 2, qsizetype(0), last, qsizetype(1), last - 1, qsizetype(0)})
        QCOMPARE(spool.page(index), document.pages().at(index));
    QCOMPARE(spool.document(), document);
}

void TestReportExport::pdfCarriesEveryCharacter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bold");
    // What a reader copies out of the PDF.
    QTest::addColumn<QString>("copied");
    // Expected copies: the combining tilde after "a" comes out as a precomposed "ã"; the CJK
    // character and the control character, which no font holds, each become U+FFFD; the emoji
    // outside the basic plane, and parentheses and backslash, come out unchanged.
    QTest::newRow("portuguese") << QStringLiteral("Ação São Ü ç º ª") << false << QStringLiteral("Ação São Ü ç º ª");
    QTest::newRow("clause symbols") << QStringLiteral("idade ≥ 18, 5 Ω, “x” – ‘y’…")
                                    << false << QStringLiteral("idade ≥ 18, 5 Ω, “x” – ‘y’…");
    QTest::newRow("bold heading") << QStringLiteral("≥ Ω “Cláusula”") << true << QStringLiteral("≥ Ω “Cláusula”");
    QTest::newRow("central european") << QStringLiteral("Łódź Őr ş") << false << QStringLiteral("Łódź Őr ş");
    QTest::newRow("only in the second font") << QStringLiteral("a ⇨ b ⌘") << false << QStringLiteral("a ⇨ b ⌘");
    QTest::newRow("outside the basic plane") << QStringLiteral("x😀y") << false << QStringLiteral("x😀y");
    QTest::newRow("separate accent") << QStringLiteral("Joa\u0303o") << false << QStringLiteral("João");
    QTest::newRow("in no font") << QStringLiteral("a中b\u0007c") << false << QStringLiteral("a\uFFFDb\uFFFDc");
    QTest::newRow("parentheses and backslash") << QStringLiteral("(a\\b) ()") << false << QStringLiteral("(a\\b) ()");
}

// Each character prints, copies and searches as given: the fonts are embedded subsets with a
// map back to Unicode, and a character no font has shows as the replacement character.
void TestReportExport::pdfCarriesEveryCharacter()
{
    QFETCH(QString, text);
    QFETCH(bool, bold);
    QFETCH(QString, copied);
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    const QString pdffonts = QStandardPaths::findExecutable("pdffonts");
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    if (pdftotext.isEmpty() || pdffonts.isEmpty() || pdftoppm.isEmpty())
        QSKIP("pdftotext, pdffonts and pdftoppm (poppler-utils) are not installed");
    ReportDocument document(QStringLiteral("Caracteres"), ReportDocument::Orientation::Portrait);
    ReportPage page;
    // One text primitive of 20 points in a box from 10 to 20 mm down the portrait page.
    page.add(ReportPrimitive::text({10, 10, 190, 10}, text, ReportTextStyle().withBold(bold).withPointSize(20)));
    document.appendPage(page);
    const QString path = m_dir.filePath("caracteres.pdf");
    ReportPdfWriter::write(document, path);

    QCOMPARE(runTool(pdftotext, {"-raw", path, "-"}).trimmed(), copied);

    // name, type, encoding, then "emb sub uni" and the object number: every font embedded.
    const QStringList fonts = runTool(pdffonts, {path}).split('\n', Qt::SkipEmptyParts).mid(2);
    QVERIFY(!fonts.isEmpty());
    for (const QString &font : fonts) {
        const QStringList columns = font.split(' ', Qt::SkipEmptyParts);
        QVERIFY2(columns.size() >= 7, qPrintable(font));
        QCOMPARE(columns.mid(columns.size() - 5, 3), QStringList({"yes", "yes", "yes"}));
    }

    // The glyphs are drawn, with nothing for the reader to complain of.
    QProcess render;
    render.start(pdftoppm, {"-r", "72", "-singlefile", "-png", path, m_dir.filePath("caracteres")});
    QVERIFY(render.waitForFinished());
    // An empty standard error means the renderer printed no warnings about the fonts.
    QCOMPARE(render.readAllStandardError(), QByteArray());
    const QImage image(m_dir.filePath("caracteres.png"));
    QVERIFY(!image.isNull());
    int dark = 0;
    // At 72 dpi one pixel is one point: 10 mm is about 28 px and 20 mm about 57 px, so the scanned
    // band covers the text box's height from its left edge.
    for (int y = 28; y < 57; ++y) {
        for (int x = 28; x < 560; ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    }
    // At least 20 dark pixels per character; text.size() counts UTF-16 units, so the emoji counts
    // twice.
    QVERIFY2(dark > 20 * text.size(), qPrintable(QString::number(dark)));
}

// Creates the application object the painter and image tests need and runs every private slot; the
// moc include is required because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestReportExport)
#include "tst_reportexport.moc"
