#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QVariantList>

#include "common/FiltroCondicao.h"

class QSqlDatabase;

// The rows of a lookup statement held in memory. Each column keeps its kind and text width from
// the type the statement's column was declared with, so nothing is measured row by row.
// Qt::DisplayRole gives pt-BR text, plan registrations and CNPJ/CPF numbers with their masks;
// Qt::EditRole the value: QString, number, or QDateTime for dates.
class TabelaConsulta : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    // Replaces the rows with those of sql, values bound in order; throws DatabaseError.
    void carrega(const QSqlDatabase &db, const QString &sql, const QVariantList &params);
    // Column titles in order; a column without one is titled by its field name.
    void defineRotulos(const QStringList &rotulos);

    // -1 when there is no such field (compared ignoring case).
    int coluna(const QString &campo) const;
    QString campo(int coluna) const { return m_campos.value(coluna); }
    QString rotulo(int coluna) const;
    FiltroCondicao::Tipo tipo(int coluna) const { return m_tipos.value(coluna); }
    // Characters of a text column as declared, or as its mask shows it; 0 when not declared or not text.
    int tamanho(int coluna) const { return m_tamanhos.value(coluna); }
    // Typed text as the column stores it: a masked number without its punctuation.
    QString semMascara(int coluna, const QString &texto) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Keeps the title font (Qt::FontRole), which the click-to-sort sets.
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;

private:
    QString texto(const QVariant &valor, int coluna) const;

    QStringList m_campos;
    QStringList m_rotulos;
    QList<FiltroCondicao::Tipo> m_tipos;
    QList<int> m_tamanhos;
    QVariantList m_fontes;
    QList<QVariantList> m_linhas;
};
