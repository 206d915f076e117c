/*
 * Supplies the technical-note dialog's two captions and the report each choice prepares on the
 * shared connection; the first choice starts checked.
 */
#include "TfrmPrintDlgNota.h"

#include "data/modules/TDMReqInfo.h"
#include "reports/TqrpNotasPlano.h"
#include "reports/TqrpPlanosNota.h"

TfrmPrintDlgNota::TfrmPrintDlgNota(const ReportServices &servicos, QWidget *parent)
    : TfrmPrintDlgConciliacao(servicos, QStringLiteral("Relação de Planos por Nota Técnica"),
                              QStringLiteral("Relação de Notas Técnicas por Plano"), parent)
{
    preseleciona(Escolha::Primeira);
}

PreparedReport TfrmPrintDlgNota::relatorio(Escolha escolha) const
{
    // The operator is read at each call, so the report follows whatever operator reqInfo holds
    // when printing.
    const TOperadora &operadora = m_servicos.reqInfo.Operadora();
    if (escolha == Escolha::Primeira)
        return TqrpPlanosNota(m_servicos.conexao, operadora).prepara();
    return TqrpNotasPlano(m_servicos.conexao, operadora).prepara();
}
