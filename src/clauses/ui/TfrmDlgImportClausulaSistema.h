#pragma once

#include "clauses/ImportacaoClausulaVtd.h"
#include "widgets/TfrmDlgImportaVtd.h"

// Asks for the older system's VTD.mdb and copies the operator's clauses from it; the rows refused
// are listed in the error-list window afterwards.
class TfrmDlgImportClausulaSistema : public TfrmDlgImportaVtd {
    Q_OBJECT

public:
    TfrmDlgImportClausulaSistema(TDmConexao &conexao, TdmClausula &clausula, const TOperadora &operadora,
                                 QWidget *parent = nullptr);

protected:
    bool conecta(const QString &caminho) override;
    QStringList importa(const ProgressCallback &progresso) override;
    void mostraErros(const QStringList &erros) override;

private:
    ImportacaoClausulaVtd m_importacao;
    const TOperadora &m_operadora;
};
