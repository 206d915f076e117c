#pragma once

#include "widgets/TfrmModDialogo.h"
#include "submission/TransmissaoArquivo.h"

class QLabel;
class QLineEdit;

// Asks for the transmission password and sends the submission file to the regulator.
class TfrmDlgTransmissaoArq : public TfrmModDialogo {
    Q_OBJECT

public:
    TfrmDlgTransmissaoArq(TDmConexao &conexao, TDmExportacao &exportacao, const TOperadora &operadora,
                          const QList<TEnvio> &envios, QWidget *parent = nullptr);

    const TransmissaoArquivo &transmissao() const { return m_transmissao; }
    // "confirmar": closes with OK once a main plan was recorded; otherwise stays open, showing
    // what the transmission program reported. A file refused by its check has its problems listed
    // in the error list window.
    void Confirmar();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void mostraProblemasArquivo();

    const TOperadora &m_operadora;
    TransmissaoArquivo m_transmissao;
    QLineEdit *m_edSenha;
    QLabel *m_lblFalha;
};
