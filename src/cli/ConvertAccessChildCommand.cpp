/*
 * The child-process side of an Access conversion: writes the tables from the source into the
 * target and reports to the parent through prefixed lines on standard output, one per progress
 * step and one for a failure.
 */
#include "ConvertAccessChildCommand.h"

#include <cstdio>

#include "data/AccessConversionProcess.h"
#include "data/AccessConverter.h"
#include "platform/QelmError.h"

namespace {

void answer(const char *prefix, const QByteArray &value)
{
    std::fputs(prefix, stdout);
    std::fwrite(value.constData(), 1, size_t(value.size()), stdout);
    std::fputc('\n', stdout);
    // Each answer is flushed at once so the parent can read it while the conversion is still
    // running.
    std::fflush(stdout);
}

} // namespace

int ConvertAccessChildCommand::run()
{
    // A wrong argument count fails without printing anything.
    if (m_arguments.size() != 2)
        return Failed;
    try {
        AccessConverter::writeTables(m_arguments.at(0), m_arguments.at(1), [](int percent) {
            answer(AccessConversionProcess::ProgressPrefix, QByteArray::number(percent));
        });
    } catch (const QelmError &error) {
        // The error text is sent as Base64 of its UTF-8, so line breaks in the message cannot
        // split the one-line answer.
        answer(AccessConversionProcess::ErrorPrefix, error.text().toUtf8().toBase64());
        return Failed;
    }
    return Ok;
}
