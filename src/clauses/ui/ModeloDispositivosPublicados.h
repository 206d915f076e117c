#pragma once

#include <QAbstractTableModel>

class ListaDispositivosPublicados;

// The published clauses as the dialog's grid shows them: the mark, then the list's columns; every
// other row tinted, marked rows in a stronger blue.
class ModeloDispositivosPublicados : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit ModeloDispositivosPublicados(ListaDispositivosPublicados &lista, QObject *parent = nullptr);

    // After the list was loaded or filtered.
    void Recarrega();
    // After the marks of some shown rows changed.
    void MarcasMudaram(int primeira, int ultima);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    ListaDispositivosPublicados &m_lista;
};
