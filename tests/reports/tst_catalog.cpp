/*
 * Checks the report catalog and its helpers against the demo database. Small text helpers are
 * compared with fixed strings. Every catalog report, except the two that print a list handed to
 * them, must carry the operator code, its title, masked plan numbers and a logo on each page, and
 * column titles must fit their boxes without overlapping. Reports become comparable lines by
 * producing a ReportDocument, writing it as CSV and parsing that back with csvLines, and each
 * database test builds a DemoModules and applies its fixture SQL to it first. fromTheCommandLine
 * runs the program in every output format against a copy of the demo data file that initTestCase
 * prepares once in m_folder, and compares the output with ConciliacaoDemo's rows.
 */
#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "ConciliacaoDemo.h"
#include "data/TDmConexao.h"
#include "data/modules/TdmLookup.h"
#include "platform/QelmError.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportTexts.h"
#include "reports/TqrpConferenciaPlanos.h"
#include "reports/TqrpDispContratuais.h"
#include "reports/TqrpEstabSaude.h"
#include "reports/TqrpNotasPlano.h"
#include "reports/TqrpPlanosExportados.h"
#include "reports/TqrpPlanosNaoAdequados.h"
#include "reports/TqrpTaxasSemBenef.h"
#include "reports/engine/ReportContext.h"
#include "reports/engine/ReportCsvWriter.h"
#include "reports/engine/ReportFile.h"
#include "reports/engine/ReportProducer.h"
#include "reports/engine/ReportTextWriter.h"
#include "support/CliProcess.h"
#include "support/DemoModules.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFiles.h"

namespace {

// The rows of an exported CSV (";" between fields, codes as ="0123") as the expectations below
// write them: fields joined by ",", a field holding a comma, a quote or a line break quoted.
QStringList csvLines(const QByteArray &csv)
{
    // The CSV writer opens with a UTF-8 byte order mark, and removing U+FEFF keeps it out of the
    // first field.
    QString text = QString::fromUtf8(csv);
    text.remove(QChar(0xFEFF));
    QList<QStringList> rows;
    QStringList fields;
    QString field;
    // quoted is true between an opening quote and its closing one, and inside it a doubled quote
    // stands for one quote while ';' and line breaks are plain field text.
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c != u'"')
                field += c;
            else if (text.mid(i + 1, 1) == QLatin1String("\""))
                field += text.at(++i);
            else
                quoted = false;
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u';' || text.mid(i, 2) == QLatin1String("\r\n")) {
            // A ';' ends the field, and a CRLF also ends the row and skips its '\n' through ++i,
            // while a lone '\n' outside quotes stays in the field text.
            fields.append(field);
            field.clear();
            if (c != u';') {
                rows.append(fields);
                fields.clear();
                ++i;
            }
        } else {
            field += c;
        }
    }
    QStringList lines;
    for (const QStringList &row : std::as_const(rows)) {
        QStringList written;
        for (QString value : row) {
            // A field that reads back as ="…" is unwrapped to its inner text with doubled quotes
            // undone, so a code compares as its bare digits.
            if (value.startsWith(QLatin1String("=\"")) && value.endsWith(u'"'))
                value = value.mid(2, value.size() - 3).replace(QLatin1String("\"\""), QLatin1String("\""));
            // Each field is then re-quoted the way the expectations are written: a field holding
            // ',', a quote or '\n' is wrapped in quotes with its quotes doubled, so 1.000,00
            // becomes "1.000,00".
            if (value.contains(u',') || value.contains(u'"') || value.contains(u'\n'))
                value = u'"' + value.replace(u'"', QLatin1String("\"\"")) + u'"';
            written.append(value);
        }
        // Fields are joined with ',' rather than the file's ';', matching the expected lines.
        lines.append(written.join(u','));
    }
    return lines;
}

// The data rows of a report as CSV, after its title row (the report's column titles).
QStringList csvLines(const PreparedReport &report)
{
    // The document comes from the prepared definition and rows, and then goes through the same CSV
    // writer the export uses.
    const ReportDocument document = ReportProducer::produce(report.definition, *report.rows);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ReportCsvWriter::write(document, buffer);
    QStringList lines = csvLines(buffer.data());
    const QStringList captions = report.definition.columnCaptions();
    // The title row is recognised by running the definition's captions, joined by ';' with a CRLF,
    // through the same parser, so both sides are in the same form. A report without captions, or
    // whose first line differs, keeps all its lines.
    if (!captions.isEmpty() && !lines.isEmpty() && lines.first() == csvLines(captions.join(u';').toUtf8() + "\r\n").first())
        lines.removeFirst();
    return lines;
}

