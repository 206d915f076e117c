#pragma once

#include <QAbstractTableModel>
#include <QMap>

class ListaEnvio;
class TDMReqInfo;

// The submission window's working list as a grid: the tick, the plan's name, date, codes as
// their descriptions and number; inconsistent plans in red.
class ModeloListaEnvio : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Coluna { Checado, Nome, DataRegistro, Contratacao, Abrangencia, Segmentacao, Registro, Colunas };

    ModeloListaEnvio(ListaEnvio &lista, const TDMReqInfo &reqInfo, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The list changed as a whole (loaded, checked, ticks): redraw everything.
    void atualiza();

private:
    ListaEnvio &m_lista;
    const TDMReqInfo &m_reqInfo;
};
