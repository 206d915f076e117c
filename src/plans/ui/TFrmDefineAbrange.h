#pragma once

#include "widgets/TfrmModBase.h"

class DefineAbrangencia;

// The coverage step: one coverage kind is chosen and confirmed, and the products are created.
class TFrmDefineAbrange : public TfrmModBase {
    Q_OBJECT

public:
    explicit TFrmDefineAbrange(DefineAbrangencia &abrangencia, QWidget *parent = nullptr);

    void reject() override;

private:
    void confirma();

    DefineAbrangencia &m_abrangencia;
};
