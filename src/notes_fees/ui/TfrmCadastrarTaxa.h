#pragma once

#include "widgets/TfrmModeloCadastro.h"

class QFormLayout;
class QLineEdit;
class QPushButton;
class TDmConexao;

// The operator's fee payments, browsed and searched only: insert, alter and delete are withdrawn.
// Payments received from the regulator show document number, amount and number of plans only.
class TfrmCadastrarTaxa : public TfrmModeloCadastro {
    Q_OBJECT

public:
    explicit TfrmCadastrarTaxa(TDmConexao &conexao, QWidget *parent = nullptr);

    int AbreCadastro(bool modoInclusao) override;

    QLineEdit *edtIdPagamento = nullptr;
    QLineEdit *edtVlPagamento = nullptr;
    QLineEdit *edtQtProdutos = nullptr;
    QLineEdit *edtDtPagamento = nullptr;
    QLineEdit *edtQtBeneficiarios = nullptr;
    QLineEdit *edtTipoDocumento = nullptr;
    QPushButton *btnDemonstrativo = nullptr;

protected:
    void AtualizaDados() override;
    void AtualizaAcoes() override;
    void actPesquisarExecute() override;

private:
    TDmConexao &m_conexao;
    QFormLayout *m_campos = nullptr;
};
