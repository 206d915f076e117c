#pragma once

#include <QAbstractItemView>

class QTableView;

// The look of the program's read-only lists: whole rows selected, no row numbers, one line per row,
// the last column filling the width.
void PreparaGradeLeitura(QTableView &grade,
                         QAbstractItemView::SelectionMode selecao = QAbstractItemView::SingleSelection);
// Widens each column of the grid's model, where needed, so that its whole title shows beside the
// sort arrow.
void AjustaColunasAosTitulos(QTableView &grade);
