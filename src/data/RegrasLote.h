#pragma once

#include <QString>

class TDmConexao;

// Set by LoteExigeEstabelecimento: whether the plan it looked at has any establishment linked.
extern bool PlanoTemEstabelecimento;

// Lots whose plans need at least one linked establishment; for those it also looks up whether
// the plan numbered nrRegPlano has one (PlanoTemEstabelecimento).
bool LoteExigeEstabelecimento(int codigoLote, const QString &nrRegPlano, TDmConexao &conexao);
