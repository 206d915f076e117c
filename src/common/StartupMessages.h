#pragma once

#include <QString>

// The texts that stop the start-up: no data file, a data file that is not current, in use by another
// program or damaged.
class StartupMessages {
public:
    // directory as shown to the user, with its trailing separator.
    static QString arquivoAusente(const QString &directory);
    static QString arquivoNaoAtualizado(const QString &directory);
    // program, pid and host name the holder as its lock file names it; empty when unknown.
    static QString arquivoEmUso(const QString &directory, const QString &program, qint64 pid,
                                const QString &host);
    static QString travaImpossivel(const QString &directory);
    // The lock could not be written for a reason of the disk, worded by DiskFailure.
    static QString travaSemDisco(const QString &reason);
    // hasBackup: "Requinfo.bkp" lies beside the data file.
    static QString arquivoDanificado(const QString &directory, bool hasBackup);
};
