#pragma once

#include <optional>

#include "reports/PreparedReport.h"
#include "reports/ReportServices.h"
#include "widgets/TfrmModBase.h"

class QComboBox;
class QRadioButton;
class TdmClausula;

// Chooses the kind ("TODOS" for every kind) and the order of the clause list, then previews it.
class TfrmDlgPrintClausula : public TfrmModBase {
    Q_OBJECT

public:
    TfrmDlgPrintClausula(const ReportServices &servicos, TdmClausula &clausula, QWidget *parent = nullptr);

    // The chosen kind; none for "TODOS".
    std::optional<int> tema() const;
    // The report as the dialog's choices stand.
    PreparedReport relatorio() const;
    // "&Imprimir": the report in the preview, then the dialog closes.
    void Imprimir();

    QComboBox *cbxTema = nullptr;

private:
    ReportServices m_servicos;
    QRadioButton *m_porCodigo = nullptr;
};
