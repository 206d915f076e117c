#pragma once

#include <functional>

#include <QVariantMap>

#include "TDmPlanoNota.h"

class TDmConexao;
class TDmPlano;

// The conciliation window's four actions without their widgets: each tie or untie is its own
// transaction, and a sent plan neither gains nor loses ties.
class ConciliacaoNota {
public:
    ConciliacaoNota(TDmConexao &conexao, const TDmPlano &plano, TDmPlanoNota &planoNota);

    // "Adiciona a nota a seleção": plano is a row of the plan list (its keys and SQ_DESDOBRAMENTO),
    // nota a row of the available notes (CD_NOTA and NR_REG_PLANO_NTA). True when tied.
    bool AdicionaNota(const QVariantMap &plano, const QVariantMap &nota);
    // "Adiciona o plano a seleção": the plan takes the note with its own split sequence.
    bool AdicionaPlano(const TDmPlanoNota::ChavePlano &plano, int cdNota);
    // "Retira a nota da seleção" and "Retira o plano da seleção": vinculo is a row of the ties.
    bool Retira(const QVariantMap &vinculo);

private:
    bool planoEnviado(int seqPlano) const;
    // Commits when the operation answers true; rolls back when it refuses or throws.
    bool emTransacao(const std::function<bool()> &operacao);
    bool vincula(const TDmPlanoNota::ChavePlano &plano, int sqDesdobramento, int cdNota);

    TDmConexao &m_conexao;
    const TDmPlano &m_plano;
    TDmPlanoNota &m_planoNota;
};
