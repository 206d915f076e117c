#pragma once

#include <functional>

#include <QAbstractTableModel>
#include <QList>
#include <QVariantMap>

class TDMReqInfo;

// Split products as a grid: number, name, the three codes as their descriptions and the
// beneficiary count, which may be made editable.
class ModeloProdutosDesdobrados : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Coluna { Registro, Nome, Contratacao, Segmentacao, Abrangencia, Beneficiarios, Colunas };
    // Writes a typed count for the product SEQ_PLANO; false when the count is refused.
    using GravaQuantidade = std::function<bool(int seqPlano, const QVariant &quantidade)>;

    // numeroDoPlano: the first column shows the registration number (all plans) instead of the
    // split order (one plan's products).
    ModeloProdutosDesdobrados(const TDMReqInfo &reqInfo, bool numeroDoPlano, QObject *parent = nullptr);

    void defineLinhas(const QList<QVariantMap> &linhas);
    void defineGravacao(GravaQuantidade grava) { m_grava = std::move(grava); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const TDMReqInfo &m_reqInfo;
    bool m_numeroDoPlano;
    GravaQuantidade m_grava;
    QList<QVariantMap> m_linhas;
};
