#pragma once

#include "widgets/ModeloLinhas.h"

// The ties of a plan or of a note: a fixed tie, received from the regulator, is drawn in blue
// (selected, it takes the selection's text colour as every row does).
class ModeloVinculosNota : public ModeloLinhas {
    Q_OBJECT

public:
    using ModeloLinhas::ModeloLinhas;

    QVariant data(const QModelIndex &index, int role) const override;
};
