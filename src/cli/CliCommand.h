#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QString>
#include <QStringList>

class QelmError;
struct ModulosDados;

// What every qelm-cli command shares: its arguments, the data directory and the exit codes.
class CliCommand {
public:
    enum ExitCode { Ok = 0, FoundErrors = 1, Failed = 2 };

    CliCommand(const QStringList &arguments, const QString &dataDirectory)
        : m_arguments(arguments), m_dataDirectory(dataDirectory)
    {
    }
    virtual ~CliCommand() = default;
    virtual int run() = 0;

    static void printOut(const QString &text);
    // Messages keep the program's "\r" line breaks; the terminal wants "\n".
    static void printError(const QString &text);
    // A database failure in Portuguese, any other failure as it came.
    static void printFailure(const QelmError &error);

protected:
    // The data folder opened as the program's start-up opens it; nothing, with the message printed,
    // when the data file is not current. Throws QelmError when it cannot be opened.
    std::unique_ptr<ModulosDados> abreModulos() const;
    // Runs job on the modules of abreModulos: FoundErrors when the data file is not current, Failed
    // with the message when anything throws QelmError.
    int comModulos(const std::function<int(ModulosDados &)> &job) const;
    // The value after option (removed with it); nothing when absent, an empty text when it lacks a value.
    std::optional<QString> takeOption(const QString &option);
    bool takeFlag(const QString &flag) { return m_arguments.removeAll(flag) > 0; }
    // The registration numbers of a "NR[,NR...]" value, each reduced to its digits (masks allowed).
    static QStringList registros(const QString &lista);

    QStringList m_arguments;
    QString m_dataDirectory;
};