// The rows after the title row that a report with column titles writes first.
QStringList withoutTitles(QStringList lines, const QStringList &expected)
{
    // For files whose definition is not at hand, one line more than expected is taken to be the
    // title row, and with exactly the expected count nothing is dropped.
    if (lines.size() == expected.size() + 1)
        lines.removeFirst();
    return lines;
}

// The demo's two split products of plan 452116991, as the check list prints them.
QStringList demoSplitProducts()
{
    // Each line is the split sequence, the masked plan number, the name, then the coverage area,
    // segmentation and contract type texts.
    return {QStringLiteral("1,452.116/99-1,Master Empresarial,Grupo de Estados,"
                           "Ambulatorial + Hospitalar com Obstetrícia,Coletivo Empresarial"),
            QStringLiteral("2,452.116/99-1,Master Empresarial,Grupo de Municípios,"
                           "Ambulatorial + Hospitalar sem Obstetrícia,Coletivo Empresarial")};
}

// The text of an exported file: as written, or what pdftotext reads from a PDF.
QString textOf(const QString &format, const QString &path)
{
    // PDF text comes from pdftotext -layout writing to standard output ('-'), and callers skip PDF
    // rows when it is not installed. Other formats are read as UTF-8, and a file that cannot be
    // opened gives an empty string.
    if (format == QLatin1String("pdf")) {
        QProcess process;
        process.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")),
                      {QStringLiteral("-layout"), path, QStringLiteral("-")});
        process.waitForFinished();
        return QString::fromUtf8(process.readAllStandardOutput());
    }
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString plainText(const PreparedReport &report)
{
    // Renders through the plain text writer, so tests can search the report for titles, the
    // operator code and formatted numbers.
    const ReportDocument document = ReportProducer::produce(report.definition, *report.rows);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ReportTextWriter::write(document, buffer);
    return QString::fromUtf8(buffer.data());
}

} // namespace

