/*
 * Supplies the registration-fee dialog's two captions and the report prepared for each choice, for
 * the current operator; no choice is preselected here, so Imprimir warns until one is picked.
 */
#include "TfrmPrintDlgTaxa.h"

#include "data/modules/TDMReqInfo.h"
#include "reports/TqrpPlanoTaxa.h"
#include "reports/TqrpTaxaPlano.h"

TfrmPrintDlgTaxa::TfrmPrintDlgTaxa(const ReportServices &servicos, QWidget *parent)
    : TfrmPrintDlgConciliacao(servicos, QStringLiteral("Relação de Planos por Taxa de Registro"),
                              QStringLiteral("Relação de Taxas de Registro por Plano"), parent)
{
}

PreparedReport TfrmPrintDlgTaxa::relatorio(Escolha escolha) const
{
    const TOperadora &operadora = m_servicos.reqInfo.Operadora();
    if (escolha == Escolha::Primeira)
        return TqrpPlanoTaxa(m_servicos.conexao, operadora).prepara();
    return TqrpTaxaPlano(m_servicos.conexao, operadora).prepara();
}
