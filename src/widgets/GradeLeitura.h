#pragma once

#include <QAbstractItemView>

class QTableView;

// The look of the program's read-only lists: whole rows selected, no row numbers, one line per row,
// Tab leaving the list rather than walking its cells, every column at least as wide as its title
// and the last one filling the rest of the width, and room for a few rows however small the window.
void PreparaGradeLeitura(QTableView &grade,
                         QAbstractItemView::SelectionMode selecao = QAbstractItemView::SingleSelection);
