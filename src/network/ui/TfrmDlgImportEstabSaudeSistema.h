#pragma once

#include <QElapsedTimer>

#include "network/ImportacaoVtd.h"
#include "widgets/TfrmModBase.h"

class QLineEdit;
class QProgressBar;
class QPushButton;

// Asks for the older system's VTD.mdb and imports the operator's establishments from it; the rows
// refused are listed in the error-list window afterwards.
class TfrmDlgImportEstabSaudeSistema : public TfrmModBase {
    Q_OBJECT

public:
    TfrmDlgImportEstabSaudeSistema(TDmConexao &conexao, TDmHospital &hospital, const TOperadora &operadora,
                                   QWidget *parent = nullptr);

    QLineEdit *campoArquivo() const { return m_edtArquivo; }
    void Importa();

private:
    void escolheArquivo();
    void mostraProgresso(int percentual);
    void mostraErros(const QStringList &erros);

    ImportacaoVtd m_importacao;
    const TOperadora &m_operadora;
    QLineEdit *m_edtArquivo;
    QPushButton *m_btnImportar;
    QPushButton *m_btnCancelar;
    QProgressBar *m_pbImportacao;
    QElapsedTimer m_ultimaPintura;
};
