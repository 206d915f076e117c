#pragma once

#include <QString>

#include "reports/engine/ReportSubList.h"

class TDmConexao;
class TdmInfoPlano;

// The sections printed under each plan of the plan report, as sub-lists of the plan row: the rows
// of each are read for the plan as it prints.
class PlanoSecoes {
public:
    // cdOper: the operator whose clauses the clause blocks look up.
    PlanoSecoes(TDmConexao &conexao, const TdmInfoPlano &infoPlano, const QString &cdOper, qreal larguraMm);

    // States for coverage kinds 2 and 3, municipalities for the others; nothing when empty.
    ReportSubList areaAtuacao() const;
    // The coverage types, described by the coverage list or else by the row's own text.
    ReportSubList livreEscolha() const;
    // Each service, and under it the row's own text when that is not blank.
    ReportSubList servicos() const;
    ReportSubList instrumentoJuridico() const;
    ReportSubList notasTecnicas() const;
    // Four lines per establishment linked to the plan's number; nothing when there is none.
    ReportSubList rede() const;
    // "Total de Estabelecimentos da rede credenciada :" and the number of those establishments.
    ReportBand totalRede() const;

private:
    ReportSubList secao(const QString &titulo, const ReportRowsFunction &linhas) const;

    TDmConexao &m_conexao;
    const TdmInfoPlano &m_info;
    QString m_cdOper;
    qreal m_largura;
};
