#pragma once

#include "network/ImportacaoVtd.h"
#include "widgets/TfrmDlgImportaVtd.h"

// Asks for the older system's VTD.mdb and imports the operator's establishments from it; the rows
// refused are listed in the error-list window afterwards.
class TfrmDlgImportEstabSaudeSistema : public TfrmDlgImportaVtd {
    Q_OBJECT

public:
    TfrmDlgImportEstabSaudeSistema(TDmConexao &conexao, TDmHospital &hospital, const TOperadora &operadora,
                                   QWidget *parent = nullptr);

protected:
    bool conecta(const QString &caminho) override;
    QStringList importa(const ProgressCallback &progresso) override;
    void mostraErros(const QStringList &erros) override;

private:
    ImportacaoVtd m_importacao;
    const TOperadora &m_operadora;
};
