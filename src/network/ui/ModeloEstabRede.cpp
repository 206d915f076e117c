/*
 * Query model behind the establishment grid. carrega runs ManutencaoRede's statement and hands the
 * open query to the model, which then reads rows in batches as they are needed. linhaDoId forces
 * those reads when a row must be found, and data reformats only the displayed document column.
 */
#include "ModeloEstabRede.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "network/ManutencaoRede.h"
#include "platform/QelmError.h"
#include "platform/SqlConnection.h"

void ModeloEstabRede::carrega(const QSqlDatabase &db)
{
    // Not forward-only: the grid reads back rows it has already passed.
    QSqlQuery consulta(db);
    // Running the statement before setQuery means a statement error throws while the model still
    // holds its previous rows.
    if (!consulta.exec(ManutencaoRede::SqlEstabelecimentos()))
        throw DatabaseError(SqlConnection::errorText(consulta.lastError()));
    setQuery(std::move(consulta));
    // setQuery can also fail while reading the first batch, and that error is thrown too.
    if (lastError().isValid())
        throw DatabaseError(SqlConnection::errorText(lastError()));
    const QStringList titulos{QStringLiteral("CNPJ"), QStringLiteral("CNES"), QStringLiteral("Razão Social"),
                              QStringLiteral("Municipio"), QStringLiteral("Tipo de Estabelecimento de Saúde")};
    // Only the five visible columns get titles; the id and urgency columns keep the names the
    // query gives them.
    for (int coluna = 0; coluna < titulos.size(); ++coluna)
        setHeaderData(coluna, Qt::Horizontal, titulos.at(coluna));
}

QVariantMap ModeloEstabRede::linha(int row) const
{
    // The keys are the field names exactly as the query returns them.
    const QSqlRecord registro = record(row);
    QVariantMap valores;
    for (int i = 0; i < registro.count(); ++i)
        valores.insert(registro.fieldName(i), registro.value(i));
    return valores;
}

int ModeloEstabRede::linhaDoId(int id)
{
    // Rows are fetched only when the scan reaches the end of what is loaded, so an id that is not
    // listed reads the whole result before -1 is returned.
    for (int row = 0;; ++row) {
        while (row >= rowCount() && canFetchMore())
            fetchMore();
        if (row >= rowCount())
            return -1;
        if (QSqlQueryModel::data(index(row, Id)).toInt() == id)
            return row;
    }
}

QVariant ModeloEstabRede::data(const QModelIndex &item, int role) const
{
    // Only the display role is formatted; the edit role and linha still give the raw document.
    if (role == Qt::DisplayRole && item.column() == Documento)
        return ManutencaoRede::DocumentoGrade(QSqlQueryModel::data(item).toString());
    return QSqlQueryModel::data(item, role);
}
