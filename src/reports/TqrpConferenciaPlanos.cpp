/*
 * Lists every plan row with a positive split sequence in one landscape table.
 * TqrpModeloRelatorio::criar supplies the header and operator band, six unshaded columns go into
 * the detail band, and one query reads the rows, joining three lookup tables for the descriptions.
 */
#include "TqrpConferenciaPlanos.h"

#include "ReportTexts.h"
#include "TqrpModeloRelatorio.h"
#include "data/TDmConexao.h"
#include "reports/engine/ReportFields.h"

TqrpConferenciaPlanos::TqrpConferenciaPlanos(TDmConexao &conexao, const TOperadora &operadora)
    : m_conexao(conexao), m_operadora(operadora)
{
}

PreparedReport TqrpConferenciaPlanos::prepara() const
{
    PreparedReport report;
    // The six columns with their long descriptions need the landscape width.
    report.definition = TqrpModeloRelatorio::criar(QStringLiteral("Relatório de Conferência de Planos "),
                                                   ReportDocument::Orientation::Landscape, m_operadora);
    // The widths add up to 10+24+75+45+70+53 = 277 mm. Each column prints 1.5 mm narrower than its
    // share, which leaves the gap to its neighbour. The last four columns stretch, so long
    // descriptions make the row taller.
    TqrpModeloRelatorio::adicionaColunas(
        report.definition,
        {{QStringLiteral("Seq"), 10, ReportFields::text(QStringLiteral("SQ_DESDOBRAMENTO"))},
         {QStringLiteral("Nr.Registo"), 24, ReportTexts::registroPlano()},
         {QStringLiteral("Nome Comercial "), 75, ReportFields::text(QStringLiteral("NM_PLANO")), Qt::AlignLeft, true},
         {QStringLiteral("Abrangência Geográfica"), 45, ReportFields::text(QStringLiteral("DE_ABRANGENCIA")),
          Qt::AlignLeft, true},
         {QStringLiteral("Segmentação Assistencial"), 70, ReportFields::text(QStringLiteral("DE_SEGMENTACAO")),
          Qt::AlignLeft, true},
         {QStringLiteral("Contratação "), 53, ReportFields::text(QStringLiteral("DE_TIPO_CONTRATO")), Qt::AlignLeft,
          true}},
        false);
    // The LEFT JOINs keep a plan whose abrangência, segmentação or contract code has no lookup
    // row, and that plan prints an empty description. The ordering keeps the splits of one
    // registration together, in sequence order.
    report.rows = ReportTexts::consulta(
        m_conexao.ADOConnection(),
        QStringLiteral("SELECT P.SQ_DESDOBRAMENTO, P.NR_REG_PLANO, P.NM_PLANO, TAB.DE_ABRANGENCIA, "
                       "TSG.DE_SEGMENTACAO, TCN.DE_TIPO_CONTRATO "
                       "FROM TB_PLANOS P "
                       "LEFT JOIN TA_Tipo_Abrangencia TAB ON TAB.CD_ABRANGENCIA = P.CD_ABRANGENCIA "
                       "LEFT JOIN TA_Tipo_Segmentacao TSG ON TSG.CD_SEGMENTACAO = P.CD_SEGMENTACAO "
                       "LEFT JOIN TA_Tipo_Contrato TCN ON TCN.CD_TIPO_CONTRATO = P.CD_TIPO_CONTRATO "
                       "WHERE P.SQ_DESDOBRAMENTO > 0 "
                       "ORDER BY P.NR_REG_PLANO, P.SQ_DESDOBRAMENTO"));
    return report;
}
