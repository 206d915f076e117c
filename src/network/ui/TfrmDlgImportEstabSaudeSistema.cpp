/*
 * Supplies the older system's establishment import to the generic import dialog. It fills the
 * dialog's hooks for connecting to the chosen database, importing with progress, and listing
 * refused rows. Each hook delegates to an ImportacaoVtd built from the connection, hospital module
 * and operator.
 */
#include "TfrmDlgImportEstabSaudeSistema.h"

#include "data/TDmConexao.h"
#include "reports/ui/TfrmErrosGenericos.h"

namespace {

// The same prompt serves as the dialog's second and third texts.
const QString kCaminho = QStringLiteral("Informe o Caminho do Banco de Dados do Sistema VTD");

} // namespace

TfrmDlgImportEstabSaudeSistema::TfrmDlgImportEstabSaudeSistema(TDmConexao &conexao, TDmHospital &hospital,
                                                               const TOperadora &operadora, QWidget *parent)
    : TfrmDlgImportaVtd({QStringLiteral("Importar os Estabelecimentos de Saúde do Sistema VTD."), kCaminho, kCaminho, {}, false},
                        ImportacaoVtd::CaminhoPadrao(conexao.DiretorioAplicacao()), parent),
      m_importacao(conexao, hospital, operadora), m_operadora(operadora)
{
}

bool TfrmDlgImportEstabSaudeSistema::conecta(const QString &caminho)
{
    return m_importacao.Conecta(caminho);
}

QStringList TfrmDlgImportEstabSaudeSistema::importa(const ProgressCallback &progresso)
{
    // The dialog receives only the list of error messages from the import's result.
    return m_importacao.Importa(progresso).erros;
}

void TfrmDlgImportEstabSaudeSistema::mostraErros(const QStringList &erros)
{
    TfrmErrosGenericos::Mostra(m_operadora, ImportacaoVtd::tituloErros, erros, this);
}
