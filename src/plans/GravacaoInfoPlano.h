#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

class TDmConexao;
struct PlanoEmEdicao;

// Writes what the plan-information window confirmed: the plan row, its states, municipalities,
// free-choice coverage types and additional services, and the area and free-choice data of its
// copies, all in one transaction.
class GravacaoInfoPlano {
public:
    explicit GravacaoInfoPlano(TDmConexao &conexao);

    // regiao: the derived coverage region (0 is stored as NULL); excluiRedeNova removes the network
    // links created in the program for the plan's registration number (RedeNovaExcluivel). On any
    // failure the transaction is rolled back and the error thrown again: the data file is as it was.
    void Grava(const PlanoEmEdicao &plano, const QVariant &regiao, bool consistente, bool excluiRedeNova);

    // How many links excluiRedeNova would remove: those created in the program, none of a plan
    // already sent, and none at all while another unsent product of the registration, not of free
    // choice, still needs the network (a copy that takes this plan's answer does not count).
    static int RedeNovaExcluivel(TDmConexao &conexao, const PlanoEmEdicao &plano);

private:
    void gravaPlano(const PlanoEmEdicao &plano, const QVariant &regiao, bool consistente);
    // Makes the plan's rows of a link table hold exactly the given codes, leaving kept rows alone.
    void gravaVinculos(const PlanoEmEdicao &plano, const QString &tabela, const QString &coluna,
                       const QVariantList &codigos);
    void propagaParaCopias(const PlanoEmEdicao &plano);
    void copiaVinculos(const PlanoEmEdicao &plano, int seqCopia, const QString &tabela, const QString &colunas);

    TDmConexao &m_conexao;
};
