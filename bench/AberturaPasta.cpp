/*
 * Opens a data folder into a full set of data modules for the benchmark jobs and picks which plan
 * they load. The modules are created only after the connection succeeds; otherwise nothing is
 * returned.
 */
#include "AberturaPasta.h"

#include "app/ModulosDados.h"
#include "data/TDmConexao.h"
#include "data/modules/SqlRows.h"

std::unique_ptr<ModulosDados> AbrePasta(const QString &pasta)
{
    auto modulos = std::make_unique<ModulosDados>();
    modulos->conexao = std::make_unique<TDmConexao>(pasta);
    if (!modulos->conexao->ConectaBase())
        return nullptr;
    modulos->criaModulos();
    return modulos;
}

QVariant MaiorPlano(const ModulosDados &modulos)
{
    // Links from both tables are counted together; a tie in count goes to the lowest SEQ_PLANO.
    return SqlRows::value(modulos.conexao->ADOConnection(),
                          QStringLiteral("SELECT SEQ_PLANO FROM (SELECT SEQ_PLANO FROM RL_PLANOS_MUNICIPIO UNION ALL "
                                         "SELECT SEQ_PLANO FROM RL_PLANOS_ESTAB_SAUDE) GROUP BY SEQ_PLANO "
                                         "ORDER BY COUNT(*) DESC, SEQ_PLANO LIMIT 1"));
}
