#pragma once

#include "widgets/TfrmModBase.h"

#include "reports/PreparedReport.h"
#include "reports/ReportServices.h"

class QCheckBox;
class QRadioButton;

// Chooses the order and the filter of the fee list, then previews it.
class TfrmDlgPrintTaxa : public TfrmModBase {
    Q_OBJECT

public:
    explicit TfrmDlgPrintTaxa(const ReportServices &servicos, QWidget *parent = nullptr);

    PreparedReport relatorio() const;
    void Imprimir();

private:
    ReportServices m_servicos;
    QRadioButton *m_porData;
    QRadioButton *m_porDocumento;
    QCheckBox *m_somenteSemBeneficiarios;
};
