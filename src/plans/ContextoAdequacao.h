#pragma once

#include <QString>

// The adaptation state shared by the plan windows for the whole run.
struct ContextoAdequacao {
    QString OperadoraAutogestao = QStringLiteral("N"); // "S" or "N"

    static ContextoAdequacao &atual();

    // "S" exactly when the operator's classification is "Autogestão".
    static QString autogestaoDe(const QString &classificacao);
};
