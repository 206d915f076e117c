#pragma once

#include <Qt>

class QTableView;

// The order a click on a column title asks for: descending when the list is already sorted
// ascending by that column, else ascending. colunaOrdenada is -1 when the list is unsorted.
Qt::SortOrder ProximaOrdem(int colunaOrdenada, Qt::SortOrder ordemAtual, int colunaClicada);

// The click on a column title of a grid: the clicked title in bold and the others normal; when
// the grid shows its rows through a QSortFilterProxyModel, that list is sorted by the column,
// case-insensitive, in the order ProximaOrdem gives, and the title shows the direction.
void OrdenaPorColuna(QTableView &grade, int coluna);
