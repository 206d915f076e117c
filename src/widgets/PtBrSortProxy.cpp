/*
 * Replaces the base comparison only when both sort-role values are strings, and numbers the
 * vertical header from 1 in display order.
 */
#include "PtBrSortProxy.h"

#include "platform/PtBrCollation.h"

bool PtBrSortProxy::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const QVariant a = left.data(sortRole());
    const QVariant b = right.data(sortRole());
    // A string against a number, or two non-strings, goes to the base class.
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
        return PtBrCollation::compare(a.toString(), b.toString()) < 0;
    return QSortFilterProxyModel::lessThan(left, right);
}

QVariant PtBrSortProxy::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return section + 1;
    return QSortFilterProxyModel::headerData(section, orientation, role);
}
