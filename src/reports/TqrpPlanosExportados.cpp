/*
 * Builds the landscape list of plans sent to the regulator (the default) or, after
 * DefineNaoEnviados(true), of plans not yet sent. Both modes share the columns, the count line and
 * the SELECT list. Sent mode also adds two protocol lines under each plan and a closing note. The
 * SQL is built in this order: the kColunas select list, the mode's FROM part, the kUltimoReenvio
 * join, the mode's WHERE, an optional plan filter and finally the ORDER BY. Each piece ends in a
 * space so the pieces join cleanly.
 */
#include "TqrpPlanosExportados.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "ReportTexts.h"
#include "TqrpModeloRelatorio.h"
#include "data/TDmConexao.h"
#include "reports/engine/ReportContext.h"
#include "reports/engine/ReportFields.h"

namespace {

// The latest re-send protocol of each plan travels with its row.
const char *const kColunas =
    "SELECT TB_Planos.SEQ_PLANO AS SEQ_PLANO, TB_Planos.NM_PLANO AS NM_PLANO, TB_Planos.CD_OPER AS CD_OPER, "
    "TB_Planos.NR_PROTOCOLO_REGISTRO AS NR_PROTOCOLO_REGISTRO, "
    "TB_Planos.DT_PROTOCOLO_REGISTRO AS DT_PROTOCOLO_REGISTRO, TB_Planos.NR_REG_PLANO AS NR_REG_PLANO, "
    "C.DE_TIPO_CONTRATO, S.DE_SEGMENTACAO, A.DE_ABRANGENCIA, "
    "R.DT_PROTOCOLO_REENVIO AS DT_PROT, R.NR_PROTOCOLO_REENVIO ";

// For each plan, picks one TB_PLANOS_PROTOCOLOS row holding the latest DT_PROTOCOLO_REENVIO, and
// LIMIT 1 breaks ties, so the LEFT JOIN adds at most one row per plan. A plan with no re-send
// still appears, with DT_PROT and NR_PROTOCOLO_REENVIO null.
const char *const kUltimoReenvio =
    "LEFT JOIN TB_PLANOS_PROTOCOLOS R ON R.rowid = (SELECT P.rowid FROM TB_PLANOS_PROTOCOLOS P "
    "WHERE P.CD_OPER = TB_Planos.CD_OPER AND P.SEQ_PLANO = TB_Planos.SEQ_PLANO "
    "AND P.DT_PROTOCOLO_REENVIO = (SELECT MAX(P2.DT_PROTOCOLO_REENVIO) FROM TB_PLANOS_PROTOCOLOS P2 "
    "WHERE P2.SEQ_PLANO = P.SEQ_PLANO) LIMIT 1) ";

} // namespace

TqrpPlanosExportados::TqrpPlanosExportados(TDmConexao &conexao, const TOperadora &operadora)
    : m_conexao(conexao), m_operadora(operadora)
{
}

