/*
 * Turns a sub-list's SQL into a function the report engine calls once per main row. The statement
 * is prepared a single time; each call binds values taken from the current row, runs the statement
 * again and returns a row source that reads the result forward. Every row source from one function
 * shares the same Statement, so a source is valid only until the next call runs the query again.
 */
#include "SubListQuery.h"

#include <memory>

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

#include "platform/SqlConnection.h"
#include "reports/engine/ReportContext.h"

namespace {

struct Statement {
    QSqlQuery query;
    // Maps the upper-cased field name to its column index, so lookups ignore case. It is filled
    // once, from the record of the first run.
    QHash<QString, int> columns;
};

// The current result of the shared statement. The engine has read it to the end before it asks
// for the next row's sub-list, which runs the statement again.
class StatementRows : public ReportRowSource {
public:
    explicit StatementRows(std::shared_ptr<Statement> statement) : m_statement(std::move(statement)) {}

    bool next() override { return m_statement->query.next(); }
    QVariant value(const QString &field) const override
    {
        // An unknown field, or a read before the first next() or past the last row, gives a null
        // QVariant. For example, "id_estb_saud" finds the column stored as "ID_ESTB_SAUD".
        const int column = m_statement->columns.value(field.toUpper(), -1);
        if (column < 0 || !m_statement->query.isValid())
            return {};
        return m_statement->query.value(column);
    }

private:
    std::shared_ptr<Statement> m_statement;
};

} // namespace

ReportRowsFunction SubListQuery::rows(const QSqlDatabase &db, const QString &sql, const QStringList &campos)
{
    // The values are taken from the main row in the order of campos, so that order must follow the
    // statement's placeholders.
    return rows(db, sql, [campos](const ReportContext &context) {
        QVariantList valores;
        for (const QString &campo : campos)
            valores.append(context.mainValue(campo));
        return valores;
    });
}

ReportRowsFunction SubListQuery::rows(const QSqlDatabase &db, const QString &sql, const Parametros &parametros)
{
    // The prepared statement is shared through a shared_ptr, so it lives on after this call, held
    // by the returned function and by each row source it makes.
    auto statement = std::make_shared<Statement>(Statement{SqlConnection::prepare(db, sql), {}});
    return [statement, parametros](const ReportContext &context) -> std::unique_ptr<ReportRowSource> {
        SqlConnection::run(statement->query, parametros(context));
        // The map is built only after the first run. Later runs reuse it, which holds because the
        // SQL text never changes.
        if (statement->columns.isEmpty()) {
            const QSqlRecord record = statement->query.record();
            for (int i = 0; i < record.count(); ++i)
                statement->columns.insert(record.fieldName(i).toUpper(), i);
        }
        return std::make_unique<StatementRows>(statement);
    };
}
