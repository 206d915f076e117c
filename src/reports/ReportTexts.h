#pragma once

#include <memory>

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include "reports/engine/ReportItem.h"

class MemoryRowSource;
class ReportRowSource;

// Texts and row helpers shared by the catalogue's reports.
namespace ReportTexts {

// A CNPJ (14 characters) or a CPF (11) with its mask; any other value as it is.
QString documento(const QString &numero);
// "CNPJ" or "CPF" by the same rule ("CNPJ" for other lengths).
QString rotuloDocumento(const QString &numero);
// A plan registration, the plan's NR_REG_PLANO unless told, masked "999.999/99-9".
ReportField registroPlano(const QString &campo = QStringLiteral("NR_REG_PLANO"));
// "###,##0  plano" below 2, else "###,##0  planos".
QString contagemPlanos(qint64 quantidade);
// "Nenhum Plano", "1  Plano", "1.234  Planos".
QString contagemPlanosEnviados(qint64 quantidade);
// Rows read by a data module, as a report's row source (column names from the first row).
std::unique_ptr<MemoryRowSource> linhas(const QList<QVariantMap> &rows);
// A statement's rows, read forward as the report goes.
std::unique_ptr<ReportRowSource> consulta(const QSqlDatabase &db, const QString &sql, const QVariantList &params = {});
// A quantity without needless decimals: 15000 → "15.000", 1.1667 → "1,1667".
QString quantidade(const QVariant &valor);
// The field as such a quantity.
ReportField campoQuantidade(const QString &campo);

} // namespace ReportTexts
