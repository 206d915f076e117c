/*
 * Shows one of the core's check lists, chosen by the Lista given, as checkable rows and keeps them
 * in step with the core both ways. A tick goes to InfoPlano::Marca with the row's code, then the
 * whole list is redrawn, so any other item the core changed shows too; marcaTodos does the same
 * for the whole list.
 */
#include "PaginaListaMarcacao.h"

#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

PaginaListaMarcacao::PaginaListaMarcacao(InfoPlano &info, InfoPlano::Lista lista, const QString &cabecalho,
                                         QWidget *parent)
    : QWidget(parent), m_info(info), m_lista(lista)
{
    auto *titulo = new QLabel(cabecalho, this);
    QFont negrito = titulo->font();
    negrito.setBold(true);
    titulo->setFont(negrito);
    m_itens = new QListWidget(this);
    m_itens->setObjectName(lista == InfoPlano::Lista::TiposCobertura ? QStringLiteral("lstLivreEscolha")
                                                                      : QStringLiteral("lstServicos"));
    connect(m_itens, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        // The core gets the item code kept under Qt::UserRole, not the row position.
        m_info.Marca(m_lista, item->data(Qt::UserRole).toInt(), item->checkState() == Qt::Checked);
        atualiza();
    });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(m_itens, 1);
}

void PaginaListaMarcacao::atualiza()
{
    // setCheckState and setFlags raise itemChanged; blocking the list stops that from calling
    // Marca and atualiza again.
    const QSignalBlocker bloqueio(m_itens);
    const QList<ListaMarcacao::Item> &itens = m_info.Itens(m_lista);
    // Rows are rebuilt only when the count differs, as on the first call; otherwise rows stay and
    // only their check state and flags are rewritten, position by position.
    if (m_itens->count() != itens.size()) {
        m_itens->clear();
        for (const ListaMarcacao::Item &item : itens) {
            auto *linha = new QListWidgetItem(item.texto, m_itens);
            linha->setData(Qt::UserRole, item.codigo);
        }
    }
    for (int i = 0; i < itens.size(); ++i) {
        QListWidgetItem *linha = m_itens->item(i);
        linha->setCheckState(itens.at(i).marcado ? Qt::Checked : Qt::Unchecked);
        // A disabled item gets no flags at all, so it can be neither ticked nor selected.
        linha->setFlags(itens.at(i).habilitado ? Qt::ItemIsEnabled | Qt::ItemIsUserCheckable : Qt::NoItemFlags);
    }
}

void PaginaListaMarcacao::marcaTodos(bool marca)
{
    m_info.MarcaTodos(m_lista, marca);
    atualiza();
}
