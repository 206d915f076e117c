/*
 * Exercises the report engine end to end: a ReportDefinition of bands and items is laid out by
 * ReportProducer over a row source into a ReportDocument of pages, and the tests inspect each
 * page's text primitives and its CSV rows. Shared helpers build a one-column list report with
 * fixed A4 geometry and a source of sequential codes, so page breaks can be derived
 * arithmetically. Other tests build small definitions in place to check stretching, hiding,
 * shading, cutting, groups, sub-lists, totals and field formats. The last test reads rows through
 * QueryRowSource from an in-memory SQLite query.
 */
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include "reports/engine/MemoryRowSource.h"
#include "reports/engine/QueryRowSource.h"
#include "reports/engine/ReportDefinition.h"
#include "reports/engine/ReportFields.h"
#include "reports/engine/ReportProducer.h"

namespace {

// Page geometry of the fixture: 10 mm margins, a 10 mm page header, a 10 mm title on page 1, a
// 5 mm column header, 5 mm rows and a 6 mm footer.
constexpr qreal RowMm = 5;
// The 297 mm page less 20 mm of margins, the page header, the title, the column header and the
// footer leaves 246 mm, so 49 rows of 5 mm fit on page 1.
constexpr int RowsOnFirstPage = int((297 - 20 - 10 - 10 - 5 - 6) / RowMm);
// Without the title, 256 mm remain, so 51 rows fit on each later page.
constexpr int RowsOnOtherPages = int((297 - 20 - 10 - 5 - 6) / RowMm);

// The page number sits in the page header, the title only in titleBand, one CODIGO field in each
// detail row, fixed footer text and a summary with the row count; the tests find bands on a page
// by these exact texts.
ReportDefinition listReport()
{
    ReportDefinition report;
    report.title = QStringLiteral("Relação de códigos");
    report.pageHeader = ReportBand(10);
    report.pageHeader.add(ReportItem::text({150, 0, 20, 5}, QStringLiteral("Página:")))
        .add(ReportItem::field({170, 0, 20, 5}, ReportFields::pageNumber()));
    report.titleBand = ReportBand(10);
    report.titleBand.add(ReportItem::text({0, 0, 190, 10}, report.title));
    report.columnHeader = ReportBand(5);
    report.columnHeader.add(ReportItem::text({0, 0, 30, 5}, QStringLiteral("Código")));
    report.detail = ReportBand(RowMm);
    report.detail.add(ReportItem::field({0, 0, 30, 5}, ReportFields::text("CODIGO")));
    report.pageFooter = ReportBand(6);
    report.pageFooter.add(ReportItem::text({0, 0, 190, 6}, QStringLiteral("rodapé")));
    report.summary = ReportBand(5);
    report.summary.add(ReportItem::text({0, 0, 30, 5}, QStringLiteral("Total:")))
        .add(ReportItem::field({30, 0, 30, 5}, ReportFields::rowCount()));
    return report;
}

// CODIGO runs from 1 to count, so each row's printed text equals its position in the stream; a
// count of 0 gives an empty source with the column still declared.
MemoryRowSource codes(int count)
{
    MemoryRowSource rows({"CODIGO"});
    for (int i = 1; i <= count; ++i)
        rows.append({i});
    return rows;
}

// The first text box on the page with this text.
const ReportPrimitive *findText(const ReportPage &page, const QString &text)
{
    // Returns the earliest match in primitive order, so only the first of duplicate texts counts;
    // nullptr when absent, which the tests use as a boolean.
    for (const ReportPrimitive &primitive : page.primitives()) {
        if (primitive.kind() == ReportPrimitive::Kind::Text && primitive.text() == text)
            return &primitive;
    }
    return nullptr;
}

// Texts come in page order and then primitive order, with rectangles skipped, so comparing this
// list also checks the order in which bands are emitted.
QStringList texts(const ReportDocument &document)
{
    QStringList all;
    for (const ReportPage &page : document.pages()) {
        for (const ReportPrimitive &primitive : page.primitives()) {
            if (primitive.kind() == ReportPrimitive::Kind::Text)
                all.append(primitive.text());
        }
    }
    return all;
}

// Counts how far the producer has read, to show that it streams.
class CountingRows : public MemoryRowSource {
public:
    using MemoryRowSource::MemoryRowSource;
    // Every call is counted, including a final one that returns false.
    bool next() override
    {
        ++taken;
        return MemoryRowSource::next();
    }
    int taken = 0;
};

} // namespace

