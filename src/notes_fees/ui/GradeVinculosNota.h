#pragma once

#include <QTableView>
#include <QVariantMap>

#include "widgets/ModeloLinhas.h"

class ModeloVinculosNota;

// The ties of a plan or of a note, read-only, the cursor on the first after every reading.
class GradeVinculosNota : public QTableView {
    Q_OBJECT

public:
    GradeVinculosNota(const QString &nome, const QList<ModeloLinhas::Coluna> &colunas, QWidget *parent = nullptr);

    void defineLinhas(const QList<QVariantMap> &linhas);
    // The tie under the cursor; empty when there is none.
    QVariantMap linhaAtual() const;
    int quantidade() const;

private:
    ModeloVinculosNota *m_vinculos;
};
