#pragma once

#include <QString>

#include "reports/ReportServices.h"
#include "widgets/TfrmModBase.h"

class QLabel;
class QTableView;
class ModeloProdutosDesdobrados;

// The processed plans: the split products made so far, with their beneficiary counts, and the
// verification and not-adapted reports.
class TFrmNovosProdutos : public TfrmModBase {
    Q_OBJECT

public:
    explicit TFrmNovosProdutos(ReportServices servicos, QWidget *parent = nullptr);

    // Shows every split product, or only those of nrRegPlano when it is given, modally.
    void Mostra(const QString &nrRegPlano = {});
    void RelatorioVerificacao();
    void PlanosNaoAdequados();

private:
    ReportServices m_servicos;
    ModeloProdutosDesdobrados *m_modelo;
    QTableView *m_grade;
    QLabel *m_status;
};
