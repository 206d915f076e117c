#include "GradeLeitura.h"

#include <QHeaderView>
#include <QTableView>

void PreparaGradeLeitura(QTableView &grade, QAbstractItemView::SelectionMode selecao)
{
    grade.setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade.setSelectionBehavior(QAbstractItemView::SelectRows);
    grade.setSelectionMode(selecao);
    grade.verticalHeader()->setVisible(false);
    grade.setWordWrap(false);
    grade.horizontalHeader()->setStretchLastSection(true);
}
