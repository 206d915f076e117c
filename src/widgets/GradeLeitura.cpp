#include "GradeLeitura.h"

#include <algorithm>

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

void AjustaColunasAosTitulos(QTableView &grade)
{
    const QFontMetrics letras(grade.horizontalHeader()->font());
    const QAbstractItemModel *modelo = grade.model();
    for (int coluna = 0; modelo && coluna < modelo->columnCount(); ++coluna) {
        const QString titulo = modelo->headerData(coluna, Qt::Horizontal).toString();
        grade.setColumnWidth(coluna, std::max(grade.columnWidth(coluna), letras.horizontalAdvance(titulo) + 32));
    }
}
