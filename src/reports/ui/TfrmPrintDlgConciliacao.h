#pragma once

#include "widgets/TfrmModBase.h"

#include "reports/PreparedReport.h"
#include "reports/ReportServices.h"

class QRadioButton;

// The conciliation report dialogs: one of two cross reports is chosen and "&Imprimir" previews it,
// then the dialog closes.
class TfrmPrintDlgConciliacao : public TfrmModBase {
    Q_OBJECT

public:
    // Previews the chosen report and closes; with nothing chosen, says so and stays open.
    void Imprimir();

protected:
    enum class Escolha { Primeira, Segunda };

    TfrmPrintDlgConciliacao(const ReportServices &servicos, const QString &primeira, const QString &segunda,
                            QWidget *parent);

    virtual PreparedReport relatorio(Escolha escolha) const = 0;
    void preseleciona(Escolha escolha);

    ReportServices m_servicos;

private:
    QRadioButton *m_primeira;
    QRadioButton *m_segunda;
};
