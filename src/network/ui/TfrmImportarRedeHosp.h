#pragma once

#include "network/ImportacaoEstabelecimentos.h"
#include "widgets/TfrmModBase.h"

class BarraProgresso;
class CampoArquivo;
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
    void importa();
    void imprimeErros();

    ImportacaoEstabelecimentos m_importacao;
    CampoArquivo *m_origem;
    BarraProgresso *m_gauge;
    QPushButton *m_btnImportar;
    QPushButton *m_btnCancelar;
    QPushButton *m_btnImprimirErros;
};
