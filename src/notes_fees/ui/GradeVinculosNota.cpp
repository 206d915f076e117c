/*
 * Wraps tie rows in a ModeloVinculosNota owned by the view, so fixed ties show in blue, and
 * answers the row under the cursor.
 */
#include "GradeVinculosNota.h"

#include "ModeloVinculosNota.h"
#include "widgets/GradeLeitura.h"

GradeVinculosNota::GradeVinculosNota(const QString &nome, const QList<ModeloLinhas::Coluna> &colunas, QWidget *parent)
    : QTableView(parent), m_vinculos(new ModeloVinculosNota(colunas, this))
{
    setObjectName(nome);
    setModel(m_vinculos);
    PreparaGradeLeitura(*this);
}

void GradeVinculosNota::defineLinhas(const QList<QVariantMap> &linhas)
{
    m_vinculos->defineLinhas(linhas);
    // With no rows the index is invalid, which clears the cursor, so linhaAtual then answers an
    // empty map.
    setCurrentIndex(m_vinculos->index(0, 0));
}

QVariantMap GradeVinculosNota::linhaAtual() const
{
    const QModelIndex atual = currentIndex();
    return atual.isValid() ? m_vinculos->linha(atual.row()) : QVariantMap();
}

int GradeVinculosNota::quantidade() const
{
    return m_vinculos->rowCount();
}
