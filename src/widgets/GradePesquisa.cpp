/*
 * Ties a row model, a pt-BR sorting proxy and a read-only table to a search box and its label. A
 * click on a column title goes through ordenaPor to OrdenaPorColuna, which sorts the proxy, and
 * renames the label. Enter in the box runs busca, which looks up the typed value in the current
 * sort column and moves the cursor there through vaiParaLinha. m_carregando holds back linhaMudou
 * while defineLinhas resets the rows, so each load signals once.
 */
#include "GradePesquisa.h"

#include <algorithm>

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

#include "BuscaAproximada.h"
#include "GradeLeitura.h"
#include "ModeloLinhas.h"
#include "OrdenaPorColuna.h"
#include "PtBrSortProxy.h"
#include "platform/PtBr.h"

// The label keeps this text until a title is clicked, and defineLinhas compares against it to tell
// whether the user has chosen an order yet.
const QString GradePesquisa::PesquisaInicial = QStringLiteral("Pesquisar por...");

GradePesquisa::GradePesquisa(const QString &nome, ModeloLinhas *modelo, QWidget *parent)
    : QWidget(parent), m_modelo(modelo)
{
    m_ordenado = new PtBrSortProxy(this);
    m_ordenado->setSourceModel(m_modelo);
    // Sorting uses the stored value, not the shown text: a date stored year first sorts in time
    // order, where its day-first display text would put the first of every month before the second
    // of any.
    m_ordenado->setSortRole(Qt::EditRole);
    m_grade = new QTableView(this);
    m_grade->setObjectName(nome);
    m_grade->setModel(m_ordenado);
    PreparaGradeLeitura(*m_grade);
    m_grade->verticalHeader()->setDefaultSectionSize(m_grade->fontMetrics().height() + 6);
    m_grade->horizontalHeader()->setSectionsClickable(true);
    connect(m_grade->horizontalHeader(), &QHeaderView::sectionClicked, this, &GradePesquisa::ordenaPor);
    connect(m_grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!m_carregando)
            emit linhaMudou();
    });

    m_rotulo = new QLabel(PesquisaInicial, this);
    m_rotulo->setObjectName(QStringLiteral("lbl") + nome);
    m_pesquisa = new QLineEdit(this);
    m_pesquisa->setObjectName(QStringLiteral("edt") + nome);
    m_pesquisa->setMaximumWidth(257);
    m_rotulo->setBuddy(m_pesquisa);
    m_pesquisa->installEventFilter(this);

    auto *linhaPesquisa = new QHBoxLayout;
    linhaPesquisa->addWidget(m_rotulo);
    linhaPesquisa->addWidget(m_pesquisa, 1);
    linhaPesquisa->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(linhaPesquisa);
    layout->addWidget(m_grade, 1);
}

void GradePesquisa::defineLinhas(const QList<QVariantMap> &linhas, int colunaInicial)
{
    m_carregando = true;
    // Once the user has clicked a title, the label no longer reads PesquisaInicial and new rows
    // keep the user's order.
    const bool ordenaInicial = colunaInicial >= 0 && m_rotulo->text() == PesquisaInicial;
    // Unsorted before the rows come, so that a large list is sorted once, not twice.
    if (ordenaInicial)
        m_ordenado->sort(-1);
    m_modelo->defineLinhas(linhas);
    // The proxy is unsorted at this point, so ProximaOrdem gives ascending for colunaInicial.
    if (ordenaInicial)
        OrdenaPorColuna(*m_grade, colunaInicial);
    vaiParaLinha(0);
    m_carregando = false;
    emit linhaMudou();
}

QVariantMap GradePesquisa::linhaAtual() const
{
    // The cursor index belongs to the proxy; mapping it back gives the row in the model's own
    // order, which is what linha indexes.
    const QModelIndex atual = m_ordenado->mapToSource(m_grade->currentIndex());
    return atual.isValid() ? m_modelo->linha(atual.row()) : QVariantMap();
}

int GradePesquisa::quantidade() const
{
    return m_modelo->rowCount();
}

void GradePesquisa::ordenaPor(int coluna)
{
    OrdenaPorColuna(*m_grade, coluna);
    m_rotulo->setText(QStringLiteral("Pesquisar por ") +
                      m_modelo->headerData(coluna, Qt::Horizontal, Qt::DisplayRole).toString());
    // Focus goes to the box so the user can type the value to look for right after choosing the
    // column.
    m_pesquisa->setFocus();
}

bool GradePesquisa::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_pesquisa && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            busca();
            return true; // Enter searches here; it must not reach the window's buttons
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void GradePesquisa::busca()
{
    const int coluna = m_ordenado->sortColumn();
    const QString texto = m_pesquisa->text().trimmed();
    if (coluna < 0 || texto.isEmpty() || m_ordenado->rowCount() == 0)
        return;
    QVariant procurado = texto;
    const QDate data = PtBr::parseDate(texto);
    // The text is compared as a date only when it reads as one and the first row's value in the
    // sort column reads as a stored date-time; otherwise it is compared as text.
    if (data.isValid() && PtBr::fromDbText(m_ordenado->index(0, coluna).data(Qt::EditRole).toString()).isValid())
        procurado = data;
    vaiParaLinha(BuscaAproximada(*m_ordenado, coluna, procurado, m_ordenado->sortOrder()));
}

void GradePesquisa::vaiParaLinha(int linha)
{
    if (linha < 0 || linha >= m_ordenado->rowCount())
        return;
    // Keeps the cursor in the column it was in, or column 0 when there is no current index.
    const QModelIndex destino = m_ordenado->index(linha, std::max(m_grade->currentIndex().column(), 0));
    m_grade->setCurrentIndex(destino);
    m_grade->scrollTo(destino);
}