class TestReportLayout : public QObject {
    Q_OBJECT

private slots:
    void pagesBreakAndCountOnThousandsOfRows();
    void producesOnePageAtATime();
    void streamingHandsOverEachPage();
    void emptyDataStillPrintsHeadersAndSummary();
    void stretchedTextPushesFollowingLinesDown_data();
    void stretchedTextPushesFollowingLinesDown();
    void hiddenLinesTakeNoSpace_data();
    void hiddenLinesTakeNoSpace();
    void rowShadingAlternatesStartingGrey();
    void longTextIsCutToItsBoxUnlessItStretches();
    void groupsAndSubLists();
    void subListHeadingStaysWithItsFirstRow();
    void summaryTotals();
    void fieldFormats_data();
    void fieldFormats();
    void queryRowsStream();
};

void TestReportLayout::pagesBreakAndCountOnThousandsOfRows()
{
    const int rowCount = 3000;
    MemoryRowSource rows = codes(rowCount);
    const ReportDocument document = ReportProducer::produce(listReport(), rows);

    // Ceiling division of the rows left after page 1: with 3000 rows, 1 + (2951 + 50) / 51 = 1 +
    // 58 = 59 pages, the last holding 3000 - 49 - 57 * 51 = 44 rows.
    const int expectedPages = 1 + (rowCount - RowsOnFirstPage + RowsOnOtherPages - 1) / RowsOnOtherPages;
    QCOMPARE(document.pageCount(), expectedPages);
    int code = 0;
    for (int i = 0; i < document.pageCount(); ++i) {
        const ReportPage &page = document.pages().at(i);
        // The page header's pageNumber field prints i + 1 on page i.
        QVERIFY(findText(page, QString::number(i + 1)));
        QVERIFY2(findText(page, QStringLiteral("rodapé")), "footer on every page");
        QCOMPARE(bool(findText(page, listReport().title)), i == 0);
        // Later pages are full at 51 rows unless fewer codes remain; code holds how many rows
        // earlier pages printed.
        const int expectedRows = i == 0 ? RowsOnFirstPage : qMin(RowsOnOtherPages, rowCount - code);
        QCOMPARE(page.rows().size(), expectedRows);
        for (const QStringList &row : page.rows())
            QCOMPARE(row, QStringList{QString::number(++code)});
        for (const ReportPrimitive &primitive : page.primitives())
            QVERIFY(primitive.rect().bottom() <= 297 - 10 + 0.001);
    }
    // The summary's rowCount is formatted with a dot as the thousands separator and must land on
    // the last page.
    QVERIFY(findText(document.pages().last(), QStringLiteral("3.000")));
}

void TestReportLayout::producesOnePageAtATime()
{
    CountingRows rows({"CODIGO"});
    for (int i = 0; i < 200; ++i)
        rows.append({i});
    ReportProducer producer(listReport(), rows);
    QList<std::pair<int, bool>> notices;
    // The callback receives the page number and whether that page is the last one, once for each
    // produced page.
    producer.onPageProduced([&](int page, bool last) { notices.append({page, last}); });

    QVERIFY(producer.produceNextPage());
    // Each produceNextPage call lays out exactly one page.
    QCOMPARE(producer.document().pageCount(), 1);
    // One row read ahead: the one that did not fit.
    QCOMPARE(rows.taken, RowsOnFirstPage + 1);

    // Runs until the call returns false, meaning no page was produced.
    while (producer.produceNextPage()) {
    }
    QVERIFY(producer.isFinished());
    // Once finished, further calls keep returning false and add no pages.
    QVERIFY(!producer.produceNextPage());
    // 49 rows, then 51 a page: the last 49 rows and the summary share page 4.
    const QList<std::pair<int, bool>> expected{{1, false}, {2, false}, {3, false}, {4, true}};
    QCOMPARE(notices, expected);
    QCOMPARE(producer.document().pageCount(), 4);
}

