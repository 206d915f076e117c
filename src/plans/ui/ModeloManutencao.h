/*
 * Declares the maintenance table model: Coluna fixes column order, and both the data and
 * headerData switches use it, so a new column must be added to each and before Colunas.
 */
#pragma once

#include <QAbstractTableModel>
#include <QList>

#include "plans/PlanoManutencao.h"

// The plan maintenance list as a grid: sent plans in blue, inconsistent ones in red.
class ModeloManutencao : public QAbstractTableModel {
    Q_OBJECT

public:
    // Colunas is the count and must stay last.
    enum Coluna { Registro, Desdobramento, Nome, Contratacao, Segmentacao, Abrangencia, Enviado, Colunas };

    using QAbstractTableModel::QAbstractTableModel;

    void defineLinhas(const QList<PlanoManutencao> &linhas);
    // The rows in their displayed order, so a view row index also indexes this list.
    const QList<PlanoManutencao> &linhas() const { return m_linhas; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<PlanoManutencao> m_linhas;
};
