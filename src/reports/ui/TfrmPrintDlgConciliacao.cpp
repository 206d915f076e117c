/*
 * Shared behaviour of the two-choice report dialogs: the layout supplies both radio buttons and
 * the print button, a subclass may preselect one, and Imprimir turns the checked button into an
 * Escolha, hands the subclass's report to the preview and then accepts the dialog.
 */
#include "TfrmPrintDlgConciliacao.h"

#include <QPushButton>
#include <QRadioButton>

#include "common/MyMessageDlg.h"
#include "reports/ui/PrintDialogLayout.h"
#include "reports/ui/ReportPreview.h"

TfrmPrintDlgConciliacao::TfrmPrintDlgConciliacao(const ReportServices &servicos, const QString &primeira,
                                                 const QString &segunda, QWidget *parent)
    : TfrmModBase(parent), m_servicos(servicos)
{
    const PrintDialogLayout partes = PrintDialogLayout::montaConciliacao(*this, primeira, segunda);
    m_primeira = partes.primeira;
    m_segunda = partes.segunda;
    connect(partes.imprimir, &QPushButton::clicked, this, &TfrmPrintDlgConciliacao::Imprimir);
}

void TfrmPrintDlgConciliacao::preseleciona(Escolha escolha)
{
    (escolha == Escolha::Primeira ? m_primeira : m_segunda)->setChecked(true);
}

void TfrmPrintDlgConciliacao::Imprimir()
{
    if (!m_primeira->isChecked() && !m_segunda->isChecked()) {
        MyMessageDlg(QStringLiteral("Selecione o tipo de relatório desejado."), Prompter::Kind::Error, Prompter::Ok);
        return;
    }
    const Escolha escolha = m_primeira->isChecked() ? Escolha::Primeira : Escolha::Segunda;
    // The report goes to the preview as a callable, not as a built report, so the preview decides
    // when relatorio runs.
    ReportPreview::show([this, escolha] { return relatorio(escolha); }, this);
    accept();
}
