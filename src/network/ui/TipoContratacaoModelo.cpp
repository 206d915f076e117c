/*
 * Shows the contracted establishments from TipoContratacao as a flat five-column table. Only the
 * last column, the contracting type, is editable. Every edit, from setData or a caller's multi-row
 * Aplica, is first written through TipoContratacao::Grava. The cached rows and the view change
 * only after that write succeeds.
 */
#include "TipoContratacaoModelo.h"

#include <QBrush>
#include <QFont>

#include "common/ErrorTranslation.h"
#include "common/MyMessageDlg.h"
#include "platform/QelmError.h"

TipoContratacaoModelo::TipoContratacaoModelo(TipoContratacao &tipos, QObject *parent)
    : QAbstractTableModel(parent), m_tipos(tipos)
{
}

void TipoContratacaoModelo::Carrega()
{
    // The reset bracket makes attached views discard old indexes before m_linhas is replaced.
    beginResetModel();
    m_linhas = m_tipos.Carrega();
    endResetModel();
}

bool TipoContratacaoModelo::Aplica(const QList<int> &linhas, const QString &texto)
{
    QList<int> ids;
    // Row numbers are turned into ids before writing; each must be a valid index into m_linhas.
    for (const int linha : linhas)
        ids << m_linhas.at(linha).id;
    try {
        m_tipos.Grava(ids, texto);
    } catch (const QelmError &erro) {
        // Called from the grid's editor and the pop-up menu: nothing above would catch it.
        const TraducaoErro traducao = TraduzMensagemErro(erro.text());
        MyMessageDlg(traducao.texto, traducao.tipo, Prompter::Ok);
        return false;
    }
    // The cache keeps the code derived from the picked text, not the text itself. data() turns it
    // back into text for display.
    const QString codigo = TipoContratacao::Codigo(texto);
    for (const int linha : linhas) {
        m_linhas[linha].tipo = codigo;
        // One dataChanged per row, limited to the type cell.
        emit dataChanged(index(linha, ColunaTipo), index(linha, ColunaTipo));
    }
    return true;
}

int TipoContratacaoModelo::rowCount(const QModelIndex &parent) const
{
    // This is a flat table: a valid parent has no children.
    return parent.isValid() ? 0 : int(m_linhas.size());
}

int TipoContratacaoModelo::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 5;
}

QVariant TipoContratacaoModelo::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const TipoContratacao::Linha &linha = m_linhas.at(index.row());
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        switch (index.column()) {
        case 0: return linha.cnpj;
        case 1: return linha.razaoSocial;
        case 2: return linha.municipio;
        case 3: return linha.uf;
        // Column 4, ColunaTipo, shows the text for the stored code.
        default: return TipoContratacao::Texto(linha.tipo);
        }
    }
    // Styling applies only to a type cell whose code is not empty; every other cell has no font or
    // colour.
    if (index.column() != ColunaTipo || linha.tipo.isEmpty())
        return {};
    if (role == Qt::FontRole) {
        QFont negrito;
        negrito.setBold(true);
        return negrito;
    }
    if (role == Qt::ForegroundRole)
        return QBrush(linha.tipo == QLatin1String("I") ? Qt::blue : Qt::red);
    return {};
}

QVariant TipoContratacaoModelo::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const QStringList titulos{QStringLiteral("CNPJ"), QStringLiteral("Razão Social"),
                                     QStringLiteral("Município"), QStringLiteral("UF"),
                                     QStringLiteral("Tipo Contratualização")};
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < titulos.size())
        return titulos.at(section);
    // Vertical headers and out-of-range sections fall back to the base class.
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags TipoContratacaoModelo::flags(const QModelIndex &index) const
{
    const Qt::ItemFlags base = QAbstractTableModel::flags(index);
    return index.column() == ColunaTipo ? base | Qt::ItemIsEditable : base;
}

bool TipoContratacaoModelo::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.column() != ColunaTipo || role != Qt::EditRole)
        return false;
    // Returns Aplica's result, so a refused write leaves the cell's value as it was.
    return Aplica({index.row()}, value.toString());
}
