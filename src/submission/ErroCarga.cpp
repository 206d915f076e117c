/*
 * Builds the two pseudo-plans, whose negative numbers keep them apart from real plans.
 */
#include "ErroCarga.h"

PlanoDoErro PlanoDoErro::todosOsPlanos()
{
    return {-2, QStringLiteral("TODOS OS PLANOS"), -2, -2, -2, QString()};
}

PlanoDoErro PlanoDoErro::naoAdequados()
{
    return {-1, QStringLiteral("PLANOS NÃO ADEQUADOS"), -1, -1, -1, QString()};
}
