#pragma once

#include "PreparedReport.h"

class TDmConexao;
class TOperadora;

// The establishment register, by document or by name, optionally only the unclassified ones.
class TqrpEstabSaude {
public:
    enum class Ordem { CnpjCnes, RazaoSocial };

    TqrpEstabSaude(TDmConexao &conexao, const TOperadora &operadora);

    void DefineOrdem(Ordem ordem) { m_ordem = ordem; }
    void DefineSomenteNaoClassificados(bool somente) { m_somenteNaoClassificados = somente; }
    PreparedReport prepara() const;

private:
    TDmConexao &m_conexao;
    const TOperadora &m_operadora;
    Ordem m_ordem = Ordem::RazaoSocial;
    bool m_somenteNaoClassificados = false;
};