PreparedReport TqrpPlanosExportados::prepara() const
{
    PreparedReport report;
    const QString titulo = m_naoEnviados ? QStringLiteral("Relação de Planos não enviados para KDV")
                                         : QStringLiteral("Relação de Planos enviados para KDV");
    report.definition = TqrpModeloRelatorio::criar(titulo, ReportDocument::Orientation::Landscape, m_operadora);
    ReportDefinition &def = report.definition;
    // The widths add up to 277 mm (75+25+60+72+45).
    TqrpModeloRelatorio::adicionaColunas(
        def,
        {{QStringLiteral("Nome Comercial"), 75, ReportFields::text(QStringLiteral("NM_PLANO"))},
         {QStringLiteral("Nr. Registro"), 25, ReportTexts::registroPlano()},
         {QStringLiteral("Contratação"), 60, ReportFields::text(QStringLiteral("DE_TIPO_CONTRATO"))},
         {QStringLiteral("Segmentação Assistencial"), 72, ReportFields::text(QStringLiteral("DE_SEGMENTACAO"))},
         {QStringLiteral("Abrangência Geográfica"), 45, ReportFields::text(QStringLiteral("DE_ABRANGENCIA"))}},
        false);
    if (!m_naoEnviados) {
        const ReportTextStyle rotulo = TqrpModeloRelatorio::rotulo();
        // Adds a 4.5 mm detail line: a label from 10 to 60 mm, its field from 60 to 110, a second
        // label from 115 to 160 and its date from 160 to 200. The field names are plain Latin-1 C
        // strings.
        const auto linha = [&](const QString &numero, const char *campoNumero, const QString &data, const char *campoData) {
            def.detail.addLine(4.5)
                .add(ReportItem::text(QRectF(10, 0, 50, 4.5), numero, rotulo))
                .add(ReportItem::field(QRectF(60, 0, 50, 4.5), ReportFields::text(QLatin1String(campoNumero))))
                .add(ReportItem::text(QRectF(115, 0, 45, 4.5), data, rotulo))
                .add(ReportItem::field(QRectF(160, 0, 40, 4.5), ReportFields::date(QLatin1String(campoData))));
        };
        // The original protocol comes straight from the TB_Planos columns.
        linha(QStringLiteral("Número do  Protocolo Original"), "NR_PROTOCOLO_REGISTRO",
              QStringLiteral("Data do Protocolo Original"), "DT_PROTOCOLO_REGISTRO");
        // The re-send protocol comes from the latest-re-send join, where the date has the alias
        // DT_PROT.
        linha(QStringLiteral("Número do Protocolo de Reenvio"), "NR_PROTOCOLO_REENVIO",
              QStringLiteral("Data do Protocolo de Reenvio"), "DT_PROT");
    }
    // The label is empty and 0 mm wide, so the line is only the text that contagemPlanosEnviados
    // builds from the row count.
    TqrpModeloRelatorio::adicionaTotal(def, QString(), [](const ReportContext &c) {
        return ReportTexts::contagemPlanosEnviados(c.rowCount());
    }, 0);
    // The closing note appears only in sent mode. It is set in italic label style across the
    // printable width and marked to stretch.
    if (!m_naoEnviados) {
        def.summary.addLine(10).add(
            ReportItem::text(QRectF(0, 0, def.printableWidthMm(), 10),
                             QStringLiteral("Toda solicitação de Adequação enviada à KDV pelo sistema Qelm Operadora "
                                            "deverá ter sua condição de recebimento e seu devido processamento pela "
                                            "agência conferida através do item \"Verificação de Incorporação de "
                                            "Dados\", no site da KDV."),
                             TqrpModeloRelatorio::rotulo().withItalic())
                .stretch());
    }

    QString sql = QString::fromLatin1(kColunas);
    // The inner joins drop any plan whose segment, contract or coverage code has no match in its
    // table. A plan qualifies if it is unsent (CD_STATUS_ENVIO null or below 1) and either split
    // (SQ_DESDOBRAMENTO > 0) or, when not split, has its situation 'N' or null and an unprocessed
    // lot that is not marked 'N' for no change with a lot other than 99. If a plan has no lot row,
    // the NOT test evaluates to null, so only the split branch can let it in.
    if (m_naoEnviados) {
        sql += QStringLiteral(
            "FROM TB_Planos INNER JOIN TA_TIPO_SEGMENTACAO S ON TB_Planos.CD_SEGMENTACAO = S.CD_SEGMENTACAO "
            "INNER JOIN TA_TIPO_CONTRATO C ON TB_Planos.CD_TIPO_CONTRATO = C.CD_TIPO_CONTRATO "
            "INNER JOIN TA_TIPO_ABRANGENCIA A ON TB_Planos.CD_ABRANGENCIA = A.CD_ABRANGENCIA "
            "LEFT JOIN TA_CONTROLE_LOTE L ON L.SEQ_PLANO = TB_Planos.SEQ_PLANO "
            "AND (TB_Planos.NR_REG_PLANO = L.NR_REG_PLANO AND TB_Planos.CD_OPER = L.CD_OPER) ");
        sql += QString::fromLatin1(kUltimoReenvio);
        sql += QStringLiteral(
            "WHERE (((TB_Planos.TP_SITUACAO = 'N' OR TB_Planos.TP_SITUACAO IS NULL) "
            "AND (L.LG_REG_PROC IS NULL OR L.LG_REG_PROC <> 'S') AND (NOT (L.LG_SEM_ALT = 'N' AND L.CD_LOTE <> 99))) "
            "OR (TB_Planos.SQ_DESDOBRAMENTO > 0)) "
            "AND ((TB_Planos.CD_STATUS_ENVIO IS NULL) OR (TB_Planos.CD_STATUS_ENVIO < 1)) ");
    } else {
        // Sent mode needs status 1 or above and situation exactly 'N', so a null situation is left
        // out here.
        sql += QStringLiteral("FROM TB_Planos INNER JOIN TA_Tipo_Abrangencia A ON A.CD_ABRANGENCIA = TB_Planos.CD_ABRANGENCIA "
                              "INNER JOIN TA_Tipo_Contrato C ON C.CD_TIPO_CONTRATO = TB_Planos.CD_TIPO_CONTRATO "
                              "INNER JOIN TA_Tipo_Segmentacao S ON S.CD_SEGMENTACAO = TB_Planos.CD_SEGMENTACAO ");
        sql += QString::fromLatin1(kUltimoReenvio);
        sql += QStringLiteral("WHERE (TB_Planos.CD_STATUS_ENVIO >= 1) AND (TB_Planos.TP_SITUACAO = 'N') ");
    }
    // The params list stays empty when no plan filter is added.
    QVariantList params;
    // The SEQ_PLANO list goes to the database as one compact JSON text; for example, plans 3 and 7
    // become [3,7], and json_each expands it into values for IN. An empty list adds no filter.
    if (!m_planos.isEmpty()) {
        QJsonArray lista;
        for (int seq : m_planos)
            lista.append(seq);
        sql += QStringLiteral("AND TB_Planos.SEQ_PLANO IN (SELECT value FROM json_each(?)) ");
        params << QString::fromUtf8(QJsonDocument(lista).toJson(QJsonDocument::Compact));
    }
    // Appended last so that the optional AND above stays inside the WHERE clause.
    sql += QStringLiteral("ORDER BY TB_Planos.NR_REG_PLANO");
    report.rows = ReportTexts::consulta(m_conexao.ADOConnection(), sql, params);
    return report;
}
