#pragma once

#include "PreparedReport.h"

class TDmConexao;
class TOperadora;

// The fee payments, by date or by document, optionally only those without a beneficiary count.
class TqrpTaxasSemBenef {
public:
    enum class Ordem { DataPagamento, NumeroDocumento };

    TqrpTaxasSemBenef(TDmConexao &conexao, const TOperadora &operadora);

    void DefineOrdem(Ordem ordem) { m_ordem = ordem; }
    void DefineSomenteSemBeneficiarios(bool somente) { m_somenteSemBeneficiarios = somente; }
    PreparedReport prepara() const;

private:
    TDmConexao &m_conexao;
    const TOperadora &m_operadora;
    Ordem m_ordem = Ordem::DataPagamento;
    bool m_somenteSemBeneficiarios = false;
};
