#pragma once

#include "network/ImportacaoVtd.h"
#include "widgets/TfrmModBase.h"

class BarraProgresso;
class CampoArquivo;
class QLineEdit;
class QPushButton;

// Asks for the older system's VTD.mdb and imports the operator's establishments from it; the rows
// refused are listed in the error-list window afterwards.
class TfrmDlgImportEstabSaudeSistema : public TfrmModBase {
    Q_OBJECT

public:
    TfrmDlgImportEstabSaudeSistema(TDmConexao &conexao, TDmHospital &hospital, const TOperadora &operadora,
                                   QWidget *parent = nullptr);

    QLineEdit *campoArquivo() const;
    void Importa();

private:
    void mostraErros(const QStringList &erros);

    ImportacaoVtd m_importacao;
    const TOperadora &m_operadora;
    CampoArquivo *m_arquivo;
    QPushButton *m_btnImportar;
    QPushButton *m_btnCancelar;
    BarraProgresso *m_pbImportacao;
};
