/*
 * Dialog for the health establishment list. The constructor lays out the order choices and the
 * filter box through PrintDialogLayout. relatorio turns the current choices into a prepared
 * report, and Imprimir shows it in the preview.
 */
#include "TfrmDlgPrintEstabSaude.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include "data/modules/TDMReqInfo.h"
#include "reports/TqrpEstabSaude.h"
#include "reports/ui/PrintDialogLayout.h"
#include "reports/ui/ReportPreview.h"

TfrmDlgPrintEstabSaude::TfrmDlgPrintEstabSaude(const ReportServices &servicos, QWidget *parent)
    : TfrmModBase(parent), m_servicos(servicos)
{
    const PrintDialogLayout partes = PrintDialogLayout::monta(
        *this, QStringLiteral("Relação de estabelecimentos de saúde"), QStringLiteral("CNPJ/CPF + CNES"),
        QStringLiteral("Razão Social"), QStringLiteral("Listar somente estabelecimentos não classificados"));
    // monta was given a filter text, so filtro is never null here.
    m_porCnpj = partes.primeira;
    m_porRazao = partes.segunda;
    m_somenteNaoClassificados = partes.filtro;
    m_porRazao->setChecked(true);
    connect(partes.imprimir, &QPushButton::clicked, this, &TfrmDlgPrintEstabSaude::Imprimir);
}

PreparedReport TfrmDlgPrintEstabSaude::relatorio() const
{
    TqrpEstabSaude relatorio(m_servicos.conexao, m_servicos.reqInfo.Operadora());
    // Any state other than CNPJ checked means Razão Social, which is the preselected order.
    relatorio.DefineOrdem(m_porCnpj->isChecked() ? TqrpEstabSaude::Ordem::CnpjCnes
                                                 : TqrpEstabSaude::Ordem::RazaoSocial);
    relatorio.DefineSomenteNaoClassificados(m_somenteNaoClassificados->isChecked());
    return relatorio.prepara();
}

void TfrmDlgPrintEstabSaude::Imprimir()
{
    // show blocks until the preview closes; if preparing throws, accept is not reached and the
    // dialog stays open.
    ReportPreview::show([this] { return relatorio(); }, this);
    accept();
}
