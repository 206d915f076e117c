#pragma once

class TDmConexao;
class TdmInfoPlano;
struct PlanoEmEdicao;

// Whether a plan confirmed in the plan-information window is consistent (LG_CONSISTENTE), judged on
// the values the window holds, not yet written.
class ConsistenciaPlano {
public:
    ConsistenciaPlano(TDmConexao &conexao, const TdmInfoPlano &dmInfoPlano);

    // areaComProblema: the coverage-area rule check reported something for the plan.
    bool Consistente(const PlanoEmEdicao &plano, bool areaComProblema) const;
    // A marketed ordinary plan needs a technical note unless its kind exempts it.
    bool FaltaNotaTecnica(const PlanoEmEdicao &plano) const;

private:
    bool faltaBeneficiarios(const PlanoEmEdicao &plano) const;
    bool redeInsuficiente(const PlanoEmEdicao &plano) const;

    TDmConexao &m_conexao;
    const TdmInfoPlano &m_dmInfoPlano;
};
