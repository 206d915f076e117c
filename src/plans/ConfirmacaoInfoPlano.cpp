/*
 * Runs the plan window's confirmation as one fixed sequence. It validates, checks the
 * coverage-area rules, warns, asks about the free-choice network, judges consistency, clears a
 * classification 2 plan, and writes through GravacaoInfoPlano with the computed coverage region.
 * Any refusal returns before the write. A write error is shown translated and reported as Falhou.
 * m_falha is reset on each run and filled only by a failed validation, so Falha() describes the
 * last call.
 */
#include "ConfirmacaoInfoPlano.h"

#include "common/ErrorTranslation.h"
#include "common/MyMessageDlg.h"
#include "data/TDmConexao.h"
#include "data/modules/SqlRows.h"
#include "data/modules/TDMReqInfo.h"
#include "data/modules/TdmInfoPlano.h"
#include "plans/ConsistenciaPlano.h"
#include "plans/GravacaoInfoPlano.h"
#include "plans/PlanoEmEdicao.h"
#include "plans/RegiaoCobertura.h"
#include "platform/PtBr.h"
#include "platform/QelmError.h"
#include "platform/Relogio.h"

namespace {

void aviso(const QString &texto)
{
    MyMessageDlg(texto, Prompter::Kind::Warning, Prompter::Ok);
}

} // namespace

ConfirmacaoInfoPlano::ConfirmacaoInfoPlano(TDmConexao &conexao, const TDMReqInfo &reqInfo,
                                           const TdmInfoPlano &dmInfoPlano, CriticaAreaAtuacao &regrasArea,
                                           int totalUfs)
    : m_conexao(conexao), m_reqInfo(reqInfo), m_dmInfoPlano(dmInfoPlano), m_regrasArea(regrasArea),
      m_totalUfs(totalUfs)
{
}

ConfirmacaoInfoPlano::Resultado ConfirmacaoInfoPlano::Executa(PlanoEmEdicao &plano, bool verificaArea)
{
    m_falha = {};
    // Validation runs against the plan's registration date and today. A failure stores what to
    // focus and ends the run as Recusado.
    if (const auto falha = ValidacaoInfoPlano::Verifica(plano, dataRegistro(plano), Relogio::hoje())) {
        m_falha = *falha;
        MyMessageDlg(falha->mensagem, Prompter::Kind::Error, Prompter::Ok);
        return Resultado::Recusado;
    }
    // Runs only when asked and for classification 1. Its messages are shown as a warning but never
    // stop the confirmation; they only make the plan inconsistent below.
    const bool problemaNaArea = verificaArea && plano.CD_CLASSIF_PRODUTO == 1 && areaComProblema(plano);
    avisos(plano);
    // Set only when the user agrees in confirmaRede to delete the links made in the program.
    bool excluiRedeNova = false;
    if (!confirmaRede(plano, excluiRedeNova))
        return Resultado::Recusado;
    // Consistency is judged before limpaSistemaDesconto, on the plan's full values.
    const bool consistente = ConsistenciaPlano(m_conexao, m_dmInfoPlano).Consistente(plano, problemaNaArea);
    if (plano.CD_CLASSIF_PRODUTO == 2)
        limpaSistemaDesconto(plano);
    try {
        // The coverage region is computed from the plan after clearing, so a cleared plan is
        // written with the region of its emptied lists.
        GravacaoInfoPlano(m_conexao).Grava(plano, RegiaoCobertura::DoPlano(plano, m_totalUfs, m_regrasArea),
                                           consistente, excluiRedeNova);
    } catch (const QelmError &erro) {
        // The window stays open on the values typed, so the text does not announce its closing.
        MyMessageDlg(QStringLiteral("Houve um erro indeterminado na gravação do plano, que impede a continuação "
                                    "da operação.\r\r") +
                         TraduzMensagemErro(erro.text()).texto,
                     Prompter::Kind::Error, Prompter::Ok);
        return Resultado::Falhou;
    }
    return Resultado::Gravado;
}

