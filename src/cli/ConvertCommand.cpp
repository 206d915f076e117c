/*
 * Converts an Access file into a new data file from the command line, after checking that the
 * source exists and is a Jet database, with a progress bar on the terminal.
 */
#include "ConvertCommand.h"

#include <QDir>

#include "ConsoleProgress.h"
#include "data/AccessConverter.h"
#include "platform/DataFileFormat.h"
#include "platform/QelmError.h"

int ConvertCommand::run()
{
    if (m_arguments.size() != 2) {
        printError(QStringLiteral("uso: qelm-cli convert ORIGEM.mdb DESTINO"));
        return Failed;
    }
    const QString source = m_arguments.at(0);
    const QString target = m_arguments.at(1);
    // Only the Jet format goes on; a missing file gets its own message, and every other format is
    // refused.
    switch (DataFileFormat::detect(source)) {
    case DataFileFormat::Jet:
        break;
    case DataFileFormat::Missing:
        printError(QStringLiteral("O arquivo %1 não existe.").arg(QDir::toNativeSeparators(source)));
        return Failed;
    default:
        printError(QStringLiteral("O arquivo %1 não é um banco de dados Access.")
                       .arg(QDir::toNativeSeparators(source)));
        return Failed;
    }
    try {
        // The progress object lives only inside the try, so the bar's line is ended before either
        // message below is printed.
        ConsoleProgress progress(QStringLiteral("Convertendo"));
        AccessConverter::convert(source, target, AccessConverter::Existing::Refuse, progress.callback());
    } catch (const QelmError &error) {
        printError(error.text());
        return Failed;
    }
    printOut(QStringLiteral("Arquivo convertido: %1").arg(QDir::toNativeSeparators(target)));
    return Ok;
}
