/*
 * Shows the operator's fee payments without editing, on top of TfrmModeloCadastro. The template's
 * table model over TB_TAXA, filtered and sorted, supplies the current row, and AtualizaDados
 * copies it into six read-only fields. Inclusion, alteration and deletion are turned off, leaving
 * navigation, a search that moves the template to the chosen payment, and a button that opens the
 * payment statement dialog. Three of the fields are hidden for rows whose LG_NOVO is empty or "N".
 */
#include "TfrmCadastrarTaxa.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QVBoxLayout>

#include "TfrmConsDemonstrativo.h"
#include "data/TDmConexao.h"
#include "platform/PtBr.h"
#include "platform/QelmError.h"
#include "widgets/NovoBotao.h"
#include "widgets/TfrmConsulta.h"

namespace {

QLineEdit *campo(const char *nome, QWidget *pai)
{
    // Every field is read-only, since this window edits nothing.
    auto *edit = new QLineEdit(pai);
    edit->setObjectName(QLatin1String(nome));
    edit->setReadOnly(true);
    return edit;
}

QString numero(const QVariant &valor, int casas)
{
    // A null column shows blank rather than zero.
    return valor.isNull() ? QString() : PtBr::formatNumber(valor.toDouble(), casas);
}

} // namespace

TfrmCadastrarTaxa::TfrmCadastrarTaxa(TDmConexao &conexao, QWidget *parent)
    : TfrmModeloCadastro(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("TfrmCadastrarTaxa"));
    const QString titulo = QStringLiteral(" Cadastro de Pagamento de Taxa");
    pnlTitulo->setText(titulo);
    SetTitulo(titulo);
    actAdicionar->setToolTip(QStringLiteral("Incluir Pagamento"));
    actExcluir->setToolTip(QStringLiteral("Excluir Pagamento"));
    actAlterar->setToolTip(QStringLiteral("Alterar Informações do Pagamento"));
    actAnterior->setToolTip(QStringLiteral("Registro anterior"));
    actProximo->setToolTip(QStringLiteral("Próximo registro"));
    actPesquisar->setToolTip(QStringLiteral("Pesquisar Pagamentos"));

    auto *grupo = new QGroupBox(QStringLiteral(" Dados do Pagamento "), pnlDados);
    m_campos = new QFormLayout(grupo);
    edtIdPagamento = campo("edtIdPagamento", grupo);
    edtVlPagamento = campo("edtVlPagamento", grupo);
    edtQtProdutos = campo("edtQtProdutos", grupo);
    edtDtPagamento = campo("edtDtPagamento", grupo);
    edtQtBeneficiarios = campo("edtQtBeneficiarios", grupo);
    edtTipoDocumento = campo("edtTipoDocumento", grupo);
    // This text is set once and never read from the row, so every payment whose row shows the
    // field shows "GRU".
    edtTipoDocumento->setText(QStringLiteral("GRU"));
    m_campos->addRow(QStringLiteral("Nº Documento (Nosso número)"), edtIdPagamento);
    m_campos->addRow(QStringLiteral("Valor pago R$"), edtVlPagamento);
    m_campos->addRow(QStringLiteral("Planos pagos pela taxa"), edtQtProdutos);
    m_campos->addRow(QStringLiteral("Data"), edtDtPagamento);
    m_campos->addRow(QStringLiteral("Quant. de beneficiários"), edtQtBeneficiarios);
    m_campos->addRow(QStringLiteral("Tipo de Documento"), edtTipoDocumento);
    auto *dados = new QVBoxLayout(pnlDados);
    dados->addWidget(grupo);
    dados->addStretch();

    // Outside the data panel, which takes no input while browsing.
    btnDemonstrativo = NovoBotao(QStringLiteral("Exibir Demonstrativo de Pagamentos Efetuados"),
                                 QStringLiteral("btnDemonstrativo"), this);
    connect(btnDemonstrativo, &QPushButton::clicked, this,
            [this] { TfrmConsDemonstrativo(m_conexao, this).exec(); });
    // This relies on the template's top layout being a QVBoxLayout that holds pnlDados; the button
    // goes just below that panel.
    auto *janela = static_cast<QVBoxLayout *>(layout());
    janela->insertWidget(janela->indexOf(pnlDados) + 1, btnDemonstrativo, 0, Qt::AlignLeft);

    // A viewer: payments are registered elsewhere.
    SetPermiteIncluir(false);
    SetPermiteAlterar(false);
    SetPermiteExcluir(false);

    auto *taxas = new QSqlTableModel(this, conexao.ADOConnection());
    taxas->setTable(QStringLiteral("TB_TAXA"));
    // The operator's payments: a data file holds one operator, whose code its own table keeps.
    taxas->setSort(taxas->fieldIndex(QStringLiteral("SEQ_TAXA")), Qt::AscendingOrder);
    DefineCadastroFiltrado(taxas, QStringLiteral("CD_OPER IN (SELECT CD_OPER FROM OPERADORAS)"));
    resize(520, 360);
}

