#pragma once

#include "widgets/TfrmModBase.h"

#include "reports/PreparedReport.h"
#include "reports/ReportServices.h"

class QCheckBox;
class QRadioButton;

// Chooses the order and the filter of the establishment list, then previews it.
class TfrmDlgPrintEstabSaude : public TfrmModBase {
    Q_OBJECT

public:
    explicit TfrmDlgPrintEstabSaude(const ReportServices &servicos, QWidget *parent = nullptr);

    // The report as the dialog's choices stand.
    PreparedReport relatorio() const;
    // "&Imprimir": the report in the preview, then the dialog closes.
    void Imprimir();

private:
    ReportServices m_servicos;
    QRadioButton *m_porCnpj;
    QRadioButton *m_porRazao;
    QCheckBox *m_somenteNaoClassificados;
};
