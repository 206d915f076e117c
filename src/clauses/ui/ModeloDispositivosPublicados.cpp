/*
 * Exposes the published-clause list to a table view as a flat table: column 0 holds only the check
 * mark, and columns 1 onward map one-to-one onto ListaDispositivosPublicados::Colunas(). The model
 * stores no rows of its own and reads the list on every call. So the owner must call Recarrega
 * after the list's set of rows changes, and MarcasMudaram after marks change.
 */
#include "ModeloDispositivosPublicados.h"

#include <QColor>

#include "clauses/ListaDispositivosPublicados.h"

namespace {
using Coluna = ListaDispositivosPublicados::Coluna;
}

ModeloDispositivosPublicados::ModeloDispositivosPublicados(ListaDispositivosPublicados &lista, QObject *parent)
    : QAbstractTableModel(parent), m_lista(lista)
{
}

void ModeloDispositivosPublicados::Recarrega()
{
    // A full reset, because loading or filtering can change any row and the row count. Begin and
    // end sit back to back because the list has already changed before this call.
    beginResetModel();
    endResetModel();
}

void ModeloDispositivosPublicados::MarcasMudaram(int primeira, int ultima)
{
    // Covers every column of the range, because a mark changes both the check in column 0 and the
    // background of the whole row.
    emit dataChanged(index(primeira, 0), index(ultima, columnCount() - 1));
}

int ModeloDispositivosPublicados::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_lista.Quantidade());
}

int ModeloDispositivosPublicados::columnCount(const QModelIndex &parent) const
{
    // One more than the list's columns, to make room for the mark column at 0: four list columns
    // give five.
    return parent.isValid() ? 0 : int(ListaDispositivosPublicados::Colunas().size()) + 1;
}

QVariant ModeloDispositivosPublicados::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int linha = index.row();
    switch (role) {
    case Qt::CheckStateRole:
        if (index.column() == 0)
            return m_lista.Marcada(linha) ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::DisplayRole:
        if (index.column() == 0)
            return {};
        // Column n shows list column n-1, so column 1 reads the campo of Colunas()[0] from the
        // row's map.
        return m_lista.Linha(linha).value(ListaDispositivosPublicados::Colunas().at(index.column() - 1).campo);
    case Qt::BackgroundRole:
        // A mark takes precedence over striping. Unmarked odd rows (1, 3, ...) get the light tint,
        // and even rows keep the default background.
        if (m_lista.Marcada(linha))
            return QColor(184, 201, 228);
        if (linha % 2 == 1)
            return QColor(227, 234, 244);
        return {};
    default:
        return {};
    }
}

QVariant ModeloDispositivosPublicados::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section == 0)
        return {};
    // Uses value() rather than at(), so a section past the end yields a default-constructed Coluna
    // instead of an out-of-range access.
    return ListaDispositivosPublicados::Colunas().value(section - 1).rotulo;
}