void TestReportLayout::streamingHandsOverEachPage()
{
    MemoryRowSource rows = codes(200);
    ReportProducer producer(listReport(), rows);
    QList<ReportPage> pages;
    // With a stream target, each finished page goes to the callback instead of staying in
    // document(), which is why the document ends with 0 pages while pageCount() still reports 4.
    producer.streamPagesTo([&](const ReportPage &page) { pages.append(page); });

    // The first page is handed over as soon as it is complete, not at the end of the run.
    QVERIFY(producer.produceNextPage());
    QCOMPARE(pages.size(), 1);
    while (producer.produceNextPage()) {
    }
    QCOMPARE(producer.document().pageCount(), 0);
    QCOMPARE(producer.pageCount(), 4);
    MemoryRowSource again = codes(200);
    // A fresh source is needed because the first one is exhausted; the streamed pages must equal
    // the pages a normal run keeps.
    QCOMPARE(pages, ReportProducer::produce(listReport(), again).pages());
}

void TestReportLayout::emptyDataStillPrintsHeadersAndSummary()
{
    MemoryRowSource rows({"CODIGO"});
    const ReportDocument document = ReportProducer::produce(listReport(), rows);
    // With no rows a page is still produced.
    QCOMPARE(document.pageCount(), 1);
    // Order: page header, title, column header, the summary with a count of 0, and the footer
    // last, after the summary.
    QCOMPARE(texts(document),
             (QStringList{"Página:", "1", "Relação de códigos", "Código", "Total:", "0", "rodapé"}));
    QVERIFY(document.pages().first().rows().isEmpty());
}

void TestReportLayout::stretchedTextPushesFollowingLinesDown_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("grows");
    QTest::newRow("fits on one line") << "Texto curto" << false;
    // Eight repetitions exceed the 60 mm box and force a wrap; the next row grows through explicit
    // line breaks instead.
    QTest::newRow("wraps") << QString("Texto do dispositivo contratual ").repeated(8) << true;
    QTest::newRow("line breaks") << "um\ndois\ntrês" << true;
}

void TestReportLayout::stretchedTextPushesFollowingLinesDown()
{
    QFETCH(QString, text);
    QFETCH(bool, grows);
    ReportDefinition report;
    // Two 5 mm lines make a 10 mm row when nothing stretches.
    report.detail.addLine(5)
        .add(ReportItem::text({0, 0, 30, 5}, QStringLiteral("Texto:")))
        .add(ReportItem::field({30, 0, 60, 5}, ReportFields::text("TEXTO")).stretch());
    report.detail.addLine(5).add(ReportItem::text({0, 0, 30, 5}, QStringLiteral("depois")));
    // The second row gives the page a primitive after the stretched row, so the push-down can be
    // measured.
    MemoryRowSource rows({"TEXTO"}, {{text}, {QStringLiteral("x")}});
    const ReportPage page = ReportProducer::produce(report, rows).pages().first();

    const ReportPrimitive *stretched = findText(page, text);
    const qreal growth = stretched->rect().height() - 5;
    // Growth is 0 for text that fits and positive otherwise.
    QCOMPARE(growth > 0, grows);
    // The label beside the text stays; the next line and the next row move down by the growth.
    QCOMPARE(page.primitives().at(0).rect().top(), 10.0);
    QCOMPARE(page.primitives().at(2).rect().top(), 15 + growth);
    QCOMPARE(page.primitives().at(3).rect().top(), 20 + growth);
}

void TestReportLayout::hiddenLinesTakeNoSpace_data()
{
    QTest::addColumn<int>("how");
    QTest::addColumn<QString>("value");
    QTest::addColumn<qreal>("lastLineTop");
    // Rows store the enum as an int; hiddenLinesTakeNoSpace tests the literals 0 and 1 in this
    // same order.
    enum { LineCondition, LineEmpty, ItemCondition };
    // A lastLineTop of 15 means the middle line was removed (10 mm margin plus the first 5 mm
    // line); 20 means it kept its 5 mm.
    QTest::newRow("line condition holds") << int(LineCondition) << "" << 15.0;
    QTest::newRow("line condition fails") << int(LineCondition) << "valor" << 20.0;
    // A value of spaces only also counts as empty for hideWhenEmpty.
    QTest::newRow("line empty") << int(LineEmpty) << "  " << 15.0;
    QTest::newRow("line not empty") << int(LineEmpty) << "valor" << 20.0;
    // A hidden item disappears, but its line keeps its height.
    QTest::newRow("item hidden keeps its space") << int(ItemCondition) << "" << 20.0;
}