int TfrmCadastrarTaxa::AbreCadastro(bool modoInclusao)
{
    if (modoInclusao)
        SetModoInclusao(true);
    return exec();
}

void TfrmCadastrarTaxa::AtualizaDados()
{
    const QSqlRecord taxa =
        cadastro() && cadastro()->rowCount() > 0 ? cadastro()->record(LinhaAtual()) : QSqlRecord();
    edtIdPagamento->setText(taxa.value(QStringLiteral("ID_PAGAMENTO")).toString());
    edtVlPagamento->setText(numero(taxa.value(QStringLiteral("VL_PAGAMENTO")), 2));
    edtQtProdutos->setText(numero(taxa.value(QStringLiteral("QT_PRODUTOS")), 2));
    edtDtPagamento->setText(
        PtBr::formatDate(PtBr::fromDbText(taxa.value(QStringLiteral("DT_PAGAMENTO")).toString()).date()));
    edtQtBeneficiarios->setText(numero(taxa.value(QStringLiteral("QT_BENEFICIARIOS")), 0));
    // Payments received from the regulator have no date, beneficiaries or document kind of their own.
    const QString lgNovo = taxa.value(QStringLiteral("LG_NOVO")).toString();
    // LG_NOVO "S" shows all six rows; "N" or empty hides the date, beneficiaries and document
    // type.
    const bool registradaAqui = !lgNovo.isEmpty() && lgNovo != QLatin1String("N");
    for (QWidget *campo : {edtDtPagamento, edtQtBeneficiarios, edtTipoDocumento})
        m_campos->setRowVisible(campo, registradaAqui);
}

void TfrmCadastrarTaxa::AtualizaAcoes()
{
    TfrmModeloCadastro::AtualizaAcoes();
    if (btnDemonstrativo)
        btnDemonstrativo->setEnabled(EstadoCadastro() == Estado::Consulta);
}

void TfrmCadastrarTaxa::actPesquisarExecute()
{
    const QString atual = edtIdPagamento->text();
    QString escolhido;
    try {
        TfrmConsulta consulta(this, QStringLiteral("Consulta de Pagamentos"),
                              QStringLiteral("Documento;Data;Valor"), QStringLiteral("ID_PAGAMENTO"),
                              QStringLiteral("SELECT ID_PAGAMENTO, DT_PAGAMENTO, VL_PAGAMENTO FROM TB_TAXA"),
                              m_conexao);
        // The search dialog opens positioned on the payment shown.
        consulta.Posiciona(QStringLiteral("ID_PAGAMENTO"), atual);
        // A cancel or an empty choice leaves the current row.
        if (consulta.exec() != QDialog::Accepted || consulta.resultado().isEmpty())
            return;
        escolhido = consulta.resultado().first().toString();
    } catch (const QelmError &erro) {
        MostraErro(erro);
        return;
    }
    const int coluna = cadastro()->fieldIndex(QStringLiteral("ID_PAGAMENTO"));
    // The chosen ID is searched for among the model's filtered rows; the dialog's query has no
    // CD_OPER filter, so a choice outside those rows moves nothing.
    for (int linha = 0; linha < cadastro()->rowCount(); ++linha) {
        if (cadastro()->index(linha, coluna).data().toString() == escolhido) {
            MoveParaLinha(linha);
            return;
        }
    }
}
