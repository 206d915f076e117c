#pragma once

#include "reports/ui/TfrmPrintDlgConciliacao.h"

// Chooses between the plans of each technical note and the notes of each plan.
class TfrmPrintDlgNota : public TfrmPrintDlgConciliacao {
    Q_OBJECT

public:
    explicit TfrmPrintDlgNota(const ReportServices &servicos, QWidget *parent = nullptr);

protected:
    PreparedReport relatorio(Escolha escolha) const override;
};
