/*
 * Produces the reports of ReportCatalog. --list prints each entry with its options. Otherwise
 * parse turns the arguments into a Request, and produce opens the data modules and prepares the
 * report. produce then either shows the preview window or streams the report's pages into a sink
 * for the chosen format and commits the output file. A QelmError thrown in produce is printed and
 * ends the run with Failed.
 */
#include "ReportCommand.h"

#include <algorithm>
#include <memory>

#include <QDir>
#include <QMap>

#include "app/ModulosDados.h"
#include "widgets/DialogPrompter.h"
#include "platform/QelmError.h"
#include "reports/ReportCatalog.h"
#include "reports/engine/ReportOutputFile.h"
#include "reports/engine/ReportPageSinks.h"
#include "reports/engine/ReportProducer.h"
#include "reports/ui/ReportPreview.h"

namespace {

const QString kUsage = QStringLiteral("uso: qelm-cli [--data-dir PASTA] report --list\n"
                                      "     qelm-cli [--data-dir PASTA] report NOME [opções] "
                                      "(--format pdf|html|txt|csv|qrp --out ARQUIVO | --preview)");

} // namespace

int ReportCommand::list() const
{
    // Each entry is printed on one line, with its options indented beneath it and each option's
    // value name after it when there is one.
    for (const auto &entry : ReportCatalog::entries()) {
        printOut(QStringLiteral("%1 - %2").arg(entry.name, entry.title));
        for (const auto &option : entry.options)
            printOut(QStringLiteral("    --%1%2  %3")
                         .arg(option.name,
                              option.valueName.isEmpty() ? QString() : QLatin1Char(' ') + option.valueName,
                              option.description));
    }
    return Ok;
}

bool ReportCommand::wantsPreview(const QStringList &arguments)
{
    // Looks at the whole command line, so it can be asked before any command object exists.
    // "report" and "--preview" anywhere in it count.
    return arguments.contains(QStringLiteral("report")) && arguments.contains(QStringLiteral("--preview"));
}

bool ReportCommand::parse(Request &request) const
{
    // The first argument is the report name; run has already refused an empty list or a leading
    // option.
    const ReportCatalog::Entry *entry = ReportCatalog::entry(m_arguments.first());
    if (!entry) {
        printError(QStringLiteral("Relatório desconhecido: %1 (veja qelm-cli report --list)\n%2")
                       .arg(m_arguments.first(), kUsage));
        return false;
    }
    request.report = entry->name;
    for (int i = 1; i < m_arguments.size(); ++i) {
        const QString argument = m_arguments.at(i);
        // mid(2) strips the leading "--". An argument without it gets a meaningless name, but it
        // is refused just below.
        const QString name = argument.mid(2);
        const auto option = std::find_if(entry->options.begin(), entry->options.end(),
                                         [&](const ReportCatalog::Option &o) { return o.name == name; });
        const bool general = name == QLatin1String("format") || name == QLatin1String("out");
        // format and out always take a value. A catalog option takes one only when it has a
        // valueName, and valueless options are stored as "1".
        const bool takesValue = general || (option != entry->options.end() && !option->valueName.isEmpty());
        if (!argument.startsWith(QLatin1String("--")) ||
            (option == entry->options.end() && !general && name != QLatin1String("preview")) ||
            (takesValue && i + 1 >= m_arguments.size())) {
            printError(QStringLiteral("Opção inválida para %1: %2\n%3").arg(entry->name, argument, kUsage));
            return false;
        }
        // ++i consumes the value, so the loop skips it. For "--format pdf --out a.pdf", i is 1 for
        // format, then 3 for out.
        const QString value = takesValue ? m_arguments.at(++i) : QStringLiteral("1");
        if (name == QLatin1String("format"))
            request.format = value;
        else if (name == QLatin1String("out"))
            request.out = value;
        else if (name == QLatin1String("preview"))
            request.preview = true;
        else
            request.options.insert(name, value);
    }
    static const QStringList formats{QStringLiteral("pdf"), QStringLiteral("html"), QStringLiteral("txt"),
                                     QStringLiteral("csv"), QStringLiteral("qrp")};
    // With --preview, format and out are not checked. Otherwise both must be given, and the format
    // must be one of the five listed.
    if (!request.preview && (!formats.contains(request.format) || request.out.isEmpty())) {
        printError(QStringLiteral("Informe --format pdf|html|txt|csv|qrp e --out ARQUIVO, ou --preview.\n") +
                   kUsage);
        return false;
    }
    return true;
}

int ReportCommand::run()
{
    // --list is honoured only when it is the sole argument.
    if (m_arguments == QStringList{QStringLiteral("--list")})
        return list();
    if (m_arguments.isEmpty() || m_arguments.first().startsWith(QLatin1String("--"))) {
        printError(kUsage);
        return Failed;
    }
    Request request;
    if (!parse(request))
        return Failed;
    try {
        return produce(request);
    } catch (const QelmError &error) {
        printFailure(error);
        return Failed;
    }
}

int ReportCommand::produce(const Request &request) const
{
    const std::unique_ptr<ModulosDados> modulos = abreModulos();
    // A null module set ends with FoundErrors here, while a thrown QelmError ends with Failed in
    // run.
    if (!modulos)
        return FoundErrors;
    ReportServices services = modulos->servicos();
    PreparedReport report = ReportCatalog::prepare(request.report, request.options, services);
    if (request.preview) {
        DialogPrompter prompter;
        // The dialog prompter is installed only while the preview window is shown, and cleared
        // afterwards.
        Prompter::install(&prompter);
        ReportPreview::show(report.definition, *report.rows);
        Prompter::install(nullptr);
        return Ok;
    }

    ReportOutputFile file(request.out);
    const std::unique_ptr<ReportPageSink> sink = ReportPageSinks::create(
        request.format, file.device(), request.out, report.definition.title, report.definition.orientation);
    ReportProducer producer(report.definition, *report.rows);
    // Each page goes to the sink as soon as it is produced. The empty loop drives production until
    // produceNextPage answers false.
    producer.streamPagesTo([&](const ReportPage &page) { sink->addPage(page); });
    while (producer.produceNextPage()) {
    }
    // The sink is finished before the file is committed; an exception thrown earlier skips both.
    sink->finish();
    file.commit();
    printOut(QStringLiteral("%1: %2 página(s) em %3")
                 .arg(request.report)
                 .arg(producer.pageCount())
                 .arg(QDir::toNativeSeparators(request.out)));
    return Ok;
}
