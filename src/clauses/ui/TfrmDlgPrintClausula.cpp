/*
 * Builds the clause-list print dialog on the shared print layout, adds a kind selector above it,
 * and turns the chosen kind and order into a TqrpDispContratuais report shown in the preview. Of
 * the layout's two order choices only the first is kept, because the order is read from whether it
 * is checked.
 */
#include "TfrmDlgPrintClausula.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "clauses/TdmClausula.h"
#include "reports/TqrpDispContratuais.h"
#include "reports/ui/PrintDialogLayout.h"
#include "reports/ui/ReportPreview.h"

TfrmDlgPrintClausula::TfrmDlgPrintClausula(const ReportServices &servicos, TdmClausula &clausula, QWidget *parent)
    : TfrmModBase(parent), m_servicos(servicos)
{
    const PrintDialogLayout partes =
        PrintDialogLayout::monta(*this, QStringLiteral("Relação de Dispositivos Contratuais"),
                                 QStringLiteral("Código da Identificação"), QStringLiteral("Identificação do Texto"), {});
    // Ordering by identification code is the default.
    m_porCodigo = partes.primeira;
    m_porCodigo->setChecked(true);

    cbxTema = new QComboBox(this);
    cbxTema->setObjectName(QStringLiteral("cbxTema"));
    cbxTema->addItem(QStringLiteral("TODOS"));
    for (const QVariantMap &tipo : clausula.cdsLkpTipoClausula())
        cbxTema->addItem(tipo.value(QStringLiteral("DE_TIPO_CLAUSULA")).toString(),
                         tipo.value(QStringLiteral("CD_TIPO_CLAUSULA")));
    auto *linha = new QFormLayout;
    linha->addRow(QStringLiteral("Tema"), cbxTema);
    // The cast relies on PrintDialogLayout::monta having given the dialog a QVBoxLayout; index 0
    // puts the kind row above everything it built.
    static_cast<QVBoxLayout *>(layout())->insertLayout(0, linha);

    connect(partes.imprimir, &QPushButton::clicked, this, &TfrmDlgPrintClausula::Imprimir);
}

std::optional<int> TfrmDlgPrintClausula::tema() const
{
    const QVariant escolhido = cbxTema->currentData();
    if (!escolhido.isValid())
        return std::nullopt;
    return escolhido.toInt();
}

PreparedReport TfrmDlgPrintClausula::relatorio() const
{
    TqrpDispContratuais relatorio(m_servicos.conexao, m_servicos.reqInfo, m_servicos.lookup);
    relatorio.DefineTema(tema());
    // With the first choice unchecked the other one is in effect, so the order falls back to the
    // identification text.
    relatorio.DefineOrdem(m_porCodigo->isChecked() ? TqrpDispContratuais::Ordem::CodigoIdentificacao
                                                   : TqrpDispContratuais::Ordem::IdentificacaoTexto);
    return relatorio.prepara();
}

void TfrmDlgPrintClausula::Imprimir()
{
    // The preview receives a function that prepares the report from the dialog's choices, not a
    // prepared report; the dialog is accepted once show returns.
    ReportPreview::show([this] { return relatorio(); }, this);
    accept();
}
