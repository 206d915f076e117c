/*
 * Builds the generic error list from errors held in memory. It uses the standard portrait header
 * with the operator band, two columns, and a MemoryRowSource whose NUMERO and MENSAGEM columns are
 * filled from each Erro in the order given.
 */
#include "TqrpErrosImportacao.h"

#include "TqrpModeloRelatorio.h"
#include "reports/engine/MemoryRowSource.h"
#include "reports/engine/ReportFields.h"

TqrpErrosImportacao::TqrpErrosImportacao(const QString &titulo, const QList<Erro> &erros, const TOperadora &operadora)
    : m_titulo(titulo), m_erros(erros), m_operadora(operadora)
{
}

PreparedReport TqrpErrosImportacao::prepara() const
{
    PreparedReport report;
    report.definition = TqrpModeloRelatorio::criar(m_titulo, ReportDocument::Orientation::Portrait, m_operadora);
    TqrpModeloRelatorio::adicionaColunas(report.definition,
                                         {{QStringLiteral("Seqüencial"), 20, ReportFields::text(QStringLiteral("NUMERO"))},
                                          {QStringLiteral("Descrição do Erro"), 170, ReportFields::text(QStringLiteral("MENSAGEM")),
                                           Qt::AlignLeft, true}},
                                         false);
    // These column names must match the fields the two columns read, and each appended row gives
    // its values in the same order.
    auto rows = std::make_unique<MemoryRowSource>(QStringList{QStringLiteral("NUMERO"), QStringLiteral("MENSAGEM")});
    for (const auto &erro : m_erros)
        rows->append({erro.numero, erro.mensagem});
    report.rows = std::move(rows);
    return report;
}
