#pragma once

#include <memory>

#include <QString>
#include <QVariant>

struct ModulosDados;

// The folder opened as the program's start-up opens it; nothing when the data file is not current.
std::unique_ptr<ModulosDados> AbrePasta(const QString &pasta);

// The plan with the most municipality and network links, which the plan-information jobs load;
// null when no plan has any.
QVariant MaiorPlano(const ModulosDados &modulos);
