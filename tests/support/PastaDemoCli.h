#pragma once

#include <QTemporaryDir>

#include "support/CliProcess.h"

// A demo folder made by qelm-cli demo, with the commands run against it.
struct PastaDemoCli {
    QTemporaryDir dir;
    QString pasta = dir.filePath(QStringLiteral("demo"));

    PastaDemoCli()
    {
        if (CliProcess::cli({QStringLiteral("demo"), pasta}).exitCode != 0)
            qFatal("qelm-cli demo failed");
    }
    CliProcess::Run run(const QStringList &argumentos) const
    {
        return CliProcess::cli(QStringList{QStringLiteral("--data-dir"), pasta} + argumentos);
    }
};
