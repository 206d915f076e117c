#pragma once

#include <QMap>

#include "CliCommand.h"

// report --list | report NAME [options] (--format pdf|html|txt|csv|qrp --out FILE | --preview)
class ReportCommand : public CliCommand {
public:
    using CliCommand::CliCommand;
    int run() override;

    // Whether the command line asks for the preview window (the program then needs a windowing platform).
    static bool wantsPreview(const QStringList &arguments);

private:
    struct Request {
        QString report;
        QString format;
        QString out;
        bool preview = false;
        QMap<QString, QString> options;
    };

    int list() const;
    // Fills request from the arguments; prints the problem and answers false on bad usage.
    bool parse(Request &request) const;
    int produce(const Request &request) const;
};
