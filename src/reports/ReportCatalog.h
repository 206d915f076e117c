#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include "PreparedReport.h"
#include "ReportServices.h"

// Every report the program can produce, by its class name, with the set-up options each takes;
// what qelm-cli report lists and prepares.
class ReportCatalog {
public:
    struct Option {
        QString name;        // without the leading "--"
        QString valueName;   // empty for a switch
        QString description;
    };
    struct Entry {
        QString name;
        QString title;
        QList<Option> options;
    };

    static const QList<Entry> &entries();
    static const Entry *entry(const QString &name);
    // Throws QelmError for an unknown report or option, or a bad option value.
    static PreparedReport prepare(const QString &name, const QMap<QString, QString> &options, ReportServices &services);
};
