#pragma once

#include "widgets/TfrmModBase.h"
#include <QList>

#include "data/modules/TdmInfoPlano.h"
#include "reports/PreparedReport.h"
#include "reports/ReportServices.h"
#include "reports/TqrpPlanos.h"

class QCheckBox;
class QRadioButton;

// The options of the plan report for one plan: which sections print and whether it goes to the
// screen or straight to the printer.
class TfrmDlgRelatorioPlanos : public TfrmModBase {
    Q_OBJECT

public:
    TfrmDlgRelatorioPlanos(const ReportServices &servicos, const TdmInfoPlano::Plano &plano,
                           const QString &nmPlano, QWidget *parent = nullptr);

    TqrpPlanos::Secoes secoes() const;
    PreparedReport relatorio() const;
    void MarcarTodos(bool marcado);
    // "Confirmar": the report in the preview or on the printer, as the destination says.
    void Confirmar();

private:
    ReportServices m_servicos;
    TdmInfoPlano::Plano m_plano;
    QCheckBox *m_dadosGerais;
    QCheckBox *m_livreEscolha;
    QCheckBox *m_instrumentoJuridico;
    QCheckBox *m_notasTecnicas;
    QCheckBox *m_areaAtuacao;
    QCheckBox *m_servicosAdicionais;
    QCheckBox *m_rede;
    QRadioButton *m_video;
    QRadioButton *m_impressora;
};
