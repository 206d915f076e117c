#pragma once

#include <QList>

#include "PreparedReport.h"
#include "data/modules/TdmInfoPlano.h"

class TDmConexao;
class TDMReqInfo;
class TdmLookup;

// The plan report: for each plan its general data and the sections chosen in the options dialog.
// With no section chosen it lists the plans by name and number only (list mode).
class TqrpPlanos {
public:
    // The dialog's options, all ticked when it opens.
    struct Secoes {
        bool dadosGerais = true;
        bool livreEscolha = true;
        bool instrumentoJuridico = true;
        bool notasTecnicas = true;
        bool areaAtuacao = true;
        bool servicos = true;
        bool rede = true;
    };

    TqrpPlanos(TDmConexao &conexao, const TDMReqInfo &reqInfo, const TdmLookup &lookup,
               const TdmInfoPlano &infoPlano);

    // The plans to print, in this order; a plan that is not found is left out.
    void DefinePlanos(const QList<TdmInfoPlano::Plano> &planos) { m_planos = planos; }
    void DefineSecoes(const Secoes &secoes) { m_secoes = secoes; }
    // On when no section is chosen.
    bool ModoLista() const;
    PreparedReport prepara() const;

private:
    TDmConexao &m_conexao;
    const TDMReqInfo &m_reqInfo;
    const TdmLookup &m_lookup;
    const TdmInfoPlano &m_info;
    QList<TdmInfoPlano::Plano> m_planos;
    Secoes m_secoes;
};
