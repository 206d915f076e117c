/*
 * Applies a title click to a grid: the header fonts change on any model, and sorting happens only
 * through a QSortFilterProxyModel, with ProximaOrdem choosing the direction from the proxy's
 * current sort.
 */
#include "OrdenaPorColuna.h"

#include <QFont>
#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QTableView>

Qt::SortOrder ProximaOrdem(int colunaOrdenada, Qt::SortOrder ordemAtual, int colunaClicada)
{
    // Example: sorted ascending by column 2, a click on 2 gives descending and a click on 3
    // ascending; an unsorted list (-1) always starts ascending.
    return colunaOrdenada == colunaClicada && ordemAtual == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                               : Qt::AscendingOrder;
}

void OrdenaPorColuna(QTableView &grade, int coluna)
{
    QAbstractItemModel *modelo = grade.model();
    if (!modelo)
        return;
    QFont negrito = grade.horizontalHeader()->font();
    negrito.setBold(true);
    for (int c = 0; c < modelo->columnCount(); ++c)
        modelo->setHeaderData(c, Qt::Horizontal, c == coluna ? QVariant(negrito) : QVariant(), Qt::FontRole);

    auto *lista = qobject_cast<QSortFilterProxyModel *>(modelo);
    if (!lista)
        return;
    const Qt::SortOrder ordem = ProximaOrdem(lista->sortColumn(), lista->sortOrder(), coluna);
    lista->setSortCaseSensitivity(Qt::CaseInsensitive);
    lista->sort(coluna, ordem);
    // Set after sorting: the header flips its own indicator on a click before we get here.
    grade.horizontalHeader()->setSortIndicatorShown(true);
    grade.horizontalHeader()->setSortIndicator(coluna, ordem);
}
