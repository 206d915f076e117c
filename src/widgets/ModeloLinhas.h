#pragma once

#include <functional>

#include <QAbstractTableModel>
#include <QList>
#include <QVariantMap>

// Rows read into memory shown as a read-only grid: each column a field of the row, with its title
// and, where the field needs one, its text. Qt::EditRole gives the value itself, for sorting.
class ModeloLinhas : public QAbstractTableModel {
    Q_OBJECT

public:
    struct Coluna {
        QString titulo;
        QString campo;
        std::function<QString(const QVariant &)> texto = {};
    };

    explicit ModeloLinhas(const QList<Coluna> &colunas, QObject *parent = nullptr);

    // A date column: the stored "yyyy-MM-dd HH:mm:ss" as dd/mm/yyyy.
    static QString textoData(const QVariant &valor);

    void defineLinhas(const QList<QVariantMap> &linhas);
    const QVariantMap &linha(int indice) const { return m_linhas.at(indice); }
    const QList<QVariantMap> &linhas() const { return m_linhas; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<Coluna> m_colunas;
    QList<QVariantMap> m_linhas;
};
