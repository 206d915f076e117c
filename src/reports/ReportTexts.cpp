/*
 * Shared text formatting and row-source helpers for the catalogue's reports: document masks chosen
 * by length, plan counts and quantities in Brazilian number format, and adapters that turn
 * data-module rows or SQL results into row sources.
 */
#include "ReportTexts.h"

#include "common/CommonFunctions.h"
#include "platform/PtBr.h"
#include "platform/SqlConnection.h"
#include "reports/engine/MemoryRowSource.h"
#include "reports/engine/ReportContext.h"
#include "reports/engine/QueryRowSource.h"

namespace ReportTexts {

QString documento(const QString &numero)
{
    // The length alone picks the mask. A 14-character value gets the CNPJ mask, an 11-character
    // value gets the CPF mask, and a 12-character value passes through unchanged.
    if (numero.size() == 14)
        return FormataCnpj(numero);
    if (numero.size() == 11)
        return FormataCpf(numero);
    return numero;
}

QString rotuloDocumento(const QString &numero)
{
    return numero.size() == 11 ? QStringLiteral("CPF") : QStringLiteral("CNPJ");
}

ReportField registroPlano(const QString &campo)
{
    return [campo](const ReportContext &context) { return FormataRegistroPlano(context.text(campo)); };
}

QString contagemPlanos(qint64 quantidade)
{
    // Both 0 and 1 take the singular form, so 0 gives "0  plano" and 2 gives "2  planos".
    return PtBr::formatNumber(double(quantidade), 0) +
           (quantidade < 2 ? QStringLiteral("  plano") : QStringLiteral("  planos"));
}

QString contagemPlanosEnviados(qint64 quantidade)
{
    if (quantidade == 0)
        return QStringLiteral("Nenhum Plano");
    if (quantidade == 1)
        return QStringLiteral("1  Plano");
    return PtBr::formatNumber(double(quantidade), 0) + QStringLiteral("  Planos");
}

std::unique_ptr<MemoryRowSource> linhas(const QList<QVariantMap> &rows)
{
    // The columns come only from the first row's keys, which a QMap keeps sorted. A key that
    // appears only in later rows is dropped, and a key missing from a later row becomes a null
    // QVariant.
    const QStringList fields = rows.isEmpty() ? QStringList() : rows.first().keys();
    auto source = std::make_unique<MemoryRowSource>(fields);
    for (const auto &row : rows) {
        QVariantList values;
        values.reserve(fields.size());
        for (const auto &field : fields)
            values.append(row.value(field));
        source->append(values);
    }
    return source;
}

std::unique_ptr<ReportRowSource> consulta(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    return std::make_unique<QueryRowSource>(SqlConnection::exec(db, sql, params));
}

QString quantidade(const QVariant &valor)
{
    if (valor.isNull())
        return {};
    // The value is formatted with four decimals, then trailing zeros are trimmed. For example,
    // 15000 becomes "15.000,0000", then "15.000,", then "15.000", and 1.5 becomes "1,5". The comma
    // stops the trimming, so zeros in the integer part are kept.
    QString texto = PtBr::formatNumber(valor.toDouble(), 4);
    while (texto.endsWith(QLatin1Char('0')))
        texto.chop(1);
    if (texto.endsWith(QLatin1Char(',')))
        texto.chop(1);
    return texto;
}

ReportField campoQuantidade(const QString &campo)
{
    return [campo](const ReportContext &context) { return quantidade(context.value(campo)); };
}

} // namespace ReportTexts
