#pragma once

#include <QSortFilterProxyModel>

// A grid's sorted view in which texts follow the order of the lists and reports (PtBrCollation):
// case ignored, "Área" among the A's. Other values sort as QSortFilterProxyModel sorts them.
class PtBrSortProxy : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    // Row numbers count the rows as shown, whatever order a sort put them in.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
};
