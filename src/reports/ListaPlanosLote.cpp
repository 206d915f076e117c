/*
 * Builds a portrait plan list under the operator's heading. It has registration-number and
 * plan-name columns, a closing line counting the plans, and the given rows as its data.
 */
#include "ListaPlanosLote.h"

#include "ReportTexts.h"
#include "TqrpModeloRelatorio.h"
#include "reports/engine/MemoryRowSource.h"
#include "reports/engine/ReportContext.h"
#include "reports/engine/ReportFields.h"

PreparedReport ListaPlanosLote::prepara(const QString &titulo, const QList<QVariantMap> &linhas,
                                        const TOperadora &operadora)
{
    PreparedReport report;
    report.definition = TqrpModeloRelatorio::criar(titulo, ReportDocument::Orientation::Portrait, operadora);
    TqrpModeloRelatorio::adicionaColunas(report.definition,
                                         {{QStringLiteral("Nr.Registro"), 30, ReportTexts::registroPlano()},
                                          {QStringLiteral("Nome do Plano"), 120, ReportFields::text(QStringLiteral("NM_PLANO"))}},
                                         false);
    // The count is taken from the report context's row count when the report is printed, not from
    // linhas at layout time.
    TqrpModeloRelatorio::adicionaTotal(report.definition, QString(), [](const ReportContext &context) {
        return ReportTexts::contagemPlanos(context.rowCount());
    }, 0);
    report.rows = ReportTexts::linhas(linhas);
    return report;
}