void TestReportLayout::hiddenLinesTakeNoSpace()
{
    QFETCH(int, how);
    QFETCH(QString, value);
    QFETCH(qreal, lastLineTop);
    // Shared by the line and item conditions; it is true when VALOR's text is empty.
    const auto blank = [](const ReportContext &context) { return context.text("VALOR").isEmpty(); };
    ReportDefinition report;
    report.detail.addLine(5).add(ReportItem::text({0, 0, 30, 5}, QStringLiteral("primeira")));
    ReportLine &middle = report.detail.addLine(5);
    middle.add(ReportItem::text({0, 0, 30, 5}, QStringLiteral("Rótulo:")));
    middle.add(ReportItem::field({30, 0, 30, 5}, ReportFields::text("VALOR")));
    if (how == 0)
        middle.hideWhen(blank);
    else if (how == 1)
        middle.hideWhenEmpty();
    else
        report.detail.add(ReportItem::text({60, 0, 30, 5}, QStringLiteral("some")).hideWhen(blank));
    report.detail.addLine(5).add(ReportItem::text({0, 0, 30, 5}, QStringLiteral("última")));
    MemoryRowSource rows({"VALOR"}, {{value}});
    const ReportPage page = ReportProducer::produce(report, rows).pages().first();

    QCOMPARE(findText(page, QStringLiteral("última"))->rect().top(), lastLineTop);
    // The label prints only when its line is kept.
    QCOMPARE(bool(findText(page, QStringLiteral("Rótulo:"))), lastLineTop == 20.0);
    // In the ItemCondition row the value is empty, so the item is hidden; the other rows never add
    // it.
    QVERIFY(!findText(page, QStringLiteral("some")));
    // The row keeps its fields in place for the CSV export, empty when hidden.
    QCOMPARE(page.rows(), (QList<QStringList>{{lastLineTop == 20.0 ? value : QString()}}));
}

void TestReportLayout::rowShadingAlternatesStartingGrey()
{
    ReportDefinition report = listReport();
    // With 5 rows, grey goes on the first, third and fifth.
    report.detail.shadeAlternateRows();
    MemoryRowSource rows = codes(5);
    const ReportPage page = ReportProducer::produce(report, rows).pages().first();

    QList<qreal> greyTops;
    for (const ReportPrimitive &primitive : page.primitives()) {
        if (primitive.kind() == ReportPrimitive::Kind::Rectangle) {
            // Shading is drawn as Rectangle primitives of this grey across the full 190 mm width.
            QCOMPARE(primitive.style().background, QColor(233, 233, 233));
            QCOMPARE(primitive.rect().width(), 190.0);
            greyTops.append(primitive.rect().top());
        }
    }
    // 10 mm margin, 10 mm page header, 10 mm title and 5 mm column header put row 1 at 35 mm; each
    // shaded row is 2 * 5 = 10 mm below the previous one.
    const qreal firstRow = 10 + 10 + 10 + 5;
    QCOMPARE(greyTops, (QList<qreal>{firstRow, firstRow + 2 * RowMm, firstRow + 4 * RowMm}));
}

void TestReportLayout::longTextIsCutToItsBoxUnlessItStretches()
{
    const QString name = QStringLiteral("Centro de Diagnóstico por Imagem Vila Mariana Ltda");
    ReportDefinition report;
    report.detail = ReportBand(RowMm);
    // The same value goes into three boxes: 20 mm wide and cut, 120 mm wide, and 20 mm wide but
    // stretching.
    report.detail.add(ReportItem::field({0, 0, 20, 5}, ReportFields::text("NOME")))
        .add(ReportItem::field({25, 0, 120, 5}, ReportFields::text("NOME")))
        .add(ReportItem::field({150, 0, 20, 5}, ReportFields::text("NOME")).stretch());
    MemoryRowSource rows({"NOME"}, {{name}});
    const ReportDocument document = ReportProducer::produce(report, rows);
    const QStringList all = texts(document);
    // With one row and no other bands, the page holds exactly the three field texts.
    QCOMPARE(all.size(), 3);
    // Cut text is shorter than the value and ends with U+2026; the failure message prints what
    // came out.
    QVERIFY2(all.at(0).size() < name.size() && all.at(0).endsWith(QChar(0x2026)), qPrintable(all.at(0)));
    QCOMPARE(all.at(1), name); // fits its wide box
    QCOMPARE(all.at(2), name); // wraps instead
    QCOMPARE(document.pages().first().rows().first(), (QStringList{name, name, name})); // CSV keeps it whole
}

