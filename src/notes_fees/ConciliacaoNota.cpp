/*
 * Ties and unties technical notes and plans for the conciliation window. Each action first refuses
 * a plan already sent, with a warning. It then runs one TDmPlanoNota call through emTransacao,
 * which commits only when the call returns true and rolls back when it refuses or throws.
 */
#include "ConciliacaoNota.h"

#include "common/CommonFunctions.h"
#include "common/MyMessageDlg.h"
#include "data/TDmConexao.h"
#include "data/modules/SqlRows.h"
#include "data/modules/TDmPlano.h"

ConciliacaoNota::ConciliacaoNota(TDmConexao &conexao, const TDmPlano &plano, TDmPlanoNota &planoNota)
    : m_conexao(conexao), m_plano(plano), m_planoNota(planoNota)
{
}

bool ConciliacaoNota::planoEnviado(int seqPlano) const
{
    // The warning is shown only when the plan was sent; an unsent plan returns false silently.
    if (!m_plano.PlanoEnviado(seqPlano))
        return false;
    MyMessageDlg(QStringLiteral("Este Plano já foi enviado para a KDV."), Prompter::Kind::Warning, Prompter::Ok);
    return true;
}

bool ConciliacaoNota::AdicionaNota(const QVariantMap &plano, const QVariantMap &nota)
{
    const auto chave = TDmPlanoNota::ChavePlano::de(plano);
    const QString registroNota = nota.value(QStringLiteral("NR_REG_PLANO_NTA")).toString();
    // A note whose registration is TDmPlanoNota::RegistroNota may be tied to any plan. Any other
    // note may be tied only to the plan with its own registration.
    if (registroNota != TDmPlanoNota::RegistroNota && registroNota != chave.nrRegPlano) {
        MyMessageDlg(QStringLiteral("Essa Nota Técnica só pode ser vinculada ao Plano ") +
                         FormataRegistroPlano(registroNota) + QStringLiteral("."),
                     Prompter::Kind::Error, Prompter::Ok);
        return false;
    }
    if (planoEnviado(chave.seqPlano))
        return false;
    // The split sequence is taken from the plan row.
    return vincula(chave, plano.value(QStringLiteral("SQ_DESDOBRAMENTO")).toInt(),
                   nota.value(QStringLiteral("CD_NOTA")).toInt());
}

bool ConciliacaoNota::AdicionaPlano(const TDmPlanoNota::ChavePlano &plano, int cdNota)
{
    if (planoEnviado(plano.seqPlano))
        return false;
    // The available plans do not carry the split sequence; it is read from the plan itself.
    const int sqDesdobramento =
        SqlRows::value(m_conexao.ADOConnection(),
                       QStringLiteral("SELECT SQ_DESDOBRAMENTO FROM TB_PLANOS WHERE SEQ_PLANO = ?"), {plano.seqPlano})
            .toInt();
    return vincula(plano, sqDesdobramento, cdNota);
}

bool ConciliacaoNota::vincula(const TDmPlanoNota::ChavePlano &plano, int sqDesdobramento, int cdNota)
{
    return emTransacao([&] { return m_planoNota.Vincula(plano, sqDesdobramento, cdNota); });
}

bool ConciliacaoNota::emTransacao(const std::function<bool()> &operacao)
{
    m_conexao.IniciaTransacao();
    try {
        // A refusal from the operation is rolled back here without any message of its own.
        if (!operacao()) {
            m_conexao.DesfazTransacao();
            return false;
        }
        m_conexao.ConfirmaTransacao();
    } catch (...) {
        // Rolls back before rethrowing, so a failed tie leaves no partial writes.
        m_conexao.DesfazTransacao();
        throw;
    }
    return true;
}

bool ConciliacaoNota::Retira(const QVariantMap &vinculo)
{
    const auto chave = TDmPlanoNota::ChavePlano::de(vinculo);
    if (planoEnviado(chave.seqPlano))
        return false;
    // Both untie actions share this path; the plan's sent status is checked before the transaction
    // opens.
    return emTransacao(
        [&] { return m_planoNota.Desvincula(chave, vinculo.value(QStringLiteral("CD_NOTA")).toInt()); });
}
