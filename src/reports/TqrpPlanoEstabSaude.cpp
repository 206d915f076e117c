/*
 * Builds the landscape list of plans from lots marked for network change (LG_ALT_REDE = 'S') that
 * have at least one linked health establishment, with each plan's establishments beneath it. The
 * template takes its operator from reqInfo, and RedeCampos::colunasPlano supplies the plan
 * columns. The establishment table's sub-query binds CD_OPER, SEQ_PLANO and NR_REG_PLANO by name,
 * so the main SELECT returns all three. Products with classification 2 are left out.
 */
#include "TqrpPlanoEstabSaude.h"

#include "RedeCampos.h"
#include "ReportTexts.h"
#include "SubListQuery.h"
#include "data/TDmConexao.h"
#include "data/modules/TDMReqInfo.h"
#include "reports/engine/ReportFields.h"

TqrpPlanoEstabSaude::TqrpPlanoEstabSaude(TDmConexao &conexao, const TDMReqInfo &reqInfo)
    : m_conexao(conexao), m_reqInfo(reqInfo)
{
}

PreparedReport TqrpPlanoEstabSaude::prepara() const
{
    PreparedReport report;
    // A reference into the returned report, so every change made through definicao is part of what
    // prepara returns.
    ReportDefinition &definicao = report.definition;
    definicao = TqrpModeloRelatorio::criar(
        QStringLiteral("Relação de Estabelecimentos de Saúde Vinculados por Plano"),
        ReportDocument::Orientation::Landscape, m_reqInfo.Operadora());
    const QSqlDatabase db = m_conexao.ADOConnection();
    // The establishment columns add up to 277 mm (35+110+70+62), and the classification code is
    // shown as its description from TaClassifEstabSaude. The sub-query joins municipalities with
    // LEFT JOIN, so an establishment with no municipality is still listed, with an empty town and
    // state. Establishments are ordered by ID_ESTB_SAUD. The three names in the last list must
    // match the :CD_OPER, :SEQ_PLANO and :NR_REG_PLANO placeholders.
    RedeCampos::blocoComTabela(
        definicao, RedeCampos::colunasPlano(m_reqInfo),
        {{QStringLiteral("CNPJ/CPF"), 35, RedeCampos::documento()},
         {QStringLiteral("Estabelecimento de Saúde - Razão Social"), 110,
          ReportFields::text(QStringLiteral("RAZAO_SOCIAL_ESTB_SAUD"))},
         {QStringLiteral("Municipio - UF"), 70, RedeCampos::municipioUf()},
         {QStringLiteral("Classificação"), 62,
          RedeCampos::descricao(QStringLiteral("CD_CLASSIF_ESTAB_SAUDE"), m_reqInfo.TaClassifEstabSaude())}},
        SubListQuery::rows(
            db,
            QStringLiteral("SELECT TB_ESTAB_SAUDE.*, TB_MUNICIPIOS.CD_UF, TB_MUNICIPIOS.NM_MUNC "
                           "FROM (TB_ESTAB_SAUDE INNER JOIN RL_PLANOS_ESTAB_SAUDE "
                           "ON TB_ESTAB_SAUDE.ID_ESTB_SAUD = RL_PLANOS_ESTAB_SAUDE.ID_ESTB_SAUD) "
                           "LEFT JOIN TB_MUNICIPIOS ON TB_ESTAB_SAUDE.ID_MUNC = TB_MUNICIPIOS.ID_MUNC "
                           "WHERE RL_PLANOS_ESTAB_SAUDE.CD_OPER = :CD_OPER AND "
                           "RL_PLANOS_ESTAB_SAUDE.SEQ_PLANO = :SEQ_PLANO "
                           "AND RL_PLANOS_ESTAB_SAUDE.NR_REG_PLANO = :NR_REG_PLANO ORDER BY "
                           "TB_ESTAB_SAUDE.ID_ESTB_SAUD"),
            {QStringLiteral("CD_OPER"), QStringLiteral("SEQ_PLANO"), QStringLiteral("NR_REG_PLANO")}));

    // Jet accepted the establishment table beside the links with no join; it only asks that some
    // establishment exists.
    report.rows = ReportTexts::consulta(
        db, QStringLiteral(
                "SELECT PLN.CD_OPER, PLN.SEQ_PLANO, PLN.NR_REG_PLANO, PLN.NM_PLANO, PLN.CD_ABRANGENCIA, "
                "PLN.CD_SEGMENTACAO, PLN.CD_TIPO_CONTRATO, PLN.LG_CONF_SEGM, PLN.SQ_DESDOBRAMENTO, "
                "PLN.LG_CANCELADO, CLT.LG_ALT_REDE, PLN.DT_REGISTRO "
                "FROM TB_PLANOS PLN, TA_CONTROLE_LOTE CLT "
                "WHERE PLN.NR_REG_PLANO = CLT.NR_REG_PLANO AND CLT.LG_ALT_REDE = 'S' "
                "AND (PLN.CD_CLASSIF_PRODUTO IS NULL OR PLN.CD_CLASSIF_PRODUTO <> 2) "
                "AND EXISTS (SELECT 1 FROM RL_PLANOS_ESTAB_SAUDE, TB_ESTAB_SAUDE "
                "WHERE RL_PLANOS_ESTAB_SAUDE.CD_OPER = PLN.CD_OPER "
                "AND RL_PLANOS_ESTAB_SAUDE.SEQ_PLANO = PLN.SEQ_PLANO "
                "AND RL_PLANOS_ESTAB_SAUDE.NR_REG_PLANO = PLN.NR_REG_PLANO) "
                "ORDER BY PLN.NR_REG_PLANO"));
    return report;
}
