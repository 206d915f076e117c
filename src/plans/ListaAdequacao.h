#pragma once

#include <QList>
#include <QVariantMap>

struct ContextoAdequacao;
class TDmConexao;
class TDMReqInfo;
class TDmPlano;

// The adaptation list without its widgets: the registered plans whose lot asks for an
// adaptation, whether each is adapted, and the checks before a plan is handed to the product
// definition.
class ListaAdequacao {
public:
    ListaAdequacao(TDmConexao &conexao, const TDMReqInfo &reqInfo, const TDmPlano &dmPlano,
                   ContextoAdequacao &contexto);

    // Opening: clears the change flags; an empty lot table is reported.
    void Abre();
    // The list's rows: the plan and lot columns, VerSegmenta, Vercontrata, Verabrange, the three
    // descriptions DE_SEGMENTACAO, DE_TIPO_CONTRATO, DE_ABRANGENCIA and ADEQUADO (bool).
    QList<QVariantMap> Planos() const;
    // The double click: true when the plan may go to the product definition, with the adaptation
    // state filled for it; false, with the reason shown, otherwise.
    bool SelecionaPlano(const QVariantMap &plano);
    // Leaving: warns while a plan still awaits its adaptation.
    void Sai() const;

private:
    bool temCandidatos() const;
    bool codigosConhecidos(const QVariantMap &plano) const;

    TDmConexao &m_conexao;
    const TDMReqInfo &m_reqInfo;
    const TDmPlano &m_dmPlano;
    ContextoAdequacao &m_contexto;
};
