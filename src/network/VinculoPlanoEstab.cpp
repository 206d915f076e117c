/*
 * Holds the marked links of one plan and re-dates them. DataComum proposes a starting date, and
 * Confirma checks the chosen date and then writes it in one transaction. Dates travel to and from
 * the database as text through PtBr. Errors are shown here, and Resultado only tells the caller
 * whether the write was refused, done or failed.
 */
#include "VinculoPlanoEstab.h"

#include <QSqlQuery>

#include "TransacaoRede.h"
#include "VerificacaoVinculo.h"
#include "common/MyMessageDlg.h"
#include "data/TDmConexao.h"
#include "platform/PtBr.h"
#include "platform/Relogio.h"
#include "platform/SqlConnection.h"

namespace {

QDate dataVinculo(const QVariantMap &vinculo)
{
    // A missing or unparsable DT_VINCULO gives an invalid QDate, which DataComum skips.
    return PtBr::fromDbText(vinculo.value(QStringLiteral("DT_VINCULO")).toString()).date();
}

void erro(const QString &texto)
{
    MyMessageDlg(texto, Prompter::Kind::Error, Prompter::Ok);
}

} // namespace

VinculoPlanoEstab::VinculoPlanoEstab(TDmConexao &conexao, const QString &cdOper, const QString &nrRegPlano,
                                     const QDate &dataRegistro, const QList<QVariantMap> &vinculos)
    : m_conexao(conexao), m_cdOper(cdOper), m_nrRegPlano(nrRegPlano), m_dataRegistro(dataRegistro), m_vinculos(vinculos)
{
}

QDate VinculoPlanoEstab::DataComum() const
{
    // Stays invalid when no link has a valid date. For example, 10/03, none and 10/03 give 10/03,
    // while 10/03 and 11/03 give no date.
    QDate comum;
    for (const QVariantMap &vinculo : m_vinculos) {
        const QDate data = dataVinculo(vinculo);
        if (!data.isValid())
            continue;
        if (comum.isValid() && data != comum)
            return {};
        comum = data;
    }
    return comum;
}

VinculoPlanoEstab::Resultado VinculoPlanoEstab::Confirma(const QDate &data)
{
    if (!data.isValid()) {
        erro(QStringLiteral("Data de vínculo não informada."));
        return Resultado::Recusado;
    }
    // An invalid registration date turns this check off.
    if (m_dataRegistro.isValid() && data < m_dataRegistro) {
        erro(QStringLiteral("Data de vínculo não poderá ser anterior à data de registro do Plano."));
        return Resultado::Recusado;
    }
    // Today itself is accepted; only later days are refused.
    if (data > Relogio::hoje()) {
        erro(QStringLiteral("Data de vínculo não poderá ser superior à data atual."));
        return Resultado::Recusado;
    }
    bool mantidos = false;
    const std::optional<QString> falha = GravaEmTransacao(m_conexao, [&] {
        // By SEQ_PLANO: copies, other products and sent plans of the registration share the number
        // and the establishment, and keep their dates.
        QSqlQuery atualiza = SqlConnection::prepare(
            m_conexao.ADOConnection(),
            QStringLiteral("UPDATE RL_PLANOS_ESTAB_SAUDE SET DT_VINCULO = ? "
                           "WHERE CD_OPER = ? AND NR_REG_PLANO = ? AND SEQ_PLANO = ? AND ID_ESTB_SAUD = ? "
                           "AND LG_NOVO = 'S' AND SEQ_PLANO NOT IN "
                           "(SELECT SEQ_PLANO FROM TB_PLANOS WHERE CD_STATUS_ENVIO = 1)"));
        // Old links never reach the database. The statement's own LG_NOVO and sent-plan filters
        // can still make a run match no row, and that case is not reported.
        for (const QVariantMap &vinculo : m_vinculos) {
            if (!VerificacaoVinculo::VinculoNovo(vinculo)) {
                mantidos = true;
                continue;
            }
            SqlConnection::run(atualiza, {PtBr::toDbText(data), m_cdOper, m_nrRegPlano,
                                          vinculo.value(QStringLiteral("SEQ_PLANO")),
                                          vinculo.value(QStringLiteral("ID_ESTB_SAUD"))});
        }
    });
    if (falha) {
        erro(QStringLiteral("Não foi possível atualizar a data de vínculo entre os Planos e os Estabelecimentos de "
                            "Saúde."));
        return Resultado::Falhou;
    }
    // The result is Gravado even when some links were kept; the message only says that some were.
    if (mantidos)
        erro(QStringLiteral("Existem vínculos que não puderam ser atualizados pois foram enviados pela KDV."));
    return Resultado::Gravado;
}
