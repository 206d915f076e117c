#pragma once

#include <QSqlDatabase>
#include <QString>

#include "platform/Progress.h"
#include "submission/ProblemasArquivo.h"

// Checks a submission file as it is on disk, independently of how it was written: its lines'
// order, length, line ends and encoding, every field against its format, the trailer counters
// against the lines present, the operator code against the file name and, given the data file,
// the plans and establishments against it.
class ValidacaoArquivoEnvio {
public:
    struct Resultado {
        ProblemasArquivo problemas;
        qint64 linhas = 0;
        qint64 planos = 0;

        bool valido() const { return problemas.vazio(); }
    };

    // dados: the data file to compare with; an invalid one leaves that part out. Throws
    // QelmError when the file cannot be read.
    static Resultado Valida(const QString &caminho, const QSqlDatabase &dados = QSqlDatabase(),
                            const ProgressCallback &progresso = {});
};
