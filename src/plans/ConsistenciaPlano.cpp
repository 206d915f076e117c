/*
 * Decides the consistency flag from the plan's values in memory plus a few database reads. Any one
 * of these makes it false: a reported area problem, a missing beneficiary count on a split plan, a
 * missing technical note on a marketed classification 1 plan, or an insufficient network. The
 * network test applies only to classification 1 plans that are neither dental nor free choice.
 * Each check returns as soon as it fails, so the later queries are skipped.
 */
#include "ConsistenciaPlano.h"

#include "data/TDmConexao.h"
#include "data/modules/SqlRows.h"
#include "data/modules/TdmInfoPlano.h"
#include "plans/PlanoEmEdicao.h"

ConsistenciaPlano::ConsistenciaPlano(TDmConexao &conexao, const TdmInfoPlano &dmInfoPlano)
    : m_conexao(conexao), m_dmInfoPlano(dmInfoPlano)
{
}

bool ConsistenciaPlano::Consistente(const PlanoEmEdicao &plano, bool areaComProblema) const
{
    if (areaComProblema || faltaBeneficiarios(plano))
        return false;
    const bool ordinario = plano.CD_CLASSIF_PRODUTO == 1;
    if (ordinario && plano.LG_COMERCIALIZADO == QLatin1String("S") && FaltaNotaTecnica(plano))
        return false;
    return !(ordinario && !plano.odontologico() && !plano.livreEscolha() && redeInsuficiente(plano));
}

bool ConsistenciaPlano::faltaBeneficiarios(const PlanoEmEdicao &plano) const
{
    if (!plano.desdobrado())
        return false;
    const QVariant quantidade = plano.linha.value(QStringLiteral("QT_BENEFICIARIO_INFORMADO_OPER"));
    // A split plan whose count was never given is inconsistent straight away.
    if (quantidade.isNull())
        return true;
    const QList<QVariantMap> desdobramentos = SqlRows::read(
        m_conexao.ADOConnection(),
        QStringLiteral("SELECT SQ_DESDOBRAMENTO FROM TB_PLANOS WHERE NR_REG_PLANO = ? "
                       "AND SQ_DESDOBRAMENTO > 0 AND SQ_DESDOBRAMENTO < 50"),
        {plano.chave.NR_REG_PLANO});
    // A count is required only when more than one split row with sequence 1 to 49 exists. For
    // example, two rows with count 0 are inconsistent, while a single row passes.
    return desdobramentos.size() > 1 && quantidade.toInt() < 1;
}

bool ConsistenciaPlano::FaltaNotaTecnica(const PlanoEmEdicao &plano) const
{
    // Dental plans, classification 2 and financing type 2 never need a note; the next test exempts
    // some collective plans as well.
    if (plano.odontologico() || plano.CD_CLASSIF_PRODUTO == 2 || plano.CD_TIPO_FINANC == 2)
        return false;
    if (plano.coletivo() && (plano.LG_VB_VINCULO_ATIVO || plano.LG_VB_VINCULO_INATIVO) &&
        plano.CD_PARTC_FINANC_PJ == QLatin1String("C"))
        return false;
    // Any link to an existing note is enough. No row gives a null value, which means the note is
    // missing.
    return SqlRows::value(m_conexao.ADOConnection(),
                          QStringLiteral("SELECT 1 FROM RL_PLANOS_NOTA_TECNICA NTP, TB_NOTA_TECNICA NT "
                                         "WHERE NTP.CD_OPER = ? AND NTP.SEQ_PLANO = ? AND NTP.NR_REG_PLANO = ? "
                                         "AND NT.CD_OPER = NTP.CD_OPER AND NT.CD_NOTA = NTP.CD_NOTA"),
                          {plano.chave.CD_OPER, plano.chave.SEQ_PLANO, plano.chave.NR_REG_PLANO})
        .isNull();
}

bool ConsistenciaPlano::redeInsuficiente(const PlanoEmEdicao &plano) const
{
    return !m_dmInfoPlano
                .VerificaRedeAbrangencia(plano.chave, plano.codigo("CD_ABRANGENCIA"), plano.ufs, plano.idsMunicipios())
                .ok;
}
