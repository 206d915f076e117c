#pragma once

#include <QString>
#include <QStringList>

// qelm-cli run as its own process, to its end, the way a user or a script runs it.
namespace CliProcess {

struct Run {
    int exitCode = -1; // -1 when it did not end by itself
    QString out;
    QString err;
};

Run cli(const QStringList &arguments);

} // namespace CliProcess
