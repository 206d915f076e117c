#pragma once

#include <array>

#include "widgets/TfrmModBase.h"

class QCheckBox;
class OpcoesContrato;

// The options dialog: which of the candidate segmentations or contract types the plan keeps.
class TFrmOpcoesContrato : public TfrmModBase {
    Q_OBJECT

public:
    explicit TFrmOpcoesContrato(OpcoesContrato &opcoes, QWidget *parent = nullptr);

    void reject() override;

private:
    void marca(int indice, bool marcada);
    void confirma();

    OpcoesContrato &m_opcoes;
    std::array<QCheckBox *, 3> m_caixas{};
};