// The registered plan's date; a split product or copy has none of its own.
QDate ConfirmacaoInfoPlano::dataRegistro(const PlanoEmEdicao &plano) const
{
    // Takes the row without a split sequence, or with TP_SITUACAO 'N', that has a date, lowest
    // sequence first with NULL read as 0. With no such row, the result is null.
    const QVariant data = SqlRows::value(
        m_conexao.ADOConnection(),
        QStringLiteral("SELECT DT_REGISTRO FROM TB_PLANOS WHERE NR_REG_PLANO = ? "
                       "AND (SQ_DESDOBRAMENTO IS NULL OR TP_SITUACAO = 'N') AND DT_REGISTRO IS NOT NULL "
                       "ORDER BY COALESCE(SQ_DESDOBRAMENTO, 0) LIMIT 1"),
        {plano.chave.NR_REG_PLANO});
    // A null result gives an invalid QDate.
    return data.isNull() ? QDate() : PtBr::fromDbText(data.toString()).date();
}

bool ConfirmacaoInfoPlano::areaComProblema(const PlanoEmEdicao &plano) const
{
    QStringList mensagens;
    m_regrasArea.Verifica(plano.codigo("CD_ABRANGENCIA"), plano.ufs, plano.municipios,
                          m_reqInfo.Operadora().RegiaoAtuacao(), mensagens);
    if (mensagens.isEmpty())
        return false;
    // One warning holds every message, each ending in a "\r" line break.
    aviso(mensagens.join(QStringLiteral("\r")) + QStringLiteral("\r"));
    return true;
}

void ConfirmacaoInfoPlano::avisos(const PlanoEmEdicao &plano) const
{
    // At most one warning is shown: classification 2 takes the first, and only other plans can
    // reach the second.
    if (plano.CD_CLASSIF_PRODUTO == 2)
        aviso(QStringLiteral("Todo produto classificado como \"Sistema de desconto\" terá seu registro cancelado "
                             "pela KDV"));
    else if (plano.coletivo() && plano.acomodacaoAplica() && plano.CD_TIPO_FINANC == 2)
        aviso(QStringLiteral("Os modelos dos contratos, com beneficiário e prestador de serviço, do(s) plano(s) "
                             "deverão ser enviados para a KDV."));
}

// A plan of free choice alone takes no network: the links made in the program go, with the
// user's consent, when the plan is written, unless the registration still needs them.
bool ConfirmacaoInfoPlano::confirmaRede(const PlanoEmEdicao &plano, bool &excluiRedeNova) const
{
    if (!plano.livreEscolha())
        return true;
    // Read before the count of deletable links, so the two can be compared. For example, with 5
    // linked and 3 deletable the user is asked and then warned; with 0 deletable and any linked,
    // the user is only warned.
    const QList<QVariantMap> rede = m_dmInfoPlano.cdsEstabVinculados(plano.chave.CD_OPER, plano.chave.NR_REG_PLANO);
    const int excluidos = GravacaoInfoPlano::RedeNovaExcluivel(m_conexao, plano);
    if (excluidos > 0) {
        if (MyMessageDlg(QStringLiteral("O Plano foi definido como exclusivamente Livre Escolha, todos os "
                                        "estabelecimentos de saúde vinculados ao plano pela operadora, utilizando o "
                                        "aplicativo Qelm, serão EXCLUIDOS, confirma essa exclusão?"),
                         Prompter::Kind::Confirmation, Prompter::Yes | Prompter::No) != Prompter::ResultYes)
            return false;
        excluiRedeNova = true;
    }
    if (rede.size() > excluidos)
        aviso(QStringLiteral("O plano foi informado como 100% Livre Escolha e a rede credenciada informada para o "
                             "mesmo não será considerada."));
    return true;
}

// A discount card keeps its name and classification only.
void ConfirmacaoInfoPlano::limpaSistemaDesconto(PlanoEmEdicao &plano)
{
    // A fresh PlanoEmEdicao is copied back, so every field not set here takes its default value.
    PlanoEmEdicao limpo;
    limpo.chave = plano.chave;
    limpo.linha = plano.linha;
    limpo.NM_PLANO = plano.NM_PLANO;
    limpo.CD_CLASSIF_PRODUTO = plano.CD_CLASSIF_PRODUTO;
    limpo.LG_TOTAL_LIVRE_ESCOLHA = plano.LG_TOTAL_LIVRE_ESCOLHA;
    plano = limpo;
}
