#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QVariantMap>

// The adaptation list as a grid: a status cell green for an adapted plan and red otherwise, and
// the attributes its lot asks to change in green or red text.
class ModeloAdequacao : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Coluna { Situacao, Registro, Nome, Contratacao, Segmentacao, Abrangencia, Colunas };

    using QAbstractTableModel::QAbstractTableModel;

    void defineLinhas(const QList<QVariantMap> &linhas);
    const QVariantMap &linha(int indice) const { return m_linhas.at(indice); }

    static const QColor &verde();
    static const QColor &vermelho();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<QVariantMap> m_linhas;
};
