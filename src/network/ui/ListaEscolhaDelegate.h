#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

// A grid column edited through a fixed pick list; the choice is handed to the model as soon as
// it is made, so no edit is left pending.
class ListaEscolhaDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    ListaEscolhaDelegate(const QStringList &opcoes, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    QStringList m_opcoes;
};
