/*
 * Supports the link verification page. Planos reads the plans whose network may change and adds
 * descriptions from the lookup lists. Vinculos reads the links of one plan, and ExcluiVinculos
 * deletes the links that may go. The remaining methods count and report plans that have no
 * establishment. All queries go through m_servicos.conexao, sent status comes from
 * m_servicos.plano, and the dialogs are shown from here, so callers only get a bool or nothing
 * back.
 */
#include "VerificacaoVinculo.h"

#include <QSqlQuery>

#include "TransacaoRede.h"
#include "common/CommonFunctions.h"
#include "common/MyMessageDlg.h"
#include "data/TDmConexao.h"
#include "data/modules/SqlRows.h"
#include "data/modules/TDmPlano.h"
#include "data/modules/TdmLookup.h"
#include "platform/SqlConnection.h"

namespace {

// Plans whose lot has LG_ALT_REDE 'S'. Rows with classification 2, segmentation 4 or any
// SQ_DESDOBRAMENTO are left out, while a NULL classification is kept by the IS NULL test.
const QString PlanosRedeAlteravel = QStringLiteral(
    "SELECT Q.CD_OPER, Q.SEQ_PLANO, Q.NR_REG_PLANO, Q.NM_PLANO, Q.CD_ABRANGENCIA, Q.CD_SEGMENTACAO, Q.TP_SITUACAO, "
    "Q.CD_TIPO_CONTRATO, Q.LG_CONF_SEGM, Q.SQ_DESDOBRAMENTO, Q.LG_CANCELADO, "
    "T.LG_ALT_REDE, Q.DT_REGISTRO "
    "FROM TB_Planos Q, TA_CONTROLE_LOTE T "
    "WHERE Q.NR_REG_PLANO = T.NR_REG_PLANO "
    "AND T.LG_ALT_REDE = 'S' "
    "AND (Q.CD_CLASSIF_PRODUTO IS NULL OR Q.CD_CLASSIF_PRODUTO <> 2) "
    "AND Q.CD_SEGMENTACAO <> 4 "
    "AND Q.SQ_DESDOBRAMENTO IS NULL "
    "ORDER BY Q.NR_REG_PLANO, Q.SEQ_PLANO");

// Code → description of one of the lookup's lists as the window narrowed it.
QHash<int, QString> descricoes(const QList<QVariantMap> &lista, const QString &codigo, const QString &descricao)
{
    QHash<int, QString> porCodigo;
    // A code that appears twice keeps its last description, and a non-numeric code is stored under
    // 0 by toInt.
    for (const QVariantMap &item : lista)
        porCodigo.insert(item.value(codigo).toInt(), item.value(descricao).toString());
    return porCodigo;
}

} // namespace

VerificacaoVinculo::VerificacaoVinculo(ReportServices servicos) : m_servicos(servicos) {}

QList<QVariantMap> VerificacaoVinculo::Planos() const
{
    QList<QVariantMap> planos = SqlRows::read(m_servicos.conexao.ADOConnection(), PlanosRedeAlteravel);
    const TdmLookup &lookup = m_servicos.lookup;
    // Each entry holds the code column read from the plan, the description column to add, and that
    // list's code-to-text map.
    const QList<std::tuple<QString, QString, QHash<int, QString>>> colunas{
        {QStringLiteral("CD_TIPO_CONTRATO"), QStringLiteral("DE_TIPO_CONTRATO"),
         descricoes(lookup.cdsTipoContrato(), QStringLiteral("CD_TIPO_CONTRATO"), QStringLiteral("DE_TIPO_CONTRATO"))},
        {QStringLiteral("CD_SEGMENTACAO"), QStringLiteral("DE_SEGMENTACAO"),
         descricoes(lookup.cdsSegmentacao(), QStringLiteral("CD_SEGMENTACAO"), QStringLiteral("DE_SEGMENTACAO"))},
        {QStringLiteral("CD_ABRANGENCIA"), QStringLiteral("DE_ABRANGENCIA"),
         descricoes(lookup.cdsAbrangencia(), QStringLiteral("CD_ABRANGENCIA"), QStringLiteral("DE_ABRANGENCIA"))},
    };
    for (QVariantMap &plano : planos) {
        // QHash::value returns an empty string for a code missing from the map, so every plan gets
        // all three description columns. For example, a CD_SEGMENTACAO of 7 that is absent from
        // the list gives DE_SEGMENTACAO "".
        for (const auto &[codigo, descricao, lista] : colunas)
            plano.insert(descricao, lista.value(plano.value(codigo).toInt()));
    }
    return planos;
}

QList<QVariantMap> VerificacaoVinculo::Vinculos(int seqPlano) const
{
    // The left joins keep links whose establishment or plan row is missing, with those columns
    // null. COLLATE PTBR sorts the rows by company name.
    return SqlRows::read(m_servicos.conexao.ADOConnection(),
                         QStringLiteral("SELECT RL.*, TB.CD_CNPJ_ESTB_SAUD, TB.RAZAO_SOCIAL_ESTB_SAUD, P.NM_PLANO "
                                        "FROM RL_Planos_Estab_Saude RL "
                                        "LEFT JOIN TB_ESTAB_SAUDE TB ON TB.ID_ESTB_SAUD = RL.ID_ESTB_SAUD "
                                        "LEFT JOIN TB_PLANOS P ON P.SEQ_PLANO = RL.SEQ_PLANO "
                                        "WHERE RL.SEQ_PLANO = ? ORDER BY TB.RAZAO_SOCIAL_ESTB_SAUD COLLATE PTBR"),
                         {seqPlano});
}

