#include "ContextoAdequacao.h"

ContextoAdequacao &ContextoAdequacao::atual()
{
    static ContextoAdequacao contexto;
    return contexto;
}

QString ContextoAdequacao::autogestaoDe(const QString &classificacao)
{
    return classificacao == QStringLiteral("Autogestão") ? QStringLiteral("S") : QStringLiteral("N");
}
