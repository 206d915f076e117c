/*
 * Tells whether a lot code needs a linked establishment and, for those lots only, records in a
 * global whether the plan has any link row.
 */
#include "RegrasLote.h"

#include <QSet>
#include <QSqlQuery>

#include "data/TDmConexao.h"

bool PlanoTemEstabelecimento = false;

bool LoteExigeEstabelecimento(int codigoLote, const QString &nrRegPlano, TDmConexao &conexao)
{
    static const QSet<int> lotes{2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 29, 30, 32, 34};
    // Reset first, so a lot outside the set leaves it false.
    PlanoTemEstabelecimento = false;
    if (!lotes.contains(codigoLote))
        return false;
    QSqlQuery &vinculos = conexao.AbreConsulta(
        QStringLiteral("Select * From RL_Planos_Estab_Saude Where NR_REG_PLANO = ? LIMIT 1"), {nrRegPlano});
    PlanoTemEstabelecimento = vinculos.next();
    vinculos.finish();
    return true;
}
