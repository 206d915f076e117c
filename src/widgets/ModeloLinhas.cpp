/*
 * A flat, read-only table over a list of QVariantMap rows: each Coluna picks a field by name and
 * gives its title and, optionally, a function that turns the raw value into display text.
 * defineLinhas replaces all rows in one reset.
 */
#include "ModeloLinhas.h"

#include "platform/PtBr.h"

ModeloLinhas::ModeloLinhas(const QList<Coluna> &colunas, QObject *parent)
    : QAbstractTableModel(parent), m_colunas(colunas)
{
}

void ModeloLinhas::defineLinhas(const QList<QVariantMap> &linhas)
{
    beginResetModel();
    m_linhas = linhas;
    endResetModel();
}

QString ModeloLinhas::textoData(const QVariant &valor)
{
    return PtBr::formatDate(PtBr::fromDbText(valor.toString()).date());
}

int ModeloLinhas::rowCount(const QModelIndex &parent) const
{
    // Children of any index have no rows: the model is a flat list.
    return parent.isValid() ? 0 : int(m_linhas.size());
}

int ModeloLinhas::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_colunas.size());
}

QVariant ModeloLinhas::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const Coluna &coluna = m_colunas.at(index.column());
    // A row lacking the field gives an empty QVariant, which texto, when set, still receives.
    const QVariant valor = m_linhas.at(index.row()).value(coluna.campo);
    if (role == Qt::EditRole)
        return valor;
    if (coluna.texto)
        return coluna.texto(valor);
    return valor;
}

QVariant ModeloLinhas::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section >= m_colunas.size())
        return {};
    return m_colunas.at(section).titulo;
}
