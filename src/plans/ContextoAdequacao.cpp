/*
 * Keeps one process-wide adjustment context in a function-local static, together with helpers that
 * build option text and read codes back from its leading characters.
 */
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

void ContextoAdequacao::cancela()
{
    SegmentacaoAnterior = 0;
    ContratacaoAnterior = 0;
    SoSegmentacao = false;
    SoContratacao = false;
    AlteraContratacao = false;
    AlteraAbrangencia = false;
    Cancelado = QStringLiteral("S");
}

// The segmentation code is read from the first two characters, trimmed, so "12 ..." gives 12 and
// "3 ..." gives 3. Text that is not numeric gives 0.
int ContextoAdequacao::codigoSegmentacao(const QString &opcao)
{
    return opcao.left(2).trimmed().toInt();
}

int ContextoAdequacao::codigoContrato(const QString &opcao)
{
    return opcao.left(1).toInt();
}

int ContextoAdequacao::codigoAbrangencia(const QString &opcao)
{
    return opcao.left(1).toInt();
}

// The inverse of the parsers: opcao(3, "X") gives "3 X".
QString ContextoAdequacao::opcao(int codigo, const QString &descricao)
{
    return QString::number(codigo) + QLatin1Char(' ') + descricao;
}
