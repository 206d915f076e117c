/*
 * Shows the plans of a ListaEnvio as a flat table, one row per plan, reading the list directly
 * instead of holding rows of its own; coded columns become texts through TDMReqInfo's lookup maps.
 * As the model keeps only references, atualiza must follow any change to the list so views reread
 * it.
 */
#include "ModeloListaEnvio.h"

#include <QBrush>

#include "common/CommonFunctions.h"
#include "data/modules/TDMReqInfo.h"
#include "platform/PtBr.h"
#include "submission/ListaEnvio.h"

namespace {

// A null code gives an empty cell, and a code absent from the map also gives an empty text from
// QMap::value.
QString descricao(const QMap<int, QString> &descricoes, const QVariant &codigo)
{
    return codigo.isNull() ? QString() : descricoes.value(codigo.toInt());
}

} // namespace

ModeloListaEnvio::ModeloListaEnvio(ListaEnvio &lista, const TDMReqInfo &reqInfo, QObject *parent)
    : QAbstractTableModel(parent), m_lista(lista), m_reqInfo(reqInfo)
{
}

int ModeloListaEnvio::rowCount(const QModelIndex &parent) const
{
    // A flat table: no row has children.
    return parent.isValid() ? 0 : m_lista.tamanho();
}

int ModeloListaEnvio::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Colunas;
}

QVariant ModeloListaEnvio::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const PlanoLista &linha = m_lista.linhas().at(index.row());
    // An inconsistent plan is shown in red in every column.
    if (role == Qt::ForegroundRole)
        return linha.consistente() ? QVariant() : QBrush(Qt::red);
    // The checkbox appears only in the Checado column and only on main plans.
    if (role == Qt::CheckStateRole && index.column() == Checado && linha.principal())
        return linha.Checado ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::TextAlignmentRole && index.column() == DataRegistro)
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Nome:
        return linha.nm_plano;
    case DataRegistro:
        // The date is stored as database text, parsed back to a date and shown in the local
        // format.
        return linha.dt_registro.isNull()
                   ? QString()
                   : PtBr::formatDate(PtBr::fromDbText(linha.dt_registro.toString()).date());
    case Contratacao:
        return descricao(m_reqInfo.ADOTaTipoContrato(), linha.id_contrato);
    case Abrangencia:
        return descricao(m_reqInfo.ADOTaTipoAbrangencia(), linha.id_abrangencia);
    case Segmentacao:
        return descricao(m_reqInfo.ADOTaTipoSegmentacao(), linha.id_segmentacao);
    case Registro:
        return FormataRegistroPlano(linha.NR_REG_PLANO);
    default:
        return {};
    }
}

QVariant ModeloListaEnvio::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // The first title is blank: that column holds the checkbox.
    static const QStringList titulos{QStringLiteral("  "),
                                     QStringLiteral("Nome Comercial"),
                                     QStringLiteral("Data Registro"),
                                     QStringLiteral("Contratação"),
                                     QStringLiteral("Abrangência Geográfica"),
                                     QStringLiteral("Segmentação Assistencial"),
                                     QStringLiteral("Nr Registro")};
    // A section past the titles gives an empty text from QStringList::value.
    return titulos.value(section);
}

void ModeloListaEnvio::atualiza()
{
    // Nothing goes between begin and end: the list already changed elsewhere, and the reset makes
    // views reread every row.
    beginResetModel();
    endResetModel();
}
