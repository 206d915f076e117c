/*
 * Prints a block for each health establishment linked to at least one plan, with its document,
 * name, classification and municipality, followed by a sub-list of its plans. The main query feeds
 * the blocks. For every block the engine calls the SubListQuery function, which runs one prepared
 * statement again with the row's ID_ESTB_SAUD and passes the plan rows to the table built from
 * RedeCampos::colunasPlano.
 */
#include "TqrpEstabSaudePlanos.h"

#include "RedeCampos.h"
#include "ReportBlock.h"
#include "ReportTexts.h"
#include "SubListQuery.h"
#include "data/TDmConexao.h"
#include "data/modules/TDMReqInfo.h"
#include "reports/engine/ReportContext.h"
#include "reports/engine/ReportFields.h"

TqrpEstabSaudePlanos::TqrpEstabSaudePlanos(TDmConexao &conexao, const TDMReqInfo &reqInfo)
    : m_conexao(conexao), m_reqInfo(reqInfo)
{
}

PreparedReport TqrpEstabSaudePlanos::prepara() const
{
    PreparedReport report;
    ReportDefinition &definicao = report.definition;
    definicao = TqrpModeloRelatorio::criar(
        QStringLiteral("Relação de Planos Vinculados aos Estabelecimentos de Saúde"),
        ReportDocument::Orientation::Landscape, m_reqInfo.Operadora());
    const qreal largura = definicao.printableWidthMm();
    constexpr qreal altura = ReportBlock::alturaLinha;
    constexpr qreal nome = 100; // where the name and the municipality start

    ReportBand &bloco = definicao.detail;
    ReportBlock::separador(bloco, largura);
    ReportLine &estabelecimento = bloco.addLine(altura);
    estabelecimento
        .add(ReportItem::field(
            QRectF(0, 0, 12, altura),
            [](const ReportContext &c) {
                // The label before the document is chosen from the document text itself.
                return ReportTexts::rotuloDocumento(c.text(QStringLiteral("CD_CNPJ_ESTB_SAUD")));
            },
            TqrpModeloRelatorio::rotulo()))
        .add(ReportItem::field(QRectF(12, 0, 45, altura), RedeCampos::documento()));
    // The label starts 42 mm before nome, so the name value begins exactly at nome, in line with
    // the municipality below it.
    ReportBlock::par(estabelecimento, nome - 42, QStringLiteral("Estabelecimento de Saúde"), 42,
                     ReportFields::text(QStringLiteral("RAZAO_SOCIAL_ESTB_SAUD")), largura - nome);
    // The classification value spans from 22 mm up to nome, so the municipality field starts at
    // the same x as the name above.
    ReportLine &local = ReportBlock::par(
        bloco.addLine(altura), 0, QStringLiteral("Classificação"), 22,
        RedeCampos::descricao(QStringLiteral("CD_CLASSIF_ESTAB_SAUDE"), m_reqInfo.TaClassifEstabSaude()),
        nome - 22);
    local.add(ReportItem::field(QRectF(nome, 0, largura - nome, altura), RedeCampos::municipioUf()));
    // A 1 mm empty line closes the block.
    bloco.addLine(1);

    const QSqlDatabase db = m_conexao.ADOConnection();
    // The sub-list statement is prepared here, during prepara, on the same connection as the main
    // query. It lists only plans whose batch control has LG_ALT_REDE = 'S' and whose
    // CD_CLASSIF_PRODUTO is null or not 2. The :ID_ESTB_SAUD placeholder is filled from the main
    // row's field of that name.
    definicao.subLists.append(RedeCampos::tabela(
        RedeCampos::colunasPlano(m_reqInfo),
        SubListQuery::rows(
            db,
            QStringLiteral("SELECT PLN.CD_OPER, PLN.SEQ_PLANO, PLN.NR_REG_PLANO, PLN.NM_PLANO, "
                           "PLN.CD_ABRANGENCIA, PLN.CD_SEGMENTACAO, PLN.CD_TIPO_CONTRATO, PLN.LG_CONF_SEGM, "
                           "PLN.LG_CANCELADO, CLT.LG_ALT_REDE, PLN.DT_REGISTRO "
                           "FROM RL_Planos_Estab_Saude RPE, TB_PLANOS PLN, TA_CONTROLE_LOTE CLT "
                           "WHERE RPE.ID_ESTB_SAUD = :ID_ESTB_SAUD AND RPE.CD_OPER = PLN.CD_OPER "
                           "AND RPE.SEQ_PLANO = PLN.SEQ_PLANO AND RPE.NR_REG_PLANO = PLN.NR_REG_PLANO "
                           "AND PLN.NR_REG_PLANO = CLT.NR_REG_PLANO AND CLT.LG_ALT_REDE = 'S' "
                           "AND (PLN.CD_CLASSIF_PRODUTO IS NULL OR PLN.CD_CLASSIF_PRODUTO <> 2)"),
            {QStringLiteral("ID_ESTB_SAUD")})));

    // EXISTS keeps only establishments with at least one row in RL_PLANOS_ESTAB_SAUDE. The
    // sub-list's extra filters can still leave a block with no plans. The LEFT JOIN keeps
    // establishments whose municipality is not found.
    report.rows = ReportTexts::consulta(
        db, QStringLiteral(
                "SELECT TB_ESTAB_SAUDE.*, TB_MUNICIPIOS.NM_MUNC, TB_MUNICIPIOS.CD_UF FROM TB_ESTAB_SAUDE "
                "LEFT JOIN TB_MUNICIPIOS ON (TB_ESTAB_SAUDE.ID_MUNC = TB_MUNICIPIOS.ID_MUNC) "
                "WHERE EXISTS (SELECT 1 FROM RL_PLANOS_ESTAB_SAUDE "
                "WHERE RL_PLANOS_ESTAB_SAUDE.ID_ESTB_SAUD = TB_ESTAB_SAUDE.ID_ESTB_SAUD) "
                "ORDER BY CD_CNPJ_ESTB_SAUD"));
    return report;
}
