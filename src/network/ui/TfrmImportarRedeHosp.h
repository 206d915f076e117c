#pragma once

#include <QElapsedTimer>

#include "network/ImportacaoEstabelecimentos.h"
#include "widgets/TfrmModBase.h"

class QLineEdit;
class QProgressBar;
class QPushButton;

// "Importar Estabelecimentos de Saúde": chooses the file, runs the import with its gauge and, when
// errors were found, previews their report.
class TfrmImportarRedeHosp : public TfrmModBase {
    Q_OBJECT

public:
    TfrmImportarRedeHosp(TDmConexao &conexao, TDmHospital &hospital, const TOperadora &operadora,
                         QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
    void done(int resultado) override;

private:
    void escolheArquivo();
    void importa();
    void imprimeErros();
    void mostraProgresso(int percentual);

    ImportacaoEstabelecimentos m_importacao;
    QLineEdit *m_edtOrigem;
    QProgressBar *m_gauge;
    QPushButton *m_btnImportar;
    QPushButton *m_btnCancelar;
    QPushButton *m_btnImprimirErros;
    QElapsedTimer m_ultimaPintura;
};
