#pragma once

#include <QSortFilterProxyModel>

// A grid's sorted view in which texts follow the order of the lists and reports (PtBrCollation):
// case ignored, "Área" among the A's. Other values sort as QSortFilterProxyModel sorts them.
class PtBrSortProxy : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
};
