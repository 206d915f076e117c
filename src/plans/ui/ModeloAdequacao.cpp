/*
 * Feeds a view from plan rows held as column-name maps. Display text comes straight from the row,
 * with the registration number formatted. Colours come from two shared colours chosen by the row's
 * ADEQUADO flag: the status column gets a background, and each attribute column whose lot flag is
 * "S" gets coloured text. defineLinhas replaces all rows under a model reset.
 */
#include "ModeloAdequacao.h"

#include <QBrush>
#include <QColor>

#include "common/CommonFunctions.h"

namespace {

// The lot flag that marks each attribute column as one to change.
const char *marca(int coluna)
{
    // Only the three attribute columns have a flag; nullptr for the others tells data to leave
    // their text colour alone.
    switch (coluna) {
    case ModeloAdequacao::Contratacao:
        return "Vercontrata";
    case ModeloAdequacao::Segmentacao:
        return "VerSegmenta";
    case ModeloAdequacao::Abrangencia:
        return "Verabrange";
    default:
        return nullptr;
    }
}

} // namespace

// Function-local statics build each colour once, on first use, and hand the same object to the
// model and to any other caller.
const QColor &ModeloAdequacao::verde()
{
    static const QColor cor(Qt::darkGreen);
    return cor;
}

const QColor &ModeloAdequacao::vermelho()
{
    static const QColor cor(Qt::red);
    return cor;
}

void ModeloAdequacao::defineLinhas(const QList<QVariantMap> &linhas)
{
    beginResetModel();
    m_linhas = linhas;
    endResetModel();
}

int ModeloAdequacao::rowCount(const QModelIndex &parent) const
{
    // A valid parent has no children, which keeps the model a flat table.
    return parent.isValid() ? 0 : int(m_linhas.size());
}

int ModeloAdequacao::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Colunas;
}

QVariant ModeloAdequacao::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // Read before the role is known because both colour branches below depend on it.
    const QVariantMap &plano = m_linhas.at(index.row());
    const bool adequado = plano.value(QStringLiteral("ADEQUADO")).toBool();
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case Registro:
            return FormataRegistroPlano(plano.value(QStringLiteral("NR_REG_PLANO")).toString());
        case Nome:
            return plano.value(QStringLiteral("NM_PLANO"));
        case Contratacao:
            return plano.value(QStringLiteral("DE_TIPO_CONTRATO"));
        case Segmentacao:
            return plano.value(QStringLiteral("DE_SEGMENTACAO"));
        case Abrangencia:
            return plano.value(QStringLiteral("DE_ABRANGENCIA"));
        default:
            return {};
        }
    }
    // The status column shows no text; its only content is this background.
    if (role == Qt::BackgroundRole && index.column() == Situacao)
        return QBrush(adequado ? verde() : vermelho());
    if (role == Qt::ForegroundRole) {
        const char *flag = marca(index.column());
        // A missing flag reads as an empty string, so the attribute keeps the view's default
        // colour.
        if (flag && plano.value(QLatin1String(flag)).toString() == QLatin1String("S"))
            return QBrush(adequado ? verde() : vermelho());
    }
    return {};
}

QVariant ModeloAdequacao::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const QStringList titulos{QString(),
                                     QStringLiteral("Nr.Registro"),
                                     QStringLiteral("Nome Comercial"),
                                     QStringLiteral("Contratação"),
                                     QStringLiteral("Segmentação Assistencial"),
                                     QStringLiteral("Abrangência Geográfica")};
    // value returns an empty string for an out-of-range section rather than asserting.
    return titulos.value(section);
}