void TestReportLayout::groupsAndSubLists()
{
    ReportDefinition report;
    // One group on UF, whose header prints the UF value; with the third member set to true, a
    // change of UF starts a new page, as the two-page result below shows.
    report.groups.append({ReportFields::text("UF"), ReportBand(5), true});
    report.groups.first().header.add(ReportItem::field({0, 0, 30, 5}, ReportFields::text("UF")));
    report.detail = ReportBand(5);
    report.detail.add(ReportItem::field({0, 0, 30, 5}, ReportFields::text("PLANO")));
    ReportSubList establishments;
    // Called for each main row, it returns a new source through unique_ptr. value reads the
    // current row's ESTABS, and mainValue reads PLANO from the main row.
    establishments.rows = [](const ReportContext &context) {
        auto rows = std::make_unique<MemoryRowSource>(QStringList{"NOME"});
        for (int i = 1; i <= context.value("ESTABS").toInt(); ++i)
            rows->append({QStringLiteral("%1-estab%2").arg(context.mainValue("PLANO").toString()).arg(i)});
        return rows;
    };
    // The heading prints only before a non-empty sub-list: p2, with ESTABS 0, gets neither heading
    // nor rows but still gets its detailFooter.
    establishments.heading = ReportBand(5);
    establishments.heading.add(ReportItem::text({0, 0, 30, 5}, QStringLiteral("Estabelecimentos")));
    establishments.detail = ReportBand(5);
    establishments.detail.add(ReportItem::field({10, 0, 30, 5}, ReportFields::text("NOME")));
    report.subLists.append(establishments);
    report.detailFooter = ReportBand(5);
    report.detailFooter.add(ReportItem::text({0, 0, 30, 5}, QStringLiteral("fim")));

    MemoryRowSource rows({"UF", "PLANO", "ESTABS"}, {{"SP", "p1", 2}, {"SP", "p2", 0}, {"RJ", "p3", 1}});
    const ReportDocument document = ReportProducer::produce(report, rows);

    // RJ starts page 2 because its group breaks the page, so its header is that page's first
    // primitive.
    QCOMPARE(document.pageCount(), 2);
    QCOMPARE(texts(document), (QStringList{"SP", "p1", "Estabelecimentos", "p1-estab1", "p1-estab2", "fim",
                                           "p2", "fim", "RJ", "p3", "Estabelecimentos", "p3-estab1", "fim"}));
    QCOMPARE(document.pages().at(1).primitives().first().text(), QStringLiteral("RJ"));
    // CSV rows hold only main and sub-list detail fields; the group header, heading and footer
    // texts are absent, and p3 belongs to page 2.
    QCOMPARE(document.pages().at(0).rows(),
             (QList<QStringList>{{"p1"}, {"p1-estab1"}, {"p1-estab2"}, {"p2"}}));
}

void TestReportLayout::subListHeadingStaysWithItsFirstRow()
{
    // 27 rows of 10 mm leave 7 mm of the 277 mm page: room for the 5 mm heading, not for its row.
    ReportDefinition report;
    report.detail = ReportBand(10);
    report.detail.add(ReportItem::field({0, 0, 30, 5}, ReportFields::text("CODIGO")));
    ReportSubList notes;
    notes.rows = [](const ReportContext &context) {
        // Only code 27, the last row, has a note, so the heading falls at the bottom of page 1.
        return std::make_unique<MemoryRowSource>(QStringList{"N"}, context.value("CODIGO").toInt() == 27
                                                                       ? QList<QVariantList>{{"nota"}}
                                                                       : QList<QVariantList>{});
    };
    notes.heading = ReportBand(5);
    notes.heading.add(ReportItem::text({0, 0, 30, 5}, QStringLiteral("Notas")));
    notes.detail = ReportBand(5);
    notes.detail.add(ReportItem::field({0, 0, 30, 5}, ReportFields::text("N")));
    report.subLists.append(notes);
    MemoryRowSource rows = codes(27);
    const ReportDocument document = ReportProducer::produce(report, rows);

    // Page 1 keeps all 27 main rows, while the heading moves with its first row to the top of page
    // 2.
    QCOMPARE(document.pageCount(), 2);
    QCOMPARE(document.pages().at(0).rows().size(), 27);
    QCOMPARE(findText(document.pages().at(1), QStringLiteral("Notas"))->rect().top(), 10.0);
}

