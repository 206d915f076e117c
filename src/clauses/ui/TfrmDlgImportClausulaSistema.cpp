/*
 * Fills in the three steps a TfrmDlgImportaVtd dialog calls on: connecting to the chosen file,
 * importing with progress, and showing the refused rows. Each step hands off to one
 * ImportacaoClausulaVtd built for the given connection, clause module and operator.
 */
#include "TfrmDlgImportClausulaSistema.h"

#include "data/BaseVtd.h"
#include "data/TDmConexao.h"
#include "reports/ui/TfrmErrosGenericos.h"

// The captions and the default path under the application directory go to the base dialog, which
// drives the steps below.
TfrmDlgImportClausulaSistema::TfrmDlgImportClausulaSistema(TDmConexao &conexao, TdmClausula &clausula,
                                                           const TOperadora &operadora, QWidget *parent)
    : TfrmDlgImportaVtd({QStringLiteral("Importar as Cláusulas de Instrumento Jurídico do Sistema VTD."),
                         QStringLiteral("Caminho onde se encontra o arquivo do Sistema VTD"),
                         QStringLiteral("Selecione o arquivo"), QStringLiteral("Selecione o arquivo"), true},
                        BaseVtd::CaminhoPadrao(conexao.DiretorioAplicacao()), parent),
      m_importacao(conexao, clausula, operadora), m_operadora(operadora)
{
}

bool TfrmDlgImportClausulaSistema::conecta(const QString &caminho)
{
    return m_importacao.Conecta(caminho);
}

QStringList TfrmDlgImportClausulaSistema::importa(const ProgressCallback &progresso)
{
    // Only the error list of the import's result goes back to the base dialog.
    return m_importacao.Importa(progresso).erros;
}

void TfrmDlgImportClausulaSistema::mostraErros(const QStringList &erros)
{
    // The operator goes with the errors so the error-list window can show whose import they belong
    // to.
    TfrmErrosGenericos::Mostra(m_operadora, ImportacaoClausulaVtd::tituloErros, erros, this);
}
