#pragma once

#include <QAbstractTableModel>

#include "network/TipoContratacao.h"

// The contracted establishments as a grid whose last column, the contracting type, is edited
// through its pick list and written at once.
class TipoContratacaoModelo : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int ColunaTipo = 4;

    TipoContratacaoModelo(TipoContratacao &tipos, QObject *parent = nullptr);

    void Carrega();
    // Writes the type of the texto to these rows, all or none; a refused write is told to the user.
    bool Aplica(const QList<int> &linhas, const QString &texto);
    const TipoContratacao::Linha &linha(int indice) const { return m_linhas.at(indice); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

private:
    TipoContratacao &m_tipos;
    QList<TipoContratacao::Linha> m_linhas;
};
