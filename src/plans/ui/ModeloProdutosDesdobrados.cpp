/*
 * Shows split products, kept as column-name maps, and lets the beneficiary count be edited through
 * a writer the owner installs with defineGravacao. data turns the three codes into descriptions
 * through TDMReqInfo. setData parses a typed count, asks the writer to store it and only then
 * updates the row. flags makes the count cell editable only while a writer is installed and the
 * product is not yet sent.
 */
#include "ModeloProdutosDesdobrados.h"

#include "common/CommonFunctions.h"
#include "data/modules/TDMReqInfo.h"
#include "plans/ProdutosDesdobrados.h"

namespace {

// The same key is read by data and written by setData, so the cell always shows the last accepted
// count.
const QString Quantidade = QStringLiteral("QT_BENEFICIARIO_INFORMADO_OPER");

} // namespace

// Only a reference to reqInfo is kept, so the TDMReqInfo must outlive the model.
ModeloProdutosDesdobrados::ModeloProdutosDesdobrados(const TDMReqInfo &reqInfo, bool numeroDoPlano,
                                                     QObject *parent)
    : QAbstractTableModel(parent), m_reqInfo(reqInfo), m_numeroDoPlano(numeroDoPlano)
{
}

void ModeloProdutosDesdobrados::defineLinhas(const QList<QVariantMap> &linhas)
{
    beginResetModel();
    m_linhas = linhas;
    endResetModel();
}

int ModeloProdutosDesdobrados::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_linhas.size());
}

int ModeloProdutosDesdobrados::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Colunas;
}

QVariant ModeloProdutosDesdobrados::data(const QModelIndex &index, int role) const
{
    // EditRole returns the same value as DisplayRole, so an editor opens holding the current
    // count.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const QVariantMap &produto = m_linhas.at(index.row());
    const auto codigo = [&produto](const char *coluna) { return produto.value(QLatin1String(coluna)).toInt(); };
    switch (index.column()) {
    case Registro:
        // numeroDoPlano picks between the formatted registration number and the split order
        // SQ_DESDOBRAMENTO for the same column.
        return m_numeroDoPlano ? QVariant(FormataRegistroPlano(produto.value(QStringLiteral("NR_REG_PLANO")).toString()))
                               : produto.value(QStringLiteral("SQ_DESDOBRAMENTO"));
    case Nome:
        return produto.value(QStringLiteral("NM_PLANO"));
    case Contratacao:
        // The code column is read as an int and looked up in the description table from
        // TDMReqInfo.
        return m_reqInfo.ADOTaTipoContrato().value(codigo("CD_TIPO_CONTRATO"));
    case Segmentacao:
        return m_reqInfo.ADOTaTipoSegmentacao().value(codigo("CD_SEGMENTACAO"));
    case Abrangencia:
        return m_reqInfo.ADOTaTipoAbrangencia().value(codigo("CD_ABRANGENCIA"));
    case Beneficiarios:
        return produto.value(Quantidade);
    default:
        return {};
    }
}

bool ModeloProdutosDesdobrados::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.column() != Beneficiarios || role != Qt::EditRole || !m_grava)
        return false;
    // An emptied cell is a missing count, not zero; text that is no whole number is not taken.
    const QString texto = value.toString().trimmed();
    bool numero = true;
    // Example: " 12 " gives 12, "" gives a null QVariant, and "12a" leaves numero false so the
    // edit is refused below.
    const QVariant quantidade = texto.isEmpty() ? QVariant() : QVariant(texto.toInt(&numero));
    if (!numero)
        return false;
    QVariantMap &produto = m_linhas[index.row()];
    // The writer runs before the row is changed; when it refuses, the cell keeps showing its old
    // count.
    if (!m_grava(produto.value(QStringLiteral("SEQ_PLANO")).toInt(), quantidade))
        return false;
    produto.insert(Quantidade, quantidade);
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags ModeloProdutosDesdobrados::flags(const QModelIndex &index) const
{
    Qt::ItemFlags resultado = QAbstractTableModel::flags(index);
    // The m_grava and column tests come first, so at() is never called for an invalid index, whose
    // column is -1.
    if (m_grava && index.column() == Beneficiarios && !ProdutosDesdobrados::enviado(m_linhas.at(index.row())))
        resultado |= Qt::ItemIsEditable;
    return resultado;
}

QVariant ModeloProdutosDesdobrados::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const QStringList titulos{QStringLiteral("Nr.Registro"),
                                     QStringLiteral("Nome Comercial"),
                                     QStringLiteral("Contratação"),
                                     QStringLiteral("Segmentação Assistencial"),
                                     QStringLiteral("Abrangência Geográfica"),
                                     QStringLiteral("Qtde Beneficiários")};
    // With numeroDoPlano the first title gains a space ("Nr. Registro"); otherwise it reads
    // "Nr.Registro" even though the column then holds the split order.
    if (section == Registro && m_numeroDoPlano)
        return QStringLiteral("Nr. Registro");
    return titulos.value(section);
}