bool VerificacaoVinculo::VinculoNovo(const QVariantMap &vinculo)
{
    // Any other value, including a missing LG_NOVO, counts as not new.
    return vinculo.value(QStringLiteral("LG_NOVO")).toString() == QLatin1String("S");
}

bool VerificacaoVinculo::ExcluiVinculos(const QList<QVariantMap> &marcados)
{
    // With nothing marked, or with any answer but Yes, the method returns false without touching
    // the database.
    if (marcados.isEmpty() ||
        MyMessageDlg(QStringLiteral("Deseja excluir o(s) item(s) Selecionado(s)?"), Prompter::Kind::Confirmation,
                     Prompter::Yes | Prompter::No | Prompter::Cancel) != Prompter::ResultYes)
        return false;
    TDmConexao &conexao = m_servicos.conexao;
    bool mantidoDaKdv = false;
    bool mantidoPlanoEnviado = false;
    // The flags are set inside the transaction, but they are only read after a successful commit,
    // because a failure returns first.
    const std::optional<QString> falha = GravaEmTransacao(conexao, [&] {
        // Prepared once per call and run again for each link that may be deleted.
        QSqlQuery exclui = SqlConnection::prepare(
            conexao.ADOConnection(), QStringLiteral("DELETE FROM RL_PLANOS_ESTAB_SAUDE WHERE CD_OPER = ? "
                                                    "AND SEQ_PLANO = ? AND NR_REG_PLANO = ? AND ID_ESTB_SAUD = ?"));
        for (const QVariantMap &vinculo : marcados) {
            const QVariant seqPlano = vinculo.value(QStringLiteral("SEQ_PLANO"));
            // The sent-plan test comes first, so a link that is both old and on a sent plan is
            // counted only as mantidoPlanoEnviado.
            if (m_servicos.plano.PlanoEnviado(seqPlano.toInt())) {
                mantidoPlanoEnviado = true;
            } else if (!VinculoNovo(vinculo)) {
                mantidoDaKdv = true;
            } else {
                SqlConnection::run(exclui, {vinculo.value(QStringLiteral("CD_OPER")), seqPlano,
                                            vinculo.value(QStringLiteral("NR_REG_PLANO")),
                                            vinculo.value(QStringLiteral("ID_ESTB_SAUD"))});
            }
        }
    });
    // After a database failure the deletes are rolled back, the translated error is shown, and the
    // kept-link messages are skipped.
    if (falha) {
        MyMessageDlg(TraduzErroBanco(*falha), Prompter::Kind::Error, Prompter::Ok);
        return false;
    }
    // Only one message is shown: links sent by KDV take precedence over links on sent plans when
    // both occur.
    if (mantidoDaKdv)
        MyMessageDlg(QStringLiteral("Existem vínculos que não puderam ser excluídos pois foram enviados pela KDV."),
                     Prompter::Kind::Error, Prompter::Ok);
    else if (mantidoPlanoEnviado)
        MyMessageDlg(QStringLiteral("Existem vínculos que não puderam ser excluídos pois pertencem a planos enviados "
                                    "para a KDV."),
                     Prompter::Kind::Error, Prompter::Ok);
    // Still true when every marked link was kept and nothing was deleted.
    return true;
}

bool VerificacaoVinculo::PodeAlterarData(int seqPlano) const
{
    // A plan that has not been sent passes without any dialog.
    if (!m_servicos.plano.PlanoEnviado(seqPlano))
        return true;
    MyMessageDlg(QStringLiteral("Este plano já foi enviado para a KDV"), Prompter::Kind::Warning, Prompter::Ok);
    return false;
}

int VerificacaoVinculo::PlanosSemRede() const
{
    return m_servicos.plano.ContaSemEstabSaude();
}

QString VerificacaoVinculo::TextoPlanosSemRede(int quantidade)
{
    if (quantidade == 0)
        return QStringLiteral("Todos os Planos possuem Estabelecimentos de Saúde vinculados");
    // The '\r' separates the count line from the reminder line in the dialog.
    if (quantidade == 1)
        return QStringLiteral("Existe ") + QStringLiteral("1") +
               QStringLiteral(" plano que não foi vinculado a nenhum Estabelecimento de Saúde.") + QLatin1Char('\r') +
               QStringLiteral("Lembre-se que um plano deve estar vinculado a pelo menos um Estabelecimento de Saúde.");
    return QStringLiteral("Existem ") + QString::number(quantidade) +
           QStringLiteral(" planos que não foram vinculados a nenhum Estabelecimento de Saúde.") + QLatin1Char('\r') +
           QStringLiteral("Lembre-se que um plano deve estar vinculado a pelo menos um Estabelecimentos de Saúde.");
}

void VerificacaoVinculo::ChecaVinculo() const
{
    MyMessageDlg(TextoPlanosSemRede(PlanosSemRede()), Prompter::Kind::Information, Prompter::Ok);
}

void VerificacaoVinculo::Sair() const
{
    // No message appears when every plan has a network, and the warning never blocks leaving,
    // since nothing is returned.
    if (PlanosSemRede() > 0)
        MyMessageDlg(QStringLiteral("Informação incompleta. Persiste plano sem rede credenciada vinculada."),
                     Prompter::Kind::Warning, Prompter::Ok);
}