void TestReportLayout::summaryTotals()
{
    ReportDefinition report;
    report.summedFields = {"VALOR"};
    report.detail = ReportBand(5);
    // In the detail, sum prints the running total to 2 decimals with a decimal comma: 0,10, then
    // 0,30, still 0,30 after the NULL, then 1.234,80.
    report.detail.add(ReportItem::field({0, 0, 30, 5}, ReportFields::sum("VALOR", 2)));
    report.summary = ReportBand(5);
    report.summary.add(ReportItem::field({0, 0, 30, 5}, ReportFields::rowCount()))
        .add(ReportItem::field({30, 0, 30, 5}, ReportFields::sum("VALOR", 2)));
    // Doubles that drift when added as doubles (0.1 + 0.2); NULL counts as nothing.
    MemoryRowSource rows({"VALOR"}, {{0.1}, {0.2}, {QVariant()}, {1234.5}});
    const ReportDocument document = ReportProducer::produce(report, rows);
    // The summary's rowCount of 4 includes the NULL row, and the final sum prints exactly
    // 1.234,80.
    QCOMPARE(texts(document), (QStringList{"0,10", "0,30", "0,30", "1.234,80", "4", "1.234,80"}));
}

void TestReportLayout::fieldFormats_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("mapped");
    // An empty expectation means that formatter returns empty text for this value.
    QTest::newRow("null") << QVariant() << ""
                          << ""
                          << "";
    QTest::newRow("date") << QVariant(QDate(2024, 2, 29)) << "29/02/2024"
                          << ""
                          << "";
    // Dates stored as database-style text are parsed as well as QDate values.
    QTest::newRow("database date text") << QVariant("2024-02-29 00:00:00") << "29/02/2024"
                                        << ""
                                        << "";
    // Rounded to two decimals, with dots between thousands and a comma before the decimals.
    QTest::newRow("number") << QVariant(1234567.891) << ""
                            << "1.234.567,89"
                            << "";
    QTest::newRow("code") << QVariant("D") << ""
                          << ""
                          << "Direta";
}

void TestReportLayout::fieldFormats()
{
    QFETCH(QVariant, value);
    QFETCH(QString, date);
    QFETCH(QString, number);
    QFETCH(QString, mapped);
    MemoryRowSource rows({"V"}, {{value}});
    ReportContext context;
    // The context must be attached to the source before next() moves to the first row; the
    // formatters then read V from the current row.
    context.enterRows(&rows);
    rows.next();
    QCOMPARE(ReportFields::date("V")(context), date);
    // Number output is only checked for doubles and nulls; the data has no expectation for other
    // kinds.
    if (value.typeId() == QMetaType::Double || value.isNull())
        QCOMPARE(ReportFields::number("V", 2)(context), number);
    QCOMPARE(ReportFields::mapped("V", {{"D", "Direta"}, {"I", "Indireta"}})(context), mapped);
    // Text is empty exactly for the null row.
    QCOMPARE(ReportFields::text("V")(context).isEmpty(), value.isNull());
}

void TestReportLayout::queryRowsStream()
{
    // A named connection leaves the default one untouched and can be removed by name at the end.
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "rows");
    {
        // The inner scope destroys the query and the row source that owns it before the connection
        // is closed and removed.
        db.setDatabaseName(":memory:");
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec("CREATE TABLE T (CD_X INTEGER, NM_X TEXT)"));
        QVERIFY(query.exec("INSERT INTO T VALUES (1, 'um'), (2, NULL)"));
        // Set before exec, so the results are walked forward without caching.
        query.setForwardOnly(true);
        QVERIFY(query.exec("SELECT CD_X, NM_X FROM T ORDER BY CD_X"));
        // The source takes the query over and steps it itself.
        QueryRowSource rows(std::move(query));
        // Before the first next() there is no current row, so any value is invalid.
        QVERIFY(!rows.value("CD_X").isValid());
        QVERIFY(rows.next());
        // Column lookup ignores case.
        QCOMPARE(rows.value("cd_x").toInt(), 1);
        QCOMPARE(rows.value("NM_X").toString(), QStringLiteral("um"));
        // An unknown column gives an invalid QVariant instead of failing.
        QVERIFY(!rows.value("MISSING").isValid());
        QVERIFY(rows.next());
        // An SQL NULL comes out as a null QVariant.
        QVERIFY(rows.value("NM_X").isNull());
        QVERIFY(!rows.next());
    }
    db.close();
    // Dropping the last handle before removeDatabase keeps Qt from reporting the connection as
    // still in use.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("rows");
}

QTEST_MAIN(TestReportLayout)
#include "tst_reportlayout.moc"
