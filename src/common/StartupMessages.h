#pragma once

#include <QString>

// The two texts that stop the start-up: no data file, or a data file that is not current.
class StartupMessages {
public:
    // directory as shown to the user, with its trailing separator.
    static QString arquivoAusente(const QString &directory);
    static QString arquivoNaoAtualizado(const QString &directory);
};
