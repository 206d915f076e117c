/*
 * Edits a grid cell through a combo box of fixed options, and writes each pick to the model
 * straight away and closes the editor.
 */
#include "ListaEscolhaDelegate.h"

#include <QComboBox>

ListaEscolhaDelegate::ListaEscolhaDelegate(const QStringList &opcoes, QObject *parent)
    : QStyledItemDelegate(parent), m_opcoes(opcoes)
{
}

QWidget *ListaEscolhaDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *lista = new QComboBox(parent);
    lista->setObjectName(QStringLiteral("cmbListaEscolha"));
    lista->addItems(m_opcoes);
    // activated fires on every user pick, even of the current item. commitData leads to
    // setModelData, and the const_cast is needed because createEditor is const while the signals
    // are not.
    connect(lista, &QComboBox::activated, this, [this, lista] {
        auto *self = const_cast<ListaEscolhaDelegate *>(this);
        emit self->commitData(lista);
        emit self->closeEditor(lista);
    });
    return lista;
}

void ListaEscolhaDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *lista = static_cast<QComboBox *>(editor);
    // findText returns -1 for a value not in the list, which is clamped to the first option.
    lista->setCurrentIndex(std::max(0, int(lista->findText(index.data(Qt::EditRole).toString()))));
}

void ListaEscolhaDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    const QString escolha = static_cast<QComboBox *>(editor)->currentText();
    // An unchanged choice skips setData, so the model sees no edit.
    if (escolha != index.data(Qt::EditRole).toString())
        model->setData(index, escolha, Qt::EditRole);
}
