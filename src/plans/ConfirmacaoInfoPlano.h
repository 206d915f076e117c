#pragma once

#include <QDate>
#include <QString>

#include "plans/ValidacaoInfoPlano.h"

class CriticaAreaAtuacao;
class TDMReqInfo;
class TDmConexao;
class TdmInfoPlano;
struct PlanoEmEdicao;

// "Confirmar" of the plan-information window: the checks, warnings and question in the order the
// user meets them, the region and consistency, and the write.
class ConfirmacaoInfoPlano {
public:
    enum class Resultado {
        Gravado,  // written; the window closes with OK
        Recusado, // a check failed or the user declined; the window stays
        Falhou,   // the write failed and was undone; the window stays on the values typed
    };

    ConfirmacaoInfoPlano(TDmConexao &conexao, const TDMReqInfo &reqInfo, const TdmInfoPlano &dmInfoPlano,
                         CriticaAreaAtuacao &regrasArea, int totalUfs);

    // plano holds the window's values, the ticked items included. verificaArea: the area page is
    // shown and the plan is no copy. A discount card leaves with its area, lists and general
    // fields cleared, as written.
    Resultado Executa(PlanoEmEdicao &plano, bool verificaArea);
    // What a refused confirmation focuses; Campo::Nenhum on the first page.
    const ValidacaoInfoPlano::Falha &Falha() const { return m_falha; }

private:
    QDate dataRegistro(const PlanoEmEdicao &plano) const;
    bool areaComProblema(const PlanoEmEdicao &plano) const;
    void avisos(const PlanoEmEdicao &plano) const;
    bool confirmaRede(const PlanoEmEdicao &plano, bool &excluiRedeNova) const;
    static void limpaSistemaDesconto(PlanoEmEdicao &plano);

    TDmConexao &m_conexao;
    const TDMReqInfo &m_reqInfo;
    const TdmInfoPlano &m_dmInfoPlano;
    CriticaAreaAtuacao &m_regrasArea;
    int m_totalUfs;
    ValidacaoInfoPlano::Falha m_falha;
};
