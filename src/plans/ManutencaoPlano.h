#pragma once

#include <QList>
#include <QString>

#include "plans/PlanoManutencao.h"

class TDmConexao;
class TDMReqInfo;

// The plan maintenance window without its widgets: the list of plans that take part in the
// submission, the check before editing, the copy of a plan into a new product and the deletion of
// a copy. Each operation shows its own messages and writes in one transaction.
class ManutencaoPlano {
public:
    enum class Edicao { Nenhuma, SomenteLeitura, Alteravel };

    ManutencaoPlano(TDmConexao &conexao, const TDMReqInfo &reqInfo);

    // The registered plans in force whose lot asks for no adaptation and is not processed, and
    // every split product and copy, by registration number and split sequence. Rows without a
    // segmentation, coverage or contract description are left out.
    QList<PlanoManutencao> Planos() const;
    // Every row of TB_PLANOS in the same order, whatever its situation or codes.
    QList<PlanoManutencao> TodosPlanos() const;
    // The count under the grid: "Nenhum Plano", "1 Plano", "%d Planos ".
    static QString Contagem(int quantidade);

    // Double click or "Editar"; nullptr for an empty list. A sent plan is told that it opens
    // read-only.
    static Edicao Edita(const PlanoManutencao *plano);
    // "Copiar": the new plan's SEQ_PLANO, or 0 when refused, not confirmed or failed.
    int Copia(const PlanoManutencao &plano);
    // "Excluir", on a copy only: true once deleted.
    bool Exclui(const PlanoManutencao &plano);

private:
    QList<PlanoManutencao> le(const QString &sql) const;
    void copiaLinha(const PlanoManutencao &plano, int seqNovo, int sqNovo);
    void desmarcaLoteSemDesdobramento(const QString &nrRegPlano);
    int maiorDesdobramento(const QString &nrRegPlano) const;

    TDmConexao &m_conexao;
    const TDMReqInfo &m_reqInfo;
    QString m_cdOper;
};
