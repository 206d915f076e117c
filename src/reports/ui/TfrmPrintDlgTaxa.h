#pragma once

#include "reports/ui/TfrmPrintDlgConciliacao.h"

// Chooses between the plans of each fee payment and the payments of each plan.
class TfrmPrintDlgTaxa : public TfrmPrintDlgConciliacao {
    Q_OBJECT

public:
    explicit TfrmPrintDlgTaxa(const ReportServices &servicos, QWidget *parent = nullptr);

protected:
    PreparedReport relatorio(Escolha escolha) const override;
};
