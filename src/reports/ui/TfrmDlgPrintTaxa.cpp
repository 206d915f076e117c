/*
 * Dialog for the fee list. The constructor lays out the order choices and the filter box through
 * PrintDialogLayout. relatorio turns the current choices into a prepared report, and Imprimir
 * shows it in the preview, then closes the dialog.
 */
#include "TfrmDlgPrintTaxa.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include "data/modules/TDMReqInfo.h"
#include "reports/TqrpTaxasSemBenef.h"
#include "reports/ui/PrintDialogLayout.h"
#include "reports/ui/ReportPreview.h"

TfrmDlgPrintTaxa::TfrmDlgPrintTaxa(const ReportServices &servicos, QWidget *parent)
    : TfrmModBase(parent), m_servicos(servicos)
{
    const PrintDialogLayout partes =
        PrintDialogLayout::monta(*this, QStringLiteral("Relação de Taxas"),
                                 QStringLiteral("Data de Pagamento"), QStringLiteral("Número do Documento"),
                                 QStringLiteral("Somente taxas sem quantidade de beneficiários informada"));
    m_porData = partes.primeira;
    m_porDocumento = partes.segunda;
    m_somenteSemBeneficiarios = partes.filtro;
    // Payment date starts as the selected order.
    m_porData->setChecked(true);
    connect(partes.imprimir, &QPushButton::clicked, this, &TfrmDlgPrintTaxa::Imprimir);
}

PreparedReport TfrmDlgPrintTaxa::relatorio() const
{
    TqrpTaxasSemBenef relatorio(m_servicos.conexao, m_servicos.reqInfo.Operadora());
    // Document number is used only when its button is checked; every other state falls back to
    // payment date.
    relatorio.DefineOrdem(m_porDocumento->isChecked() ? TqrpTaxasSemBenef::Ordem::NumeroDocumento
                                                      : TqrpTaxasSemBenef::Ordem::DataPagamento);
    // monta was given a filter text, so the box exists here.
    relatorio.DefineSomenteSemBeneficiarios(m_somenteSemBeneficiarios->isChecked());
    return relatorio.prepara();
}

void TfrmDlgPrintTaxa::Imprimir()
{
    // show blocks until the preview closes; if preparing throws, accept is not reached and the
    // dialog stays open.
    ReportPreview::show([this] { return relatorio(); }, this);
    accept();
}
