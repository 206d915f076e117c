/*
 * Shows PlanoManutencao rows in a flat table. The row's cor() sets the text colour of every cell
 * in the row, and each column shows one field of the plan, with the registration number formatted
 * and the sent column taken from textoEnviado. defineLinhas swaps the whole list under a model
 * reset.
 */
#include "ModeloManutencao.h"

#include <QBrush>

#include "common/CommonFunctions.h"

void ModeloManutencao::defineLinhas(const QList<PlanoManutencao> &linhas)
{
    beginResetModel();
    m_linhas = linhas;
    endResetModel();
}

int ModeloManutencao::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_linhas.size());
}

int ModeloManutencao::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Colunas;
}

QVariant ModeloManutencao::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const PlanoManutencao &plano = m_linhas.at(index.row());
    // Checked before the display role, so the colour applies to every column, including the
    // untitled split column.
    if (role == Qt::ForegroundRole) {
        switch (plano.cor()) {
        case PlanoManutencao::Cor::Enviado:
            return QBrush(Qt::blue);
        case PlanoManutencao::Cor::Inconsistente:
            return QBrush(Qt::red);
        // An empty QVariant lets the view use its default text colour.
        case PlanoManutencao::Cor::Normal:
            return {};
        }
    }
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Registro:
        return FormataRegistroPlano(plano.NR_REG_PLANO);
    case Desdobramento:
        return plano.SQ_DESDOBRAMENTO;
    case Nome:
        return plano.NM_PLANO;
    case Contratacao:
        return plano.DE_TIPO_CONTRATO;
    case Segmentacao:
        return plano.DE_SEGMENTACAO;
    case Abrangencia:
        return plano.DE_ABRANGENCIA;
    case Enviado:
        return plano.textoEnviado();
    default:
        return {};
    }
}

QVariant ModeloManutencao::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // Section 1, the split number, has no title.
    static const QStringList titulos{QStringLiteral("Nr. Registro"),   QString(),
                                     QStringLiteral("Nome Comercial"), QStringLiteral("Contratação"),
                                     QStringLiteral("Segmentação Assistencial"),
                                     QStringLiteral("Abrangência Geográfica"), QStringLiteral("Enviado")};
    return titulos.value(section);
}