class TestCatalog : public QObject {
    Q_OBJECT

private slots:
    void countAndDocumentTexts_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");
        // The sent-plans count spells out zero and capitalises the word, while the pending count
        // uses lower case. Both put two spaces between number and word and group thousands with
        // '.', as in 1234 giving 1.234.
        QTest::newRow("no plan sent") << ReportTexts::contagemPlanosEnviados(0) << "Nenhum Plano";
        QTest::newRow("one plan sent") << ReportTexts::contagemPlanosEnviados(1) << "1  Plano";
        QTest::newRow("many plans sent") << ReportTexts::contagemPlanosEnviados(1234) << "1.234  Planos";
        QTest::newRow("one pending plan") << ReportTexts::contagemPlanos(1) << "1  plano";
        QTest::newRow("two pending plans") << ReportTexts::contagemPlanos(2) << "2  planos";
        // documento masks 14 digits in the CNPJ pattern and 11 in the CPF pattern and returns a
        // 10-digit text unchanged. rotuloDocumento gives CPF for the 11 digits and CNPJ for the
        // 3-digit text.
        QTest::newRow("CNPJ") << ReportTexts::documento(QStringLiteral("12345678000195")) << "12.345.678/0001-95";
        QTest::newRow("CPF") << ReportTexts::documento(QStringLiteral("12345678909")) << "123.456.789-09";
        QTest::newRow("other length") << ReportTexts::documento(QStringLiteral("1234567890")) << "1234567890";
        QTest::newRow("CPF label") << ReportTexts::rotuloDocumento(QStringLiteral("12345678909")) << "CPF";
        QTest::newRow("label for other lengths") << ReportTexts::rotuloDocumento(QStringLiteral("123")) << "CNPJ";
        // quantidade drops the decimals of a whole number and writes the fraction with ','; a null
        // QVariant gives empty text.
        QTest::newRow("whole quantity") << ReportTexts::quantidade(15000.0) << "15.000";
        QTest::newRow("fractional quantity") << ReportTexts::quantidade(1.1667) << "1,1667";
        QTest::newRow("NULL quantity") << ReportTexts::quantidade(QVariant()) << "";
    }

    void countAndDocumentTexts()
    {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        QCOMPARE(actual, expected);
    }

    void everyReportPreparesOnTheDemoData()
    {
        DemoModules modules;
        TdmLookup lookup(modules.demo.conexao());
        ReportServices services{modules.demo.conexao(), modules.reqInfo, modules.plano, lookup, modules.info};
        for (const auto &entry : ReportCatalog::entries()) {
            if (entry.name == QLatin1String("TqrpErrosImportacao") || entry.name == QLatin1String("TfrmRelConsiste"))
                continue; // these print a list handed to them, checked below
            // Each report is prepared with no options.
            PreparedReport report = ReportCatalog::prepare(entry.name, {}, services);
            const QString text = plainText(report);
            // 12345-5 is the operator as the reports print it, which every report must carry.
            QVERIFY2(text.contains(QStringLiteral("12345-5")), qPrintable(entry.name));
            QVERIFY2(!report.definition.title.isEmpty() && text.contains(report.definition.title),
                     qPrintable(entry.name));
            // Plan numbers print with their mask, never as the nine stored digits.
            const QRegularExpressionMatch cru = QRegularExpression(QStringLiteral("\\b4521\\d{5}\\b")).match(text);
            QVERIFY2(!cru.hasMatch(), qPrintable(entry.name + u' ' + cru.captured()));
            // The page header carries the regulator's logo on every page.
            PreparedReport again = ReportCatalog::prepare(entry.name, {}, services);
            const ReportDocument document = ReportProducer::produce(again.definition, *again.rows);
            for (const ReportPage &page : document.pages()) {
                const auto logo = std::find_if(page.primitives().cbegin(), page.primitives().cend(),
                                               [](const ReportPrimitive &p) { return p.kind() == ReportPrimitive::Kind::Image; });
                QVERIFY2(logo != page.primitives().cend(), qPrintable(entry.name));
                QCOMPARE(QImage::fromData(logo->png(), "PNG").size(), QSize(240, 120));
            }
        }
        // Both an unknown report name and an unknown option for a known report throw QelmError.
        QVERIFY_THROWS_EXCEPTION(QelmError, ReportCatalog::prepare(QStringLiteral("TqrpNada"), {}, services));
        QVERIFY_THROWS_EXCEPTION(QelmError, ReportCatalog::prepare(QStringLiteral("TqrpEstabSaude"),
                                                                   {{QStringLiteral("sideways"), QStringLiteral("1")}}, services));
    }

    // Every column title fits its box, wrapping between words where it wraps, and no two boxes of a
    // line overlap: titles never touch. Measured as the layout measures, at 1200 dpi.
    void columnTitlesNeverTouch()
    {
        DemoModules modules;
        TdmLookup lookup(modules.demo.conexao());
        ReportServices services{modules.demo.conexao(), modules.reqInfo, modules.plano, lookup, modules.info};
        // The 1 × 1 image only fixes the resolution for the font metrics. 47244 dots per metre is
        // 1200 dpi (1200 / 0.0254 ≈ 47244), so dividing an advance by 47.244 dots per millimetre
        // gives millimetres to compare with the item widths.
        QImage device(1, 1, QImage::Format_ARGB32);
        device.setDotsPerMeterX(47244);
        device.setDotsPerMeterY(47244);
        const qreal dotsPerMm = 47.244;
        for (const auto &entry : ReportCatalog::entries()) {
            if (entry.name == QLatin1String("TqrpErrosImportacao") || entry.name == QLatin1String("TfrmRelConsiste"))
                continue; // these need a list handed to them
            const PreparedReport report = ReportCatalog::prepare(entry.name, {}, services);
            for (const ReportLine &line : report.definition.columnHeader.lines()) {
                QList<QRectF> boxes;
                for (const ReportItem &item : line.items()) {
                    // Only text items carry a title to measure.
                    if (item.kind() != ReportItem::Kind::Text)
                        continue;
                    const QString title = item.textFor(ReportContext());
                    const QFontMetricsF metrics(item.style().font(), &device);
                    // When the style wraps, each word only has to fit, since the line may break
                    // between words; otherwise the whole title must fit on one line.
                    const QStringList parts = item.style().wordWrap ? title.split(u' ', Qt::SkipEmptyParts)
                                                                    : QStringList{title};
                    for (const QString &part : parts)
                        QVERIFY2(metrics.horizontalAdvance(part) / dotsPerMm <= item.rect().width(),
                                 qPrintable(entry.name + QStringLiteral(": ") + part));
                    // Each box is checked against the earlier boxes of the same line; meeting edge
                    // to edge passes, overlapping does not.
                    for (const QRectF &box : std::as_const(boxes))
                        QVERIFY2(box.right() <= item.rect().left() || item.rect().right() <= box.left(),
                                 qPrintable(entry.name + QStringLiteral(": ") + title));
                    boxes.append(item.rect());
                }
            }
        }
    }

    // The establishment list's CSV opens with its column titles.
    void establishmentCsvTitleRow()
    {
        DemoModules modules;
        TqrpEstabSaude relatorio(modules.demo.conexao(), modules.reqInfo.Operadora());
        const PreparedReport report = relatorio.prepara();
        const ReportDocument document = ReportProducer::produce(report.definition, *report.rows);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        ReportCsvWriter::write(document, buffer);
        // The expected bytes are the UTF-8 byte order mark, the ten titles separated by ';', and a
        // CRLF.
        QVERIFY(buffer.data().startsWith("\xEF\xBB\xBF"
                                         "CPF/CNPJ;CNES;Nome/Razão Social;Tipo de Estab.;UF;Município;Contratação;"
                                         "Data Contrat.;Início Vínculo;Classificação do Estabelecimento\r\n"));
    }

    void nullColumnsPrintBlank()
    {
        DemoModules modules;
        // With the table emptied and a single row holding only its key, every printed column is
        // NULL, so the expected line is ten empty fields, nine commas.
        modules.demo.exec(QStringLiteral("DELETE FROM TB_Estab_Saude"));
        modules.demo.exec(QStringLiteral("INSERT INTO TB_Estab_Saude (ID_ESTB_SAUD) VALUES (1)"));
        TqrpEstabSaude relatorio(modules.demo.conexao(), modules.reqInfo.Operadora());
        QCOMPARE(csvLines(relatorio.prepara()), QStringList{QStringLiteral(",,,,,,,,,")});
    }

    void feeFilterKeepsOnlyFeesWithoutBeneficiaries()
    {
        DemoModules modules;
        // Fee 1 gets NULL and fee 2 gets 1, so the filter meets a NULL, a zero, a one and fee 3's
        // 15000.
        modules.demo.exec(QStringLiteral("UPDATE TB_TAXA SET QT_BENEFICIARIOS = NULL WHERE SEQ_TAXA = 1"));
        modules.demo.exec(QStringLiteral("UPDATE TB_TAXA SET QT_BENEFICIARIOS = 1 WHERE SEQ_TAXA = 2"));
        TqrpTaxasSemBenef relatorio(modules.demo.conexao(), modules.reqInfo.Operadora());
        relatorio.DefineSomenteSemBeneficiarios(true);
        relatorio.DefineOrdem(TqrpTaxasSemBenef::Ordem::NumeroDocumento);
        const QStringList lines = csvLines(relatorio.prepara());
        // Fee 1 (NULL) and the consolidated row (0) stay; fee 2 (1) and fee 3 (15000) go.
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines.at(0).startsWith(QStringLiteral("804980001017,")));
        QVERIFY(lines.at(1).startsWith(QStringLiteral("CONSOLIDADO,")));
        // The filter also changes the printed title.
        QVERIFY(plainText(relatorio.prepara()).contains(QStringLiteral("Relação de taxas sem quantidade de beneficiários informada")));
    }

    void sentPlansByModeAndList()
    {
        DemoModules modules;
        TqrpPlanosExportados enviados(modules.demo.conexao(), modules.reqInfo.Operadora());
        const QString sent = plainText(enviados.prepara());
        // Without a list, the demo has one sent plan, 452.112/99-9.
        QVERIFY(sent.contains(QStringLiteral("1  Plano")));
        QVERIFY(sent.contains(QStringLiteral("452.112/99-9")));
        QVERIFY(sent.contains(QStringLiteral("Verificação de Incorporação de Dados")));

        // The list {1, 2} holds no sent plan, so the count reads Nenhum Plano.
        enviados.DefineListaPlanos({1, 2});
        const QString none = plainText(enviados.prepara());
        QVERIFY(none.contains(QStringLiteral("Nenhum Plano")));

        TqrpPlanosExportados naoEnviados(modules.demo.conexao(), modules.reqInfo.Operadora());
        // In not-sent mode the list {18, 19} gives two rows, and the Protocolo Original column is
        // not printed.
        naoEnviados.DefineNaoEnviados(true);
        naoEnviados.DefineListaPlanos({18, 19});
        const QStringList lines = csvLines(naoEnviados.prepara());
        QCOMPARE(lines.size(), 2);
        QVERIFY(!plainText(naoEnviados.prepara()).contains(QStringLiteral("Protocolo Original")));
    }

    void splitProductCheckList_data()
    {
        QTest::addColumn<QStringList>("fixture");
        QTest::addColumn<QStringList>("expected");
        // Rows come by plan number and then split sequence, and sequence 0 is left out. In the
        // second row plan 32 is missing, 452101991 comes before the demo's 452116991, sequence 2
        // comes before 10, and codes 99 and NULL print as empty fields.
        QTest::newRow("demo") << QStringList{} << demoSplitProducts();
        // Added after the demo's products and out of order; codes without a description still list.
        QTest::newRow("by plan number then sequence")
            << QStringList{QStringLiteral("INSERT INTO TB_PLANOS (CD_OPER, SEQ_PLANO, NR_REG_PLANO, SQ_DESDOBRAMENTO, "
                                          "NM_PLANO, CD_ABRANGENCIA, CD_SEGMENTACAO, CD_TIPO_CONTRATO) VALUES "
                                          "('123455', 30, '452101991', 10, 'Produto Dez', 99, NULL, 99), "
                                          "('123455', 31, '452101991', 2, 'Produto Dois', 5, 4, 3), "
                                          "('123455', 32, '452101991', 0, 'Plano Original', 5, 4, 3)")}
            << QStringList{QStringLiteral("2,452.101/99-1,Produto Dois,Municipal,Odontológico,Coletivo por Adesão"),
                           QStringLiteral("10,452.101/99-1,Produto Dez,,,")}
                   + demoSplitProducts();
        // Deleting every split sequence above 0 leaves the list empty.
        QTest::newRow("no split product")
            << QStringList{QStringLiteral("DELETE FROM TB_PLANOS WHERE SQ_DESDOBRAMENTO > 0")} << QStringList{};
    }

    void splitProductCheckList()
    {
        QFETCH(QStringList, fixture);
        QFETCH(QStringList, expected);
        DemoModules modules;
        // The fixture runs before the report is built, so the report reads the changed data.
        for (const QString &sql : fixture)
            modules.demo.exec(sql);
        const TqrpConferenciaPlanos relatorio(modules.demo.conexao(), modules.reqInfo.Operadora());
        QCOMPARE(csvLines(relatorio.prepara()), expected);
        // Even without rows the page carries the title, the column headings and the operator.
        const QString text = plainText(relatorio.prepara());
        for (const QString &present : {QStringLiteral("Relatório de Conferência de Planos"),
                                       QStringLiteral("Segmentação Assistencial"), QStringLiteral("12345-5")})
            QVERIFY2(text.contains(present), qPrintable(present));
    }

    // The demo data file with the conciliation fixture, where the command line reads.
    void initTestCase()
    {
        TestFiles::copyInto(TestFiles::repositoryRoot() + QStringLiteral("/resources/demo/Requinfo.mdb"),
                            m_folder.path(), TDmConexao::nomeArquivoDados);
        TDmConexao conexao(m_folder.path());
        // The copy carries the data file name TDmConexao expects, so the program's --data-dir
        // finds it, and the fixture is added once for all fromTheCommandLine rows.
        QVERIFY(conexao.ConectaBase());
        for (const QString &sql : ConciliacaoDemo::fixture())
            conexao.ExecutaComando(sql);
    }

    void fromTheCommandLine_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("check list csv") << "TqrpConferenciaPlanos" << QStringList() << "csv" << QString()
                                        << demoSplitProducts();
        QList<ConciliacaoDemo::Relatorio> relatorios = ConciliacaoDemo::relatorios();
        // The demo's clause of kind 7, sent to the regulator.
        relatorios.append({QStringLiteral("TqrpDispContratuais"), QStringLiteral("Relação de Dispositivos Contratuais"),
                           {"Segmentação Assistencial,CG-SEG-006,Dispositivo Contratual já enviado à KDV,"
                            "Segmentação ambulatorial e hospitalar com obstetrícia,\"O plano garante a cobertura "
                            "ambulatorial e hospitalar com obstetrícia, compreendendo consultas, exames, internações "
                            "clínicas e cirúrgicas, partos e o atendimento ao recém-nascido nos primeiros 30 dias.\","
                            "Segmentação Assistencial: Ambulatorial + Hospitalar com Obstetrícia"}});
        for (const ConciliacaoDemo::Relatorio &relatorio : relatorios) {
            // Only the contractual clause list takes an argument, --kind 7, matching the
            // expectation appended above.
            const QStringList arguments = relatorio.nome == QLatin1String("TqrpDispContratuais")
                                              ? QStringList{QStringLiteral("--kind"), QStringLiteral("7")}
                                              : QStringList();
            // Every report gets one row per format, with qrp being the saved report that is later
            // loaded with ReportFile.
            for (const char *format : {"pdf", "html", "txt", "csv", "qrp"})
                QTest::addRow("%s %s", qPrintable(relatorio.nome), format)
                    << relatorio.nome << arguments << QString::fromLatin1(format) << relatorio.titulo
                    << relatorio.linhas;
        }
    }

    // CSV, and a saved report read back, give every row and sub-list row; the other formats give the
    // title and each row's first column in order.
    void fromTheCommandLine()
    {
        QFETCH(QString, report);
        QFETCH(QStringList, arguments);
        QFETCH(QString, format);
        QFETCH(QString, title);
        QFETCH(QStringList, expected);
        if (format == QLatin1String("pdf") && QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        // Each row writes to its own file in the shared folder, named by report and format.
        const QString out = m_folder.filePath(report + QLatin1Char('.') + format);
        const CliProcess::Run run =
            CliProcess::cli(QStringList{QStringLiteral("--data-dir"), m_folder.path(), QStringLiteral("report"), report}
                            + arguments + QStringList{QStringLiteral("--format"), format, QStringLiteral("--out"), out});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // A saved report is loaded and written as CSV, so every row and sub-list row can be
        // compared.
        if (format == QLatin1String("qrp")) {
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            ReportCsvWriter::write(ReportFile::load(out), buffer);
            QCOMPARE(withoutTitles(csvLines(buffer.data()), expected), expected);
            return;
        }
        const QString text = textOf(format, out);
        if (format == QLatin1String("csv")) {
            QCOMPARE(withoutTitles(csvLines(text.toUtf8()), expected), expected);
            return;
        }
        // For pdf, html and txt only the title and each expected line's first field are searched.
        // at moves past each match, so the fields must appear in the expected order.
        QVERIFY2(text.contains(title), qPrintable(text.left(500)));
        qsizetype at = 0;
        for (const QString &line : expected) {
            const QString first = line.section(QLatin1Char(','), 0, 0);
            at = text.indexOf(first, at);
            QVERIFY2(at >= 0, qPrintable(first));
            at += first.size();
        }
    }

    void notesPerPlanLeaveOutTheRegisteredPlanOfASplitRegistration_data()
    {
        QTest::addColumn<QStringList>("fixture");
        QTest::addColumn<QList<int>>("plans");
        // tie links note 1 to a plan, and the expected list holds the SEQ_PLANO values the
        // notes-per-plan rows give, in order.
        const auto tie = [](int seqPlano, const char *nrRegPlano) {
            return QStringLiteral("INSERT INTO RL_PLANOS_NOTA_TECNICA (CD_OPER, SEQ_PLANO, NR_REG_PLANO, CD_NOTA, "
                                  "LG_ALTERA) VALUES ('123455', %1, '%2', 1, 'S')")
                .arg(seqPlano)
                .arg(QLatin1String(nrRegPlano));
        };
        QTest::newRow("demo") << QStringList{} << QList<int>{1, 7, 12, 18};
        QTest::newRow("registered plan, registration not split")
            << QStringList{tie(2, "452102999")} << QList<int>{1, 2, 7, 12, 18};
        // Plan 16 is the registered plan of the split 452116991, so tying it changes nothing,
        // while plan 19, another product of that registration, is listed once tied.
        QTest::newRow("registered plan, registration split")
            << QStringList{tie(16, "452116991")} << QList<int>{1, 7, 12, 18};
        QTest::newRow("another split product") << QStringList{tie(19, "452116991")} << QList<int>{1, 7, 12, 18, 19};
        // With SQ_DESDOBRAMENTO set to 0, plan 3 is listed once tied.
        QTest::newRow("split sequence 0 is set")
            << QStringList{QStringLiteral("UPDATE TB_PLANOS SET SQ_DESDOBRAMENTO = 0 WHERE SEQ_PLANO = 3"),
                           tie(3, "452103997")}
            << QList<int>{1, 3, 7, 12, 18};
        // Once plans 18 and 19 are deleted, the tied plan 16 is listed, and 18 drops out of the
        // list.
        QTest::newRow("split products gone")
            << QStringList{QStringLiteral("DELETE FROM TB_PLANOS WHERE SEQ_PLANO IN (18, 19)"), tie(16, "452116991")}
            << QList<int>{1, 7, 12, 16};
    }

    void notesPerPlanLeaveOutTheRegisteredPlanOfASplitRegistration()
    {
        QFETCH(QStringList, fixture);
        QFETCH(QList<int>, plans);
        DemoModules modules;
        for (const QString &sql : fixture)
            modules.demo.exec(sql);
        // The rows are read straight from the prepared result set, in the order the report's query
        // gives.
        PreparedReport report = TqrpNotasPlano(modules.demo.conexao(), modules.reqInfo.Operadora()).prepara();
        QList<int> listed;
        while (report.rows->next())
            listed << report.rows->value(QStringLiteral("SEQ_PLANO")).toInt();
        QCOMPARE(listed, plans);
    }

    void clauseListByKindAndOrder_data()
    {
        QTest::addColumn<std::optional<int>>("kind");
        QTest::addColumn<TqrpDispContratuais::Ordem>("order");
        QTest::addColumn<QStringList>("codes");
        const auto porCodigo = TqrpDispContratuais::Ordem::CodigoIdentificacao;
        const auto porTexto = TqrpDispContratuais::Ordem::IdentificacaoTexto;
        // The two orders differ only in where KDV-PUB-0021 falls.
        QTest::newRow("every kind by code")
            << std::optional<int>() << porCodigo
            << QStringList{"CG-ABR-003", "CG-ACO-C", "CG-CAR-001", "CG-FE-002", "CG-MR-001", "CG-SEG-006", "CG-TC-001",
                           "KDV-PUB-0021"};
        QTest::newRow("every kind by identification text")
            << std::optional<int>() << porTexto
            << QStringList{"CG-ABR-003", "CG-ACO-C", "CG-CAR-001", "CG-FE-002", "KDV-PUB-0021", "CG-MR-001", "CG-SEG-006",
                           "CG-TC-001"};
        // Kind 7 has only CG-SEG-006, and kind 1 has no clause.
        QTest::newRow("one kind") << std::optional<int>(7) << porCodigo << QStringList{"CG-SEG-006"};
        QTest::newRow("a kind without clauses") << std::optional<int>(1) << porTexto << QStringList{};
    }

    // Another operator's clause, first in either order, is never listed.
    void clauseListByKindAndOrder()
    {
        QFETCH(std::optional<int>, kind);
        QFETCH(TqrpDispContratuais::Ordem, order);
        QFETCH(QStringList, codes);
        DemoModules modules;
        // Clause 50 belongs to operator 999999 with a code that would sort first, and no expected
        // list contains it.
        modules.demo.exec(QStringLiteral(
            "INSERT INTO TB_CLAUSULA_OPERADORA (CD_CLAUSULA_OPERADORA, CD_OPER, CD_TIPO_CLAUSULA, "
            "DE_CLAUSULA_OPERADORA, TX_CLAUSULA_OPERADORA, CD_IDENTIFICACAO_TEXTO) "
            "VALUES (50, '999999', 7, 'Aaa de outra operadora', 'Texto', 'AAA-OUTRA')"));
        TdmLookup lookup(modules.demo.conexao());
        TqrpDispContratuais relatorio(modules.demo.conexao(), modules.reqInfo, lookup);
        // An empty optional lists every kind.
        relatorio.DefineTema(kind);
        relatorio.DefineOrdem(order);
        PreparedReport report = relatorio.prepara();
        QStringList listed;
        while (report.rows->next())
            listed << report.rows->value(QStringLiteral("CD_IDENTIFICACAO_TEXTO")).toString();
        QCOMPARE(listed, codes);
    }

    void clauseComplementaryLine_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("line");
        // Each row stores one value in one column for a clause of the given kind, and the last CSV
        // field is the line naming it: kind 6 with contract type 3 prints "Tipo Contratação:
        // Coletivo por Adesão".
        QTest::newRow("contract type") << 6 << "CD_TIPO_CONTRATO" << QVariant(3) << "Tipo Contratação: Coletivo por Adesão";
        QTest::newRow("segmentation") << 7 << "CD_SEGMENTACAO" << QVariant(1) << "Segmentação Assistencial: Ambulatorial";
        QTest::newRow("coverage area") << 8 << "CD_ABRANGENCIA" << QVariant(1) << "Área Geográfica de Abrangência: Nacional";
        QTest::newRow("accommodation") << 9 << "CD_PADRAO_ACOMODACAO" << QVariant("I")
                                       << "Padrão de Acomodação em Internação: Individual";
        QTest::newRow("age bands") << 19 << "CD_FAIXA_ETARIA" << QVariant("1")
                                   << "Faixas Etárias: Antes da vigência da RN 63/03";
        QTest::newRow("additional coverage") << 30 << "CD_COBERTURA_ADICIONAL" << QVariant("S")
                                             << "Serviços e Coberturas Adicionais: Sim";
        QTest::newRow("form of access") << 15 << "CD_FORMA_ACESSO" << QVariant("N") << "Forma de Acesso: Não";
        QTest::newRow("moderating factor") << 16 << "CD_FATOR_MODERADOR" << QVariant("A") << "Fator Moderador: Ambos";
        // Kind 21 with a financing type and kind 4 with a segmentation both leave the last field
        // empty.
        QTest::newRow("financing type prints none") << 21 << "CD_TIPO_FINANC" << QVariant(1) << "";
        QTest::newRow("kind varying by nothing") << 4 << "CD_SEGMENTACAO" << QVariant(1) << "";
        // Kind 99 is added varying by both; segmentation comes first.
        QTest::newRow("first flag wins") << 99 << "CD_SEGMENTACAO" << QVariant(2)
                                         << "Segmentação Assistencial: Hospitalar com Obstetrícia";
    }

    void clauseComplementaryLine()
    {
        QFETCH(int, kind);
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(QString, line);
        DemoModules modules;
        // The existing clauses are removed, so the report lists only the one inserted below.
        modules.demo.exec(QStringLiteral("DELETE FROM TB_CLAUSULA_OPERADORA"));
        modules.demo.exec(QStringLiteral("INSERT INTO TA_TIPO_CLAUSULA (CD_TIPO_CLAUSULA, DE_TIPO_CLAUSULA, "
                                         "LG_SEGMENTACAO, LG_FATOR_MODERADOR) VALUES (99, 'Duplo', 'S', 'S')"));
        // The column name goes into the SQL text, while kind and value are bound as parameters.
        modules.demo.exec(QStringLiteral("INSERT INTO TB_CLAUSULA_OPERADORA (CD_CLAUSULA_OPERADORA, CD_OPER, "
                                         "CD_TIPO_CLAUSULA, CD_IDENTIFICACAO_TEXTO, %1) "
                                         "VALUES (1, '123455', ?, 'X-1', ?)")
                              .arg(column),
                          {kind, value});
        TdmLookup lookup(modules.demo.conexao());
        const QStringList lines = csvLines(TqrpDispContratuais(modules.demo.conexao(), modules.reqInfo, lookup).prepara());
        QCOMPARE(lines.size(), 1);
        // section(',', -1) takes the last field, and since none of the expected lines holds a
        // comma, that field is the whole line.
        QCOMPARE(lines.first().section(QLatin1Char(','), -1), line);
    }

    void closingQuestionIsSingularOrPlural()
    {
        DemoModules modules;
        ScriptedPrompter prompter;
        // The prompter answers with the queued value, and PerguntaVisualizar returns true for Yes.
        prompter.answers.enqueue(Prompter::Yes);
        // The demo has eight plans pending, so the question uses the plural forms.
        TqrpPlanosNaoAdequados oito(modules.plano, modules.reqInfo.Operadora());
        QVERIFY(oito.PerguntaVisualizar());
        QCOMPARE(prompter.messages.last().text, QStringLiteral("Existem 8 planos com pendências de adequação.\r\r"
                                                               "Deseja ver a relação de planos não adequados?"));
        // Marking every plan but plan 1 as processed leaves one pending plan and the singular
        // question.
        modules.demo.exec(QStringLiteral("UPDATE TA_CONTROLE_LOTE SET LG_REG_PROC = 'S' WHERE SEQ_PLANO <> 1"));
        prompter.answers.enqueue(Prompter::No);
        TqrpPlanosNaoAdequados um(modules.plano, modules.reqInfo.Operadora());
        QVERIFY(!um.PerguntaVisualizar());
        QCOMPARE(prompter.messages.last().text,
                 QStringLiteral("Existe 1 plano com pendências de adequação.\r\rDeseja ver o plano não adequado?"));
        // With no plan pending, PerguntaVisualizar returns false without asking, so the message
        // count stays the same.
        modules.demo.exec(QStringLiteral("UPDATE TA_CONTROLE_LOTE SET LG_REG_PROC = 'S'"));
        const qsizetype asked = prompter.messages.size();
        QVERIFY(!TqrpPlanosNaoAdequados(modules.plano, modules.reqInfo.Operadora()).PerguntaVisualizar());
        QCOMPARE(prompter.messages.size(), asked);
    }

private:
    // Holds the data file copied by initTestCase and the command-line outputs, and lives as long
    // as the test object, so every fromTheCommandLine row finds them.
    QTemporaryDir m_folder;
};

QTEST_MAIN(TestCatalog)
#include "tst_catalog.moc"
