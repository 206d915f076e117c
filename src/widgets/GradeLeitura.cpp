#include "GradeLeitura.h"

#include <algorithm>

#include <QEvent>
#include <QHeaderView>
#include <QTableView>

namespace {

constexpr int LinhasVisiveisMinimas = 3;

// Keeps the columns of a grid wide enough for their titles, however the window or the code sizes
// them, and stretches the last visible one over the width left.
class LarguraPelosTitulos : public QObject {
public:
    explicit LarguraPelosTitulos(QTableView &grade) : QObject(&grade), m_grade(grade)
    {
        QHeaderView *cabecalho = grade.horizontalHeader();
        connect(cabecalho, &QHeaderView::sectionCountChanged, this, &LarguraPelosTitulos::ajusta);
        connect(cabecalho, &QHeaderView::sectionResized, this, &LarguraPelosTitulos::ajusta);
        grade.viewport()->installEventFilter(this);
    }

    bool eventFilter(QObject *observado, QEvent *evento) override
    {
        if (evento->type() == QEvent::Resize)
            ajusta();
        return QObject::eventFilter(observado, evento);
    }

private:
    // The title as the style draws it, and room for it beside the sort arrow in the bold a sorted
    // column's title takes.
    int larguraTitulo(int coluna) const
    {
        QFont fonte = m_grade.horizontalHeader()->font();
        fonte.setBold(true);
        const QString titulo = m_grade.model()->headerData(coluna, Qt::Horizontal).toString();
        return std::max(m_grade.horizontalHeader()->sectionSizeHint(coluna),
                        QFontMetrics(fonte).horizontalAdvance(titulo) + 32);
    }

    void ajusta()
    {
        QHeaderView *cabecalho = m_grade.horizontalHeader();
        if (m_ajustando || !m_grade.model())
            return;
        m_ajustando = true;
        int ultima = -1;
        for (int visual = cabecalho->count() - 1; visual >= 0 && ultima < 0; --visual) {
            if (!cabecalho->isSectionHidden(cabecalho->logicalIndex(visual)))
                ultima = cabecalho->logicalIndex(visual);
        }
        int ocupada = 0;
        for (int coluna = 0; coluna < cabecalho->count(); ++coluna) {
            if (coluna == ultima || cabecalho->isSectionHidden(coluna))
                continue;
            if (cabecalho->sectionSize(coluna) < larguraTitulo(coluna))
                cabecalho->resizeSection(coluna, larguraTitulo(coluna));
            ocupada += cabecalho->sectionSize(coluna);
        }
        if (ultima >= 0)
            cabecalho->resizeSection(ultima,
                                     std::max(larguraTitulo(ultima), m_grade.viewport()->width() - ocupada));
        m_ajustando = false;
    }

    QTableView &m_grade;
    bool m_ajustando = false;
};

} // namespace

void PreparaGradeLeitura(QTableView &grade, QAbstractItemView::SelectionMode selecao)
{
    grade.setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade.setSelectionBehavior(QAbstractItemView::SelectRows);
    grade.setSelectionMode(selecao);
    grade.setTabKeyNavigation(false);
    grade.verticalHeader()->setVisible(false);
    grade.setWordWrap(false);
    new LarguraPelosTitulos(grade);
    // However small the window, a list shows a few rows rather than a sliver of one.
    grade.setMinimumHeight(grade.horizontalHeader()->sizeHint().height() +
                           LinhasVisiveisMinimas * grade.verticalHeader()->defaultSectionSize() +
                           2 * grade.frameWidth());
}
