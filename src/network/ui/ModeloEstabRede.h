#pragma once

#include <QSqlQueryModel>
#include <QVariantMap>

// The establishments network maintenance can link, fetched as the grid scrolls so that a large
// register opens at once. The first five columns are shown; the id and the urgency flag follow.
class ModeloEstabRede : public QSqlQueryModel {
    Q_OBJECT

public:
    enum Coluna { Documento, Cnes, RazaoSocial, Municipio, TipoHospital, Id, Urgencia, Visiveis = Id };

    using QSqlQueryModel::QSqlQueryModel;

    // Reads the list again from its first row; throws DatabaseError.
    void carrega(const QSqlDatabase &db);
    QVariantMap linha(int row) const;
    // Fetches on until the row of the establishment is read; -1 when it is not listed.
    int linhaDoId(int id);

    QVariant data(const QModelIndex &item, int role = Qt::DisplayRole) const override;
};
